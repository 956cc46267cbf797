#pragma once

// The generators' small thread pool: every job runs once, on up to eight
// threads, and a failed job is reported by name.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gen {

// One thread per core, at most eight.
inline unsigned DefaultThreads() { return std::max(1u, std::min(8u, std::thread::hardware_concurrency())); }

// Calls run(i) for every i below count on `threads` threads. Returns "" when
// every call succeeded, else "name(i): what it threw" for a failed one.
template <class Run, class Name>
std::string RunAll(std::size_t count, unsigned threads, Run run, Name name) {
  std::atomic<std::size_t> next{0};
  std::mutex failMutex;
  std::string failure;
  auto worker = [&] {
    while (true) {
      std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      try {
        run(i);
      } catch (const std::exception& e) {
        std::lock_guard lock(failMutex);
        failure = name(i) + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  return failure;
}

}  // namespace gen
