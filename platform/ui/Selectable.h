#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace engine {

// A canvas element that takes pointer presses: a press lands on the topmost raycast target
// under the pointer and goes to the nearest active Selectable on it or above it. A
// non-interactable one takes the press and does nothing with it, so what lies beneath stays
// untouched, as a disabled control on top should.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

 protected:
  friend class UiSystem;
  // Pointer events, delivered only while the element is interactable. Positions in pixels.
  virtual void OnPointerDown(Vector2 /*screen*/) {}
  // Each frame the pointer stays down after a press on this element.
  virtual void OnDrag(Vector2 /*screen*/) {}
  // Released over the same element it was pressed on.
  virtual void OnPointerClick() {}
  // Selection moves to the element pressed last; pressing elsewhere deselects.
  virtual void OnDeselect() {}

 private:
  bool interactable_ = true;
};

}  // namespace engine
