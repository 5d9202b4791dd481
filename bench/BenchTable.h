// The shared pieces of the benchmark programs: best-of-N timing and the rows
// of the final table. A row is printed only once the program has checked that
// both sides agree on the result; scripts/run-bench gathers the rows of every
// program into one table (measure, ours, peer, ratio).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace plovit::bench {

using Clock = std::chrono::steady_clock;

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

// One row of the final table from two times in seconds: the ratio is the
// peer's time over ours (above 1: we are faster). The "ROW" lines are what
// scripts/run-bench collects.
inline void TableRow(const std::string& measure, double oursSeconds, const std::string& peer,
                     double peerSeconds) {
  std::printf("ROW\t%s\t%.4f s\t%s %.4f s\t%.2f\n", measure.c_str(), oursSeconds, peer.c_str(),
              peerSeconds, peerSeconds / oursSeconds);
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
