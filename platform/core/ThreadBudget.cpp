#include "platform/core/ThreadBudget.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

size_t UsableCores() {
  // A helper on a core the process does not have only waits its turn on the one it does.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

size_t WorkThreadsFor(size_t jobs) { return std::max<size_t>(1, std::min({jobs, UsableCores(), MAX_WORK_THREADS})); }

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
