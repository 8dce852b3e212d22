#include "platform/core/ThreadBudget.h"

#include <algorithm>
#include <thread>

namespace engine {

size_t WorkThreadsFor(size_t jobs) {
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<size_t>(1, std::min({jobs, cores, MAX_WORK_THREADS}));
}

}  // namespace engine
