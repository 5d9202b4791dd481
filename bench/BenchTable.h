// The shared pieces of the benchmark programs: best-of-N timing and the rows
// of the final table. A row is printed only once the program has checked that
// both sides agree on the result; scripts/run-bench gathers the rows of every
// program into one table (measure, ours, peer, ratio).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace plovit::bench {

// The interpreter every python3 peer runs on: the system's own, which has the
// modules the peers use (numpy, scipy, shapely, matplotlib, GDAL's bindings,
// mapbox_earcut; the Debian packages scripts/bootstrap installs) and is the
// fastest the machine has for them; a python3 found first on PATH may be a
// separately built one, slower on the same scripts. The first call in a
// program prints it on a line of its own ("PEER-INTERPRETER\t<path>"), which
// scripts/run-bench names in the head of its table.
inline const char* PeerPython() {
  static constexpr const char* kPath = "/usr/bin/python3";
  static std::once_flag named;
  std::call_once(named, [] {
    std::printf("PEER-INTERPRETER\t%s\n", kPath);
    std::fflush(stdout);
  });
  return kPath;
}

using Clock = std::chrono::steady_clock;

// A new folder of this run's own under TMPDIR (else /tmp), named stem and
// six random letters, or "" when none could be made: two runs at once (two
// passes side by side, two users) never write each other's files. The
// caller removes it.
inline std::string NewTempDir(const char* stem) {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
  return mkdtemp(path.data()) ? path : std::string();
}

inline double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The best of rounds runs of f, in seconds.
template <class F>
double BestOf(int rounds, F&& f) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, Seconds(t0, Clock::now()));
  }
  return best;
}

// The times of a measure's rounds. A row reports their median, with the
// range beside it: a single round on a quiet moment or behind another
// program's burst then moves the figure no more than its place in the order.
struct TRounds {
  std::vector<double> s;
  void Add(double seconds) { s.push_back(seconds); }
  bool Empty() const { return s.empty(); }
  double Median() const {
    if (s.empty()) return 0;
    std::vector<double> v = s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  double Lo() const { return s.empty() ? 0 : *std::min_element(s.begin(), s.end()); }
  double Hi() const { return s.empty() ? 0 : *std::max_element(s.begin(), s.end()); }
  // A time in seconds with four decimals, or as many more as give it three
  // significant digits (a round of microseconds shows as 0.0000123, not as
  // 0.0000).
  static std::string Secs(double v) {
    int decimals = 4;
    for (double d = 0.01; v > 0 && v < d && decimals < 12; d /= 10) ++decimals;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
  }
  // "0.1234 s (0.1200-0.1300, 3 rounds)"
  std::string Text() const {
    return Secs(Median()) + " s (" + Secs(Lo()) + "-" + Secs(Hi()) + ", " + std::to_string(s.size()) + " rounds)";
  }
};

// The times of rounds runs of f.
template <class F>
TRounds TimeRounds(int rounds, F&& f) {
  TRounds r;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = Clock::now();
    f();
    r.Add(Seconds(t0, Clock::now()));
  }
  return r;
}

// Round times as a peer script prints them: numbers apart by blanks.
inline TRounds ParseRounds(const std::string& line) {
  TRounds r;
  const char* p = line.c_str();
  char* end = nullptr;
  for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
    r.Add(v);
    p = end;
  }
  return r;
}

// A row from the medians of both sides' rounds, each with its range; the peer
// is named with the form it takes (what it keeps between rounds, what its
// clock holds).
inline void TableRow(const std::string& measure, const TRounds& ours, const std::string& peer,
                     const TRounds& peerRounds) {
  std::printf("ROW\t%s\t%s\t%s %s\t%.2f\n", measure.c_str(), ours.Text().c_str(), peer.c_str(),
              peerRounds.Text().c_str(), peerRounds.Median() / ours.Median());
  std::fflush(stdout);
}

// One row of the final table from two times in seconds: the ratio is the
// peer's time over ours (above 1: we are faster). The "ROW" lines are what
// scripts/run-bench collects.
inline void TableRow(const std::string& measure, double oursSeconds, const std::string& peer,
                     double peerSeconds) {
  std::printf("ROW\t%s\t%s s\t%s %s s\t%.2f\n", measure.c_str(), TRounds::Secs(oursSeconds).c_str(), peer.c_str(),
              TRounds::Secs(peerSeconds).c_str(), peerSeconds / oursSeconds);
  std::fflush(stdout);
}

// A row whose sides did not agree: no ratio, and the program fails.
inline void TableDisagree(const std::string& measure, const std::string& why) {
  std::printf("ROW\t%s\tDISAGREE\t%s\t-\n", measure.c_str(), why.c_str());
  std::fflush(stdout);
}

// A row whose peer was not run (it would have taken too long).
inline void TableSkipped(const std::string& measure, const std::string& peer, double expectedSeconds) {
  std::printf("ROW\t%s\t-\t%s not run (about %.0f s expected)\t-\n", measure.c_str(), peer.c_str(),
              expectedSeconds);
  std::fflush(stdout);
}

}  // namespace plovit::bench
