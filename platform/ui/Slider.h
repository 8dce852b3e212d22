#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill (its anchors, or the fill amount
// of a filled image on it) and a handle (its anchors). Pressing or dragging over it sets the
// value from the pointer.
class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  UiEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); listeners hear a real change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

 protected:
  void OnEnable() override { UpdateVisuals(); }
  void OnPointerDown(Vector2 screen) override { SetFromPointer(screen); }
  void OnDrag(Vector2 screen) override { SetFromPointer(screen); }

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  int axis() const;
  bool reversed() const;

  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
