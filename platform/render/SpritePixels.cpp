/*
 * Decodes on first read through call_once; the flag is released only after bytes_ is filled.
 */
#include "platform/render/SpritePixels.h"

namespace engine {

bool SpritePixels::decoded() const { return !decode_ || decoded_.load(std::memory_order_acquire); }

const std::vector<uint8_t>& SpritePixels::bytes() const {
  if (decode_)
    std::call_once(decodeOnce_, [this] {
      bytes_ = decode_();
      decoded_.store(true, std::memory_order_release);
    });
  return bytes_;
}

}  // namespace engine
