/*
 * Turns anchors, pivot, size delta and anchored position into a transform's local x and y, and
 * reads direct moves of the transform back. Frame() supplies the parent's size and pivot,
 * AnchorReference() turns them into a base point, AnchoredIn() recovers the current offset, and
 * Write() stores the result in the transform and in `written_`. That last written position is how
 * a later call detects an outside move, so reading back has to come before writing. Until Awake()
 * binds the element, setters only store their values.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// Looks at the immediate parent only: a plain object in between cuts the element off from rect
// transforms higher up.
RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Keeps overwriting `found` on the way up, so the outermost canvas wins over nested ones.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

RectTransform::ParentFrame RectTransform::Frame() const {
  const Transform* parent = transform().parent();
  const Vector2 screen = GetWorld().input().screenSize;
  // The cache holds only while both the parent and the screen size are unchanged. If the
  // remembered parent rect is gone, the code falls through and looks it up again.
  if (cache_.valid && cache_.parent == parent && cache_.screen == screen) {
    if (!cache_.underRect) return cache_.frame;
    if (RectTransform* p = cache_.parentRect.Get()) return {p->size(), p->pivot_, false};
  }
  // Under another rect transform it is a plain element, even with a canvas of its own.
  if (RectTransform* p = parentRect()) {
    ParentFrame frame{p->size(), p->pivot_, false};
    Remember(p, frame);
    return frame;
  }
  // A loose element gets a zero-sized frame, so its size is just `sizeDelta_` and its anchored
  // position equals its local position.
  ParentFrame frame;
  if (GetComponent<Canvas>()) frame = {Canvas::SizeFor(screen), {}, true};
  Remember(nullptr, frame);
  return frame;
}

void RectTransform::Remember(RectTransform* parent, const ParentFrame& frame) const {
  cache_.valid = true;
  cache_.parent = transform().parent();
  cache_.screen = GetWorld().input().screenSize;
  cache_.underRect = parent != nullptr;
  cache_.parentRect = parent;
  cache_.frame = frame;
}

// In a parent 400 wide, anchors 0.25 to 0.75 with a size delta of -20 give 400 × 0.5 - 20 = 180.
Vector2 RectTransform::SizeIn(const ParentFrame& frame) const {
  if (frame.isCanvasRoot) return frame.size;
  return Mul(frame.size, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::AnchorReference(const ParentFrame& frame) const {
  // The parent's local origin is its pivot, so its rectangle starts at -pivot × size.
  Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  // With a parent 400 wide and pivot 0.5, an anchor at 0 gives 400 × (0 - 0.5) = -200, the
  // parent's left edge.
  return Mul(frame.size, anchor - frame.pivot);
}

Vector2 RectTransform::AnchoredIn(const ParentFrame& frame) const {
  if (!bound_ || frame.isCanvasRoot) return anchored_;
  Vector3 local = transform().localPosition();
  // An untouched transform keeps the stored offset, even if the parent has since been resized.
  // Otherwise the offset is recomputed: with a reference of 10, a move to x = 35 reads as 25.
  if (local == written_) return anchored_;
  Vector2 reference = AnchorReference(frame);
  return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::Bind(const ParentFrame& frame) {
  Vector3 local = transform().localPosition();
  // An anchored position given before creation wins over the place the transform was built at.
  if (!anchoredSet_) anchored_ = Vector2{local.x, local.y} - AnchorReference(frame);
  written_ = local;
  bound_ = true;
}

void RectTransform::Write(const ParentFrame& frame) {
  Vector3 local = transform().localPosition();
  // A root canvas sits at pivot × size, which puts its lower-left corner at local zero: 800 wide
  // with pivot 0.5 goes to x = 400.
  Vector2 at = frame.isCanvasRoot ? Mul(frame.size, pivot_) : AnchorReference(frame) + anchored_;
  Vector3 wanted{at.x, at.y, local.z};
  if (wanted != local) transform().SetLocalPosition(wanted);
  written_ = wanted;
}

void RectTransform::Awake() {
  ParentFrame frame = Frame();
  Bind(frame);
  Write(frame);
}

void RectTransform::Apply() {
  if (!bound_) return;
  ParentFrame frame = Frame();
  // Must precede Write(), which would otherwise overwrite a direct move.
  anchored_ = AnchoredIn(frame);
  Write(frame);
}

// Returns the element's size so the caller can hand it to the next level down without another
// Frame() lookup. An unbound element only reports its size.
Vector2 RectTransform::ApplyUnder(RectTransform& parent, Vector2 parentSize) {
  ParentFrame frame{parentSize, parent.pivot_, false};
  Remember(&parent, frame);
  if (bound_) {
    anchored_ = AnchoredIn(frame);
    Write(frame);
  }
  return SizeIn(frame);
}

void RectTransform::ApplySubtree() {
  const Vector2 mySize = size();
  for (Transform* child : transform().children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
      rt->ApplyUnder(*this, mySize);
      rt->ApplySubtree();
    }
}

void RectTransform::Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
}

void RectTransform::ChangeGeometry(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ && sizeDelta == sizeDelta_) return;
  // Not created yet: there is no written position to compare with, so the values are just kept for
  // Awake().
  if (!bound_) {
    Assign(anchorMin, anchorMax, pivot, sizeDelta);
    return;
  }
  // Read back a pending direct move under the old geometry, then keep that anchored position.
  ParentFrame frame = Frame();
  anchored_ = AnchoredIn(frame);
  Assign(anchorMin, anchorMax, pivot, sizeDelta);
  Write(frame);
  // The children's reference points depend on this element's size and pivot, so they are rewritten
  // at once.
  ApplySubtree();
}

void RectTransform::SetAnchorMin(Vector2 anchor) { ChangeGeometry(anchor, anchorMax_, pivot_, sizeDelta_); }
void RectTransform::SetAnchorMax(Vector2 anchor) { ChangeGeometry(anchorMin_, anchor, pivot_, sizeDelta_); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { ChangeGeometry(min, max, pivot_, sizeDelta_); }
void RectTransform::SetPivot(Vector2 pivot) { ChangeGeometry(anchorMin_, anchorMax_, pivot, sizeDelta_); }
void RectTransform::SetSizeDelta(Vector2 sizeDelta) { ChangeGeometry(anchorMin_, anchorMax_, pivot_, sizeDelta); }

void RectTransform::SetSize(Vector2 size) {
  Vector2 parentSize = world() ? Frame().size : Vector2{};
  // Inverts SizeIn(): for a width of 250 in a parent of 400 with an anchor span of 0.5, the delta
  // is 50. Outside a world the parent counts as zero.
  SetSizeDelta(size - Mul(parentSize, anchorMax_ - anchorMin_));
}

Vector2 RectTransform::anchoredPosition() const { return bound_ ? AnchoredIn(Frame()) : anchored_; }

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Replaces the offset without reading back, so a pending direct move is dropped.
  anchored_ = position;
  if (!bound_) {
    anchoredSet_ = true;
    return;
  }
  Write(Frame());
}

Vector2 RectTransform::size() const { return world() ? SizeIn(Frame()) : sizeDelta_; }

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = transform().TransformPoint({r.x, r.y, 0});
  corners[1] = transform().TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = transform().TransformPoint({r.x + r.width, r.y, 0});
}

// An axis-aligned box, so a rotated element gets bounds larger than itself: a 100 × 100 square
// turned by 45° is about 141 wide.
Rect RectTransform::canvasRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

float RectTransform::PixelsPerUnit() const { return Canvas::ScaleFor(GetWorld().input().screenSize); }

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  float k = PixelsPerUnit();
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  // Seen straight down the z axis, as the canvas is drawn: solve origin + u·ax + v·ay = p in x, y.
  Vector2 p = screen / PixelsPerUnit();
  Vector3 o = transform().TransformPoint({0, 0, 0});
  Vector3 ax = transform().TransformPoint({1, 0, 0}) - o;
  Vector3 ay = transform().TransformPoint({0, 1, 0}) - o;
  float det = ax.x * ay.y - ay.x * ax.y;
  // The projected axes are parallel or have no length, so there is no single solution; `local` is
  // left as it was.
  if (std::fabs(det) < 1e-12f) return false;
  Vector2 d{p.x - o.x, p.y - o.y};
  local = {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
  return true;
}

// Tests in the element's own space, so a rotated element is hit on its true shape and not on its
// bounds.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
