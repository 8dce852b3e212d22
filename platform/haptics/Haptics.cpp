/*
 * Counts each requested impact and passes it to the current backend, which is never null: a silent
 * one stands in.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/NullHapticsBackend.h"

namespace engine {

Haptics::Haptics(World&) : backend_(std::make_shared<NullHapticsBackend>()) {}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_shared<NullHapticsBackend>();
}

void Haptics::LightImpact() {
  ++lightImpacts_;
  backend_->LightImpact();
}

}  // namespace engine
