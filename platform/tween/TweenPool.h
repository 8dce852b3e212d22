#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {

// Tweens in chunks, so a slot's address holds while callbacks create more tweens.
class TweenPool {
 public:
  TweenPool();
  // A fresh slot, reset; index 0 is never handed out.
  uint32_t Acquire();
  // Makes the slot free for reuse. The generation was moved on when the tween was killed.
  void Release(uint32_t index);
  TweenCore& operator[](uint32_t index) { return chunks_[index >> CHUNK_BITS][index & CHUNK_MASK]; }
  const TweenCore& operator[](uint32_t index) const { return chunks_[index >> CHUNK_BITS][index & CHUNK_MASK]; }
  bool Contains(uint32_t index) const { return index != 0 && index < size_; }

 private:
  static constexpr uint32_t CHUNK_BITS = 10;
  static constexpr uint32_t CHUNK_MASK = (1u << CHUNK_BITS) - 1;
  std::vector<std::unique_ptr<TweenCore[]>> chunks_;
  std::vector<uint32_t> free_;
  uint32_t size_ = 1;
};

}  // namespace engine
