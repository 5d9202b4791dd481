// Work cut into consecutive chunks, one per worker (at most eight), the
// first on the calling thread. What the chunks find is put together in chunk
// order, so a result is the one a single loop would give.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include <QThread>

namespace plovit::terrain {

inline int Workers() {
  // The cores this process may run on (Qt counts its affinity).
  static const int n = std::clamp(QThread::idealThreadCount(), 1, 8);
  return n;
}

// How many chunks ForChunks cuts n items into (chunk c: [n*c/k, n*(c+1)/k)).
inline size_t ChunkCount(size_t n, size_t minChunk) {
  return std::clamp<size_t>(n / std::max<size_t>(minChunk, 1), 1, size_t(Workers()));
}

// body(chunk, begin, end) over [0, n); returns the number of chunks (at
// most Workers()). A chunk's exception (memory running out) reaches the
// caller once every chunk has ended.
template <class F>
size_t ForChunks(size_t n, size_t minChunk, F&& body) {
  const size_t k = ChunkCount(n, minChunk);
  std::vector<std::exception_ptr> failed(k);
  auto run = [&](size_t c) {
    try {
      body(c, n * c / k, n * (c + 1) / k);
    } catch (...) {
      failed[c] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (size_t c = 1; c < k; ++c) threads.emplace_back(run, c);
  run(0);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
  return k;
}

}  // namespace plovit::terrain
