#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class World;

// The UI of one world: pointer presses on the canvases, keyboard input for the focused text
// field, the layout pass, and the conversions between the world, the screen and the canvas.
// Presses are handled once a frame after the per-frame calls: a press goes to the element
// under the pointer when it goes down, and a button counts it when the pointer comes up over
// the same button. The layout pass runs at the end of the frame.
class UiSystem {
 public:
  explicit UiSystem(World& world);

  // Canvas units of the current screen, and pixels per canvas unit.
  Vector2 canvasSize() const;
  float scaleFactor() const;
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }
  // Through the main camera (std::logic_error when the scene has none): pixels, and canvas
  // units, with the depth in world units as z.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToCanvasPoint(Vector3 world) const;

  // The topmost active raycast target (an image or a label) under a screen pixel: the last
  // one drawn, children after parents, later siblings and later canvases on top.
  GameObject* Raycast(Vector2 screen) const;
  // The element a press there goes to: the nearest enabled Selectable on the raycast target
  // or above it, interactable or not.
  Selectable* PressTargetAt(Vector2 screen) const;

  Selectable* selected() const { return selected_.Get(); }
  void SetSelected(Selectable* selectable);

  // Runs the layout pass now: grids, then every rect transform under the canvases.
  void LayoutNow();

  // The enabled root canvases on active objects, in drawing order (sorting order, then creation).
  std::vector<Canvas*> RootCanvasesInDrawOrder() const;

 private:
  friend class Canvas;
  void Add(Canvas& canvas);
  GameObject* RaycastIn(Transform& node, Vector2 screen) const;
  void LayOutTree(RectTransform& node, Vector2 size);
  void HandlePointer();
  void PointerDown(Vector2 screen);
  void PointerUp(Vector2 screen);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;  // creation order
  Ref<Selectable> pressed_;
  Ref<Selectable> selected_;
  Vector2 laidOutFor_{};  // the screen size of the last layout pass
};

}  // namespace engine
