#include "platform/slicing/SliceIds.h"

#include <atomic>
#include <cstdint>

namespace engine {

namespace {
std::atomic<uint32_t> sliceCounter{0};
}  // namespace

int NextSliceId() {
  // Masked to the positive ints; after a wrap 0 is skipped, it means "never cut".
  for (;;) {
    uint32_t id = (sliceCounter.fetch_add(1, std::memory_order_relaxed) + 1) & 0x7fffffffu;
    if (id != 0) return static_cast<int>(id);
  }
}

}  // namespace engine
