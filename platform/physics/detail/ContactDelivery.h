#pragma once

#include <vector>

#include "platform/physics/detail/ContactEvent.h"

namespace engine {

// Hands a step's contact events to the components of both sides: every active and enabled
// component on the collider's object, and on its body's object when that is another one.
// Sides that left the simulation meanwhile (destroyed, disabled by an earlier handler) are
// skipped.
void DeliverContacts(const std::vector<ContactEvent>& events);

}  // namespace engine
