#pragma once

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/text/TextRectSource.h"

namespace engine {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle; the element's size is the anchors' span plus `sizeDelta`; the pivot
// is the fraction of its own rectangle that sits at the anchor point moved by
// `anchoredPosition`. It drives the object's transform: its local x and y follow from these
// values (z is left alone), and a direct move of the transform (a tween) is read back into
// `anchoredPosition`, so both views agree. When a parent's rectangle changes, children keep
// their anchored positions and the transforms follow at the next layout pass (each frame, or
// UiSystem::LayoutNow).
class RectTransform : public Component, public TextRectSource {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetSizeDelta(Vector2 sizeDelta);
  void SetAnchoredPosition(Vector2 position);
  // Sets the size delta that gives this size under the current anchors.
  void SetSize(Vector2 size);

  // The rectangle's size, and the rectangle in the object's own units (origin at the pivot).
  Vector2 size() const;
  Rect rect() const;
  // Corners in world units (canvas units under a canvas): bottom-left, top-left, top-right,
  // bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Bounds of the corners in canvas units, and in screen pixels.
  Rect canvasRect() const;
  Rect screenRect() const;
  // The point of the element's plane under a screen pixel, in its own units; false when the
  // element is seen edge-on.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRect() const;
  // The root canvas above (or on) this element, or null.
  Canvas* canvas() const;

  // Writes the transform's local position from the anchored position, after reading back any
  // direct move of the transform.
  void Apply();

  Vector2 TextRectSize() const override { return size(); }
  Vector2 TextRectPivot() const override { return pivot_; }

 protected:
  void Awake() override;

 private:
  struct ParentFrame {
    Vector2 size{}, pivot{};
    bool isCanvasRoot = false;  // this element is a root canvas: it covers the screen
  };
  ParentFrame Frame() const;
  void Bind(const ParentFrame& frame);
  Vector2 SizeIn(const ParentFrame& frame) const;
  Vector2 AnchorReference(const ParentFrame& frame) const;
  Vector2 AnchoredIn(const ParentFrame& frame) const;
  void Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);
  void ChangeGeometry(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);
  void Write(const ParentFrame& frame);
  void ApplySubtree();
  float PixelsPerUnit() const;

  // Where the parent frame comes from, found once for as long as the parent and the screen
  // stay the same: the parent's rect transform (whose size is read afresh each time, so a
  // change anywhere above shows at once) or a fixed frame (a root canvas or a loose element).
  struct FrameCache {
    bool valid = false;
    const Transform* parent = nullptr;
    Vector2 screen{};
    bool underRect = false;
    Ref<RectTransform> parentRect;
    ParentFrame frame{};
  };
  void Remember(RectTransform* parent, const ParentFrame& frame) const;
  // Apply with the parent's rect and size known: the layout pass walks down the tree.
  Vector2 ApplyUnder(RectTransform& parent, Vector2 parentSize);
  friend class UiSystem;

  mutable FrameCache cache_;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchored_{};
  // The local position it last wrote; anything else found there was a direct move. Before its
  // creation call (a template being built) it only keeps the values it is given; at creation
  // it takes the transform's place as its anchored position unless one was given (bound_).
  Vector3 written_{};
  bool bound_ = false;
  bool anchoredSet_ = false;
};

}  // namespace engine
