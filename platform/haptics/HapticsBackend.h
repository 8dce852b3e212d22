#pragma once

namespace engine {

// What a device must provide for vibration.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void LightImpact() = 0;
};

}  // namespace engine
