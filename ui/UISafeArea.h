#pragma once

#include <functional>
#include <vector>

#include "core/GameTypes.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class UISafeArea;

// What every safe-area keeper of one world shares: the live keepers in creation order, the
// screen as last seen, and the event raised when the resolution or orientation changes.
// A world service, so two games side by side keep their own screens.
class SafeAreaWatch {
 public:
  explicit SafeAreaWatch(engine::World& /*world*/) {}
  static SafeAreaWatch& Of(engine::World& world);

  std::vector<Ref<UISafeArea>> helpers;
  engine::UiEvent<> OnResolutionOrOrientationChanged;
  bool screenChangeVarsInitialized = false;
  engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Landscape;
  Vector2 lastResolution{0, 0};
  engine::Rect lastSafeArea{0, 0, 0, 0};
  // A phone turns; a desktop window's shape says nothing about how it is held.
  bool watchesOrientation = false;
};

// Keeps the "SafeArea" child of a canvas inside the screen's safe area, and (the first keeper
// only) watches the screen for changes every frame.
class UISafeArea : public Component {
 public:
  static constexpr const char* SAFE_AREA_NAME = "SafeArea";

  Ref<engine::Canvas> canvas;
  Ref<engine::RectTransform> rectTransform;
  Ref<engine::RectTransform> safeAreaTransform;

  void ApplySafeArea();
  static void OrientationChanged(engine::World& world);
  static void SafeAreaChanged(engine::World& world);
  static void ResolutionChanged(engine::World& world);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
