#pragma once

#include <string_view>

#include "platform/automation/GameHost.h"

namespace engine {

class GameObject;

// What a host does for the `tap` and `walk` commands, shared by every host.
// A tap presses the first active, interactable button on an active object of that name.
HostAnswer TapButtonNamed(World& world, std::string_view objectName);

// Steering the way the game's touch controls read a finger: a press in the lower middle of the
// screen anchors the joystick, then the finger leans a short way from there toward where the
// player should go (up the screen is world +z, right is world +x).
struct FingerSteering {
  static constexpr float ANCHOR_X = 0.5f, ANCHOR_Y = 0.25f;
  // Within any joystick radius from a fifth of the width up, so the anchor never follows.
  static constexpr float REACH = 0.1f;
};
SteeringStep SteerToward(const World& world, const GameObject& player, float x, float z);

}  // namespace engine
