/*
 * Reads the vector a property names, the counterpart of the inline WriteProperty; a value outside
 * the enum gives a default Vector3.
 */
#include "platform/tween/TransformProperty.h"

namespace engine {

Vector3 ReadProperty(const Transform& t, TransformProperty property) {
  switch (property) {
    case TransformProperty::Position: return t.position();
    case TransformProperty::LocalPosition: return t.localPosition();
    case TransformProperty::LocalScale: return t.localScale();
  }
  return {};
}

}  // namespace engine
