#pragma once

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace game {

// A manager that lives in a library above the caller is reached through an interface owned
// below, which the manager implements. The registry slot names the manager's object; only its
// id is read here, so the manager's own type never needs to be known.
template <class View, class Manager>
View* ManagerView(engine::World& world, const engine::Ref<Manager>& slot) {
  return dynamic_cast<View*>(engine::ResolveEntity(&world, slot.Id()));
}

}  // namespace game
