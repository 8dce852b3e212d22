#pragma once

#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/resources/Template.h"

namespace engine {

// Builds an instance of a template inside one creation batch: every object and component
// exists and every field (references included) is set before the first Awake runs. The root
// gets this world position and rotation, under `parent` when one is given.
GameObject* Instantiate(World& world, const Template& tpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// The same, keeping the root's own pose from the template, relative to `parent`.
GameObject* Instantiate(World& world, const Template& tpl, Transform* parent = nullptr);

}  // namespace engine
