#include "platform/core/ThreadBudget.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <algorithm>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Pins the calling thread to its first allowed core for the scope, as `taskset -c N` pins a
// process, and gives the old mask back after.
class PinnedToOneCore {
 public:
  PinnedToOneCore() {
    CPU_ZERO(&old_);
    pinned_ = sched_getaffinity(0, sizeof old_, &old_) == 0;
    if (!pinned_) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &old_)) {
        CPU_SET(cpu, &one);
        break;
      }
    pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~PinnedToOneCore() {
    if (pinned_) sched_setaffinity(0, sizeof old_, &old_);
  }
  bool pinned() const { return pinned_; }

 private:
  cpu_set_t old_;
  bool pinned_ = false;
};

TEST(ThreadBudget, APinnedProcessCountsOnlyTheCoreItHas) {
  PinnedToOneCore pin;
  ASSERT_TRUE(pin.pinned());
  EXPECT_EQ(UsableCores(), 1u);
  EXPECT_EQ(WorkThreadsFor(8), 1u);
  // One thread: every job runs on the caller.
  std::vector<std::thread::id> ranOn(5);
  RunJobs(ranOn.size(), [&](size_t i) { ranOn[i] = std::this_thread::get_id(); });
  for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ThreadBudget, ThreadsStayWithinJobsAndBudget) {
  const size_t cores = UsableCores();
  EXPECT_GE(cores, 1u);
  EXPECT_LE(cores, static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency())));
  EXPECT_EQ(WorkThreadsFor(0), 1u);
  EXPECT_EQ(WorkThreadsFor(1), 1u);
  EXPECT_EQ(WorkThreadsFor(100), std::min(cores, MAX_WORK_THREADS));
  std::vector<std::atomic<int>> runs(37);
  RunJobs(runs.size(), [&](size_t i) { ++runs[i]; });
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

}  // namespace
}  // namespace engine
