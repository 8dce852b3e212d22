#pragma once

#include "platform/automation/GameHost.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class CharMovement;
}

namespace app {

// The runner's walk on the bonus run: the run moves the player forward by itself and only a
// sideways slide of the finger steers, so each frame the finger moves sideways by what the
// sideways speed toward x needs (the speed falls off as the player closes in, so it settles).
// The walk arrives once the player is within reach of x and has come up to z.
struct SlideSteering {
  static constexpr float GAIN = 5.0f;       // sideways speed per unit of distance to x
  static constexpr float MAX_SPEED = 12.0f;  // units per second
};
engine::SteeringStep SlideSteerToward(const engine::World& world, const engine::GameObject& player,
                                      const game::CharMovement& movement, float x, float z);

}  // namespace app
