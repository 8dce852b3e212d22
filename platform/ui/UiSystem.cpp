/*
 * Drives the canvases each frame: pointer and key input after the update phase, layout late in the
 * frame. Input finds the topmost raycast target under the pointer, climbs to a Selectable and
 * sends it press, drag and click calls, remembering the pressed and the selected element between
 * frames. Layout walks each active root canvas from the top down, since a child's place depends on
 * its parent's size. Hit tests and layout share one canvas list, sorted by draw order.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/camera/CameraSystem.h"
#include "platform/core/World.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

// The hooks capture `this`, so the system must outlive any frame the world runs.
UiSystem::UiSystem(World& world) : world_(world) {
  world_.AddPhaseHook(FramePhase::AfterUpdate, [this](float) { HandlePointer(); });
  world_.AddPhaseHook(FramePhase::LateFrame, [this](float) { LayoutNow(); });
}

void UiSystem::Add(Canvas& canvas) { canvases_.emplace_back(&canvas); }

Vector2 UiSystem::canvasSize() const { return Canvas::SizeFor(world_.input().screenSize); }

float UiSystem::scaleFactor() const { return Canvas::ScaleFor(world_.input().screenSize); }

Vector3 UiSystem::WorldToScreenPoint(Vector3 world) const {
  return world_.GetService<CameraSystem>().WorldToScreenPoint(world);
}

Vector3 UiSystem::WorldToCanvasPoint(Vector3 world) const {
  Vector3 screen = WorldToScreenPoint(world);
  float k = scaleFactor();
  // Only x and y are scaled to canvas units; z passes through unchanged.
  return {screen.x / k, screen.y / k, screen.z};
}

std::vector<Canvas*> UiSystem::RootCanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Stable, so canvases with equal sorting orders stay in the order they were added.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// ---------------------------------------------------------------------------------------------
// Raycasts

GameObject* UiSystem::RaycastIn(Transform& node, Vector2 screen) const {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return nullptr;
  // Backwards through the draw order, so the first hit is the topmost.
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = RaycastIn(**it, screen)) return hit;
  // Reached only when no child was hit. Children are tried even if the point lies outside this
  // object, so they can be hit beyond its rectangle.
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect || !rect->ContainsScreenPoint(screen)) return nullptr;
  auto* image = object.GetComponent<Image>();
  if (image && image->enabled() && image->raycastTarget) return &object;
  auto* label = object.GetComponent<TextLabel>();
  return label && label->enabled() && label->raycastTarget ? &object : nullptr;
}

GameObject* UiSystem::Raycast(Vector2 screen) const {
  std::vector<Canvas*> canvases = RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = RaycastIn((*it)->transform(), screen)) return hit;
  return nullptr;
}

Selectable* UiSystem::PressTargetAt(Vector2 screen) const {
  GameObject* hit = Raycast(screen);
  // Disabled selectables are passed over, but a non-interactable one is returned and so blocks
  // those above it.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pointer and keys

void UiSystem::SetSelected(Selectable* selectable) {
  Selectable* current = selected_.Get();
  if (current == selectable) return;
  // Changed before the callback, so code run by OnDeselect() already sees the new selection.
  selected_ = selectable;
  if (current) current->OnDeselect();
}

void UiSystem::PointerDown(Vector2 screen) {
  Selectable* target = PressTargetAt(screen);
  bool live = target && target->IsInteractable();
  // The old selection is left before the new element gets its press. Pressing empty space or a
  // non-interactable element clears the selection.
  SetSelected(live ? target : nullptr);
  pressed_ = target;
  if (live) target->OnPointerDown(screen);
}

void UiSystem::PointerUp(Vector2 screen) {
  Selectable* pressed = pressed_.Get();
  // Cleared before the click, so a handler never finds a press still in progress.
  pressed_.Reset();
  if (!pressed || !pressed->IsInteractable()) return;
  // Sliding off and releasing elsewhere is no click; returning to the same element before release
  // is.
  if (PressTargetAt(screen) == pressed) pressed->OnPointerClick();
}

void UiSystem::HandlePointer() {
  const InputState& in = world_.input();
  // A new screen size moves every element: hit tests must see the new places.
  if (in.screenSize != laidOutFor_) LayoutNow();
  const Vector2 at = in.pointerPosition;
  // Down and up in one frame: a tap when the pointer is up now, a release and a new press
  // when it is down again.
  const bool releasedFirst = in.pointerDown && in.pointerUp && in.pointerHeld;
  if (releasedFirst) PointerUp(at);
  if (in.pointerDown) PointerDown(at);
  if (in.pointerUp && !releasedFirst) {
    // For a tap within one frame, PointerDown() has already run above, so the click finds its
    // pressed element.
    PointerUp(at);
  } else if (in.pointerHeld && !in.pointerDown) {
    if (Selectable* s = pressed_.Get(); s && s->IsInteractable()) s->OnDrag(at);
  }
  // Runs after the pointer, so a field focused by this frame's press already gets this frame's
  // typing.
  if (auto* field = dynamic_cast<InputField*>(selected_.Get())) field->ProcessKeys(in.typedText, in.keysDown);
}

// ---------------------------------------------------------------------------------------------
// Layout

void UiSystem::LayOutTree(RectTransform& node, Vector2 size) {
  const auto& children = node.transform().children();
  // Most elements are leaves: a grid without cells has nothing to place.
  if (children.empty()) return;
  // The grid runs before the loop, so what it sets on the children is applied in this same pass.
  if (auto* grid = node.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->LayOutChildren();
  for (Transform* child : children) {
    // Checking the child's own flag is enough, as the walk starts at an active canvas and skips
    // inactive branches.
    if (!child->gameObject().activeSelf()) continue;
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    // ApplyUnder() places the child and returns its size, which becomes the parent size one level
    // down.
    LayOutTree(*rect, rect->ApplyUnder(node, size));
  }
}

void UiSystem::LayoutNow() {
  laidOutFor_ = world_.input().screenSize;
  // Drops canvases that have been destroyed, since nothing else removes them from the list here.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (Canvas* canvas : RootCanvasesInDrawOrder()) {
    auto* rect = canvas->GetComponent<RectTransform>();
    if (!rect) continue;
    // The root is placed first, because its size is the start of the walk.
    rect->Apply();
    LayOutTree(*rect, rect->size());
  }
}

}  // namespace engine
