#pragma once

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

// A world with a canvas on a portrait 1080 × 2340 screen (canvas 720 × 1560, 1.5 px a unit)
// and helpers that build elements and feed the pointer in canvas units.
class UiScene {
 public:
  UiScene() { canvas = MakeCanvas("Canvas"); }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* c = world.CreateObject(name)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  void SetScreen(Vector2 size) {
    world.inputQueue().SetScreen(size, {0, 0, size.x, size.y});
    world.Frame(kFrame);
  }

  // An element with the given anchors (min = max unless given), pivot, size and position.
  RectTransform* Element(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 size,
                         Vector2 position, Vector2 anchorMax = {-1, -1}) {
    auto* rect = world.CreateObject(name, &parent)->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchorMax.x < 0 ? anchor : anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  RectTransform* Element(const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
    return Element(name, canvas->transform(), anchor, pivot, size, position);
  }

  // A button with an image over the canvas rectangle [x, x + w] × [y, y + h] that counts
  // its presses.
  Button* MakeButton(const std::string& name, float x, float y, float w, float h, int* presses,
                     Transform* parent = nullptr) {
    RectTransform* rect = Element(name, parent ? *parent : canvas->transform(), {0, 0}, {0, 0}, {w, h}, {x, y});
    rect->gameObject().AddComponent<Image>();
    auto* button = rect->gameObject().AddComponent<Button>();
    if (presses) button->onClick.AddListener([presses] { ++*presses; });
    return button;
  }

  Vector2 Pixels(Vector2 canvasPoint) const { return canvasPoint * 1.5f; }
  // Down and up over one canvas point within one frame.
  void Tap(Vector2 canvasPoint) {
    world.inputQueue().PointerPress(Pixels(canvasPoint));
    world.inputQueue().PointerRelease();
    world.Frame(kFrame);
  }
  void Press(Vector2 canvasPoint) {
    world.inputQueue().PointerPress(Pixels(canvasPoint));
    world.Frame(kFrame);
  }
  void MoveTo(Vector2 canvasPoint) {
    world.inputQueue().PointerMove(Pixels(canvasPoint));
    world.Frame(kFrame);
  }
  void Release() {
    world.inputQueue().PointerRelease();
    world.Frame(kFrame);
  }

  World world;
  Canvas* canvas = nullptr;
  UiSystem& ui = world.GetService<UiSystem>();
};

}  // namespace engine::test
