/*
 * Switches a component on and off and forwards its routine and delayed-call requests to its world.
 * SetEnabled records the flag first and runs hooks only for an awoken component on an active
 * object.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
  // A removed component reports false even if its enabled flag is still set.
  return enabled_ && !removed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || removed_) return;
  enabled_ = enabled;
  if (!owner_->activeInHierarchy() || !awoken_) return;
  // A component that has not had its first frame yet has it now that it runs.
  if (enabled && !started_) world()->pendingStart_.push_back(this);
  // enabledCalled_ pairs each OnEnable with one OnDisable. It changes before the hook runs, so a
  // SetEnabled call made inside the hook sees the new state.
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world()->StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { world()->StopRoutine(handle); }
void Component::StopAllRoutines() { world()->StopRoutinesOf(*this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  world()->Invoke(this, name, delay, std::move(call));
}
void Component::CancelInvoke(const std::string& name) { world()->CancelInvoke(*this, name, false); }
void Component::CancelInvoke() { world()->CancelInvoke(*this, {}, true); }
bool Component::IsInvoking(const std::string& name) const { return world()->IsInvoking(*this, name); }

}  // namespace engine
