/*
 * Computes one frame of the sideways slide from the player's position and the current pointer,
 * changing neither; the caller gets the step to apply.
 */
#include "app/SlideSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/automation/HostActions.h"
#include "platform/core/World.h"
#include "player/CharMovement.h"

namespace app {

engine::SteeringStep SlideSteerToward(const engine::World& world, const engine::GameObject& player,
                                      const game::CharMovement& movement, float x, float z) {
  const engine::Vector3 p = player.transform().position();
  const engine::Vector2 screen = world.input().screenSize;
  const engine::Vector2 press{screen.x * engine::FingerSteering::ANCHOR_X, screen.y * engine::FingerSteering::ANCHOR_Y};
  // Full speed holds beyond 2.4 units from x (12 / 5); at 1 unit it is 5.
  const float sideways = std::clamp((x - p.x) * SlideSteering::GAIN, -SlideSteering::MAX_SPEED, SlideSteering::MAX_SPEED);
  // The movement reads steerSpeed units per second per percent of the width moved in a frame.
  const float steer = movement.steerSpeed > 0.0f ? movement.steerSpeed : 1.0f;
  // At speed 5, steerSpeed 2 and width 1080, that is 2.5 percent, or 27 pixels.
  const float dx = sideways / steer * screen.x / 100.0f;
  const engine::Vector2 pointer{world.input().pointerPosition.x + dx, press.y};
  // Once the player has passed z, only the sideways gap counts.
  const float distance = std::max(std::fabs(x - p.x), std::max(0.0f, z - p.z));
  return {{}, distance, press, pointer};
}

}  // namespace app
