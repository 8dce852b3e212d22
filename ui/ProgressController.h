#pragma once

#include <functional>

#include "core/GameTypes.h"
#include "platform/render/Material.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

// The ring over the player that empties while a store object works for them (a storage
// charging, a shelf or region counting down). Its material's "_Arc2" angle is 360 at rest and
// runs down to 0 over one pass.
class ProgressController : public Component {
 public:
  static constexpr const char* ARC_PROPERTY = "_Arc2";
  static constexpr float FULL_ARC = 360.0f;
  static constexpr float SHOWN_SCALE = 0.25f;
  static constexpr float SCALE_DURATION = 0.25f;

  Ref<engine::SpriteRenderer> spriteRenderer;
  engine::MaterialRef fillMaterial;

  // One pass is `duration` seconds; repeatTimes 0 and 1 both mean one pass, -1 endless.
  void StartProgress(float duration = 1.0f, float from = FULL_ARC, float to = 0.0f,
                     std::function<void()> doWhenAllFinish = {}, std::function<void()> doWhenEveryRepeatFinish = {},
                     int repeatTimes = 0);
  void EndProgress();

  bool IsShown() const;
  float Arc() const;

 protected:
  void Start() override;

 private:
  GameObject* Ring() const;
  const engine::MaterialRef& Material();
  // Stops the running pass without its callbacks and puts the ring at rest.
  void StopPass();
  void HideRing();
  bool started_ = false;
};

}  // namespace game
