#pragma once

#include "platform/haptics/HapticsBackend.h"

namespace engine {

// The backend of machines without a vibration motor (every desktop): impacts are felt by nobody.
class NullHapticsBackend : public HapticsBackend {
 public:
  void LightImpact() override {}
};

}  // namespace engine
