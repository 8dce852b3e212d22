#include "platform/core/ThreadBudget.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

size_t WorkThreadsFor(size_t jobs) {
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<size_t>(1, std::min({jobs, cores, MAX_WORK_THREADS}));
}

void RunJobs(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < count;) job(i);
  };
  std::vector<std::jthread> helpers;
  for (size_t h = 1, threads = WorkThreadsFor(count); h < threads; ++h) helpers.emplace_back(work);
  work();
}

}  // namespace engine
