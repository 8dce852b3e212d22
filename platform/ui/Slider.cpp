/*
 * Holds a number within a range and mirrors it in the anchors or fill amount of other elements.
 * Value changes from code, range edits and the pointer meet in Set(), which constrains, stores,
 * redraws and then notifies. Drawing uses the 0 to 1 fraction from normalizedValue(), and the
 * pointer path runs the other way, from a place in the area to a fraction to a value.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"

namespace engine {

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrain(float value) const {
  value = Mathf::Clamp(value, minValue_, maxValue_);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  value = Constrain(value);
  if (value == value_) return;
  // Stored and drawn before the event, so listeners see the new state.
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
  if (value == minValue_) return;
  minValue_ = value;
  Set(value_, true);
  // Set() returns early when the value still fits, yet its fraction has moved: at 0.5, raising the
  // minimum from 0 to 0.25 changes it from 0.5 to about 0.33.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no fraction to compute and shows as zero.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  auto along = [a](Vector2 v, float value) {
    (a == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectTransform* fill = fillRect.Get()) {
    auto* image = fill->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(n);
    } else {
      Vector2 min{0, 0}, max{1, 1};
      // With a fraction of 0.3, a reversed fill spans 0.7 to 1 and a normal one 0 to 0.3.
      if (reversed()) min = along(min, 1.0f - n);
      else max = along(max, n);
      fill->SetAnchors(min, max);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed() ? 1.0f - n : n;
    // Both anchors share one point along the axis and span the full area across it.
    handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The pointer is read against the area the fill or handle moves in, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* handle = handleRect.Get()) area = handle->parentRect();
  if (!area)
    if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  Vector2 local;
  if (!area || !area->ScreenPointToLocal(screen, local)) return;
  Rect r = area->rect();
  float t = axis() == 0 ? Mathf::InverseLerp(r.x, r.x + r.width, local.x)
                        : Mathf::InverseLerp(r.y, r.y + r.height, local.y);
  // Undoes the mirroring of UpdateVisuals(), so the handle lands under the pointer.
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine
