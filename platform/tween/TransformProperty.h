#pragma once

#include <cstdint>

#include "platform/core/Transform.h"

namespace engine {

// The vector properties of a transform that tweens move.
enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale };

Vector3 ReadProperty(const Transform& t, TransformProperty property);
void WriteProperty(Transform& t, TransformProperty property, Vector3 value);

}  // namespace engine
