#pragma once

#include <cstdint>

#include "platform/core/Transform.h"

namespace engine {

// The vector properties of a transform that tweens move.
enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale };

Vector3 ReadProperty(const Transform& t, TransformProperty property);
// In the header: it runs for every transform tween every frame.
inline void WriteProperty(Transform& t, TransformProperty property, Vector3 value) {
  switch (property) {
    case TransformProperty::Position: t.SetPosition(value); break;
    case TransformProperty::LocalPosition: t.SetLocalPosition(value); break;
    case TransformProperty::LocalScale: t.SetLocalScale(value); break;
  }
}

}  // namespace engine
