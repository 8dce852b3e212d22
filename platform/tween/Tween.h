#pragma once

#include "platform/tween/TweenSettings.h"
#include "platform/tween/Tweener.h"

namespace engine {

// A tween with nothing to set beyond the common options.
class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;
  Tween(const TweenRef& other) : TweenSettings(other) {}  // NOLINT: any handle narrows to this

 private:
  friend class TweenService;
  Tween(TweenService* service, uint32_t index, uint32_t generation) : TweenSettings(service, index, generation) {}
};

}  // namespace engine
