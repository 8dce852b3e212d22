#pragma once

#include <cstdint>
#include <memory>

#include "platform/haptics/HapticsBackend.h"

namespace engine {

class World;

// The haptics service of a world. Whether the player switched vibration off is the game's
// business (it stores that switch); this service plays what it is asked to through the
// device's backend, and counts the impacts so headless tests can see them.
class Haptics {
 public:
  explicit Haptics(World& world);

  // A null backend stands for a device without vibration.
  void SetBackend(std::shared_ptr<HapticsBackend> backend);
  void LightImpact();
  uint64_t lightImpactCount() const { return lightImpacts_; }

 private:
  std::shared_ptr<HapticsBackend> backend_;
  uint64_t lightImpacts_ = 0;
};

}  // namespace engine
