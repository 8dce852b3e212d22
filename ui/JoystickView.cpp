/*
 * Draws the floating joystick from screen-pixel input: Awake finds the two child elements and
 * hides them, Show converts, sizes and places them, and Hide switches them off.
 */
#include "ui/JoystickView.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {

engine::RectTransform* ChildRect(Transform& parent, const char* name) {
  Transform* child = parent.Find(name);
  return child ? child->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void JoystickView::Awake() {
  base = ChildRect(transform(), BASE_NAME);
  knob = ChildRect(transform(), KNOB_NAME);
  Hide();
}

void JoystickView::Show(Vector2 anchor, Vector2 finger, float radius) {
  if (!base || !knob || radius <= 0.0f) return;
  const engine::UiSystem& ui = GetWorld().GetService<engine::UiSystem>();
  Vector2 offset = finger - anchor;
  // A finger beyond the reach is pulled back to the ring's edge: with radius 100, an offset of
  // (300, 0) becomes (100, 0).
  if (offset.Magnitude() > radius) offset = offset.Normalized() * radius;
  // The ring's diameter in canvas units: a radius of 100 pixels at a scale factor of 2 gives a
  // ring 100 wide.
  const float ring = 2.0f * radius / ui.scaleFactor();
  Place(*base, ui.ScreenToCanvas(anchor), ring);
  Place(*knob, ui.ScreenToCanvas(anchor + offset), ring * KNOB_SHARE);
  base->gameObject().SetActive(true);
  knob->gameObject().SetActive(true);
}

void JoystickView::Hide() {
  if (base) base->gameObject().SetActive(false);
  if (knob) knob->gameObject().SetActive(false);
}

void JoystickView::Place(engine::RectTransform& element, Vector2 canvasPoint, float canvasSize) {
  element.SetAnchors({0, 0}, {0, 0});
  element.SetPivot({0.5f, 0.5f});
  element.SetSizeDelta({canvasSize, canvasSize});
  element.SetAnchoredPosition(canvasPoint);
}

}  // namespace game
