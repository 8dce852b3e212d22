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

void WriteProperty(Transform& t, TransformProperty property, Vector3 value) {
  switch (property) {
    case TransformProperty::Position: t.SetPosition(value); break;
    case TransformProperty::LocalPosition: t.SetLocalPosition(value); break;
    case TransformProperty::LocalScale: t.SetLocalScale(value); break;
  }
}

}  // namespace engine
