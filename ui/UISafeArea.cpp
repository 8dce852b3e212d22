/*
 * Fits each canvas's safe-area child to the screen by turning the safe rectangle into anchors, on
 * waking and again whenever that rectangle changes. The keepers of a world share one
 * SafeAreaWatch, and the keeper at the front of its list compares the screen with the last seen
 * values every frame. A changed safe area is laid out by every live keeper directly, while a new
 * size or orientation only raises the shared event. When the front keeper is destroyed, the next
 * in the list takes over the watch.
 */
#include "ui/UISafeArea.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

SafeAreaWatch& SafeAreaWatch::Of(engine::World& world) { return world.GetService<SafeAreaWatch>(); }

void UISafeArea::Awake() {
  SafeAreaWatch& watch = SafeAreaWatch::Of(GetWorld());
  if (std::find(watch.helpers.begin(), watch.helpers.end(), this) == watch.helpers.end())
    watch.helpers.emplace_back(this);
  canvas = GetComponent<engine::Canvas>();
  rectTransform = GetComponent<engine::RectTransform>();
  Transform* child = transform().Find(SAFE_AREA_NAME);
  safeAreaTransform = child ? child->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // Only the first keeper to wake records the starting screen, so that it is not reported as a
  // change. A later keeper must not overwrite it, or a change not yet noticed by Update would be
  // lost.
  if (!watch.screenChangeVarsInitialized) {
    const engine::InputState& screen = GetWorld().input();
    watch.lastOrientation = screen.Orientation();
    watch.lastResolution = screen.screenSize;
    watch.lastSafeArea = screen.safeArea;
    watch.screenChangeVarsInitialized = true;
  }
  ApplySafeArea();
}

void UISafeArea::OnDestroy() {
  auto& helpers = SafeAreaWatch::Of(GetWorld()).helpers;
  // Dead references are swept out as well: one left at the front would match no keeper in Update,
  // and the watching would stop.
  std::erase_if(helpers, [this](const Ref<UISafeArea>& h) { return !h || h.Get() == this; });
}

void UISafeArea::ApplySafeArea() {
  if (!safeAreaTransform) return;
  const engine::Rect area = GetWorld().input().safeArea;
  const engine::Rect pixels = canvas ? canvas->pixelRect() : engine::Rect{0, 0, GetWorld().input().screenSize.x,
                                                                          GetWorld().input().screenSize.y};
  // An empty canvas would make the divisions below divide by zero, so the old anchors stay.
  if (pixels.width <= 0 || pixels.height <= 0) return;
  // Anchors are fractions of the canvas: on 1000 by 2000 pixels, a safe area at (0, 100) of 1000
  // by 1800 gives (0, 0.05) to (1, 0.95).
  safeAreaTransform->SetAnchors({area.x / pixels.width, area.y / pixels.height},
                                {(area.x + area.width) / pixels.width, (area.y + area.height) / pixels.height});
}

void UISafeArea::Update() {
  engine::World& world = GetWorld();
  SafeAreaWatch& watch = SafeAreaWatch::Of(world);
  if (watch.helpers.empty() || watch.helpers.front().Get() != this) return;
  const engine::InputState& screen = world.input();
  // This comes before the size check and stores the new size too, so a turn that swaps width and
  // height raises the event once, not twice.
  if (watch.watchesOrientation && screen.Orientation() != watch.lastOrientation) OrientationChanged(world);
  if (screen.safeArea != watch.lastSafeArea) SafeAreaChanged(world);
  if (screen.screenSize.x != watch.lastResolution.x || screen.screenSize.y != watch.lastResolution.y)
    ResolutionChanged(world);
}

void UISafeArea::OrientationChanged(engine::World& world) {
  SafeAreaWatch& watch = SafeAreaWatch::Of(world);
  watch.lastOrientation = world.input().Orientation();
  watch.lastResolution = world.input().screenSize;
  watch.OnResolutionOrOrientationChanged.Invoke();
}

void UISafeArea::SafeAreaChanged(engine::World& world) {
  SafeAreaWatch& watch = SafeAreaWatch::Of(world);
  watch.lastSafeArea = world.input().safeArea;
  // A copy: a keeper's re-layout may create or destroy others.
  const std::vector<Ref<UISafeArea>> helpers = watch.helpers;
  for (const Ref<UISafeArea>& helper : helpers)
    if (helper) helper->ApplySafeArea();
}

void UISafeArea::ResolutionChanged(engine::World& world) {
  SafeAreaWatch& watch = SafeAreaWatch::Of(world);
  watch.lastResolution = world.input().screenSize;
  watch.OnResolutionOrOrientationChanged.Invoke();
}

}  // namespace game
