/*
 * Finds and presses a button by its object's name, and turns a floor target into the finger
 * positions that lean a touch joystick toward it.
 */
#include "platform/automation/HostActions.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace engine {

HostAnswer TapButtonNamed(World& world, std::string_view objectName) {
  std::string name(objectName);
  bool named = false;
  for (GameObject* object : world.AllObjects()) {
    if (object->name() != objectName || !object->activeInHierarchy()) continue;
    named = true;
    for (Button* button : object->GetComponents<Button>()) {
      if (!button->IsInteractable()) continue;
      button->Press();
      return {};
    }
  }
  // Two failures are told apart: no active object has the name, or some do but none of their
  // buttons is interactable.
  if (!named) return {"there is no active object named '" + name + "'"};
  return {"no active object named '" + name + "' has a button that can be pressed"};
}

SteeringStep SteerToward(const World& world, const GameObject& player, float x, float z) {
  Vector3 p = player.transform().position();
  Vector2 toTarget{x - p.x, z - p.z};
  Vector2 screen = world.input().screenSize;
  Vector2 anchor{screen.x * FingerSteering::ANCHOR_X, screen.y * FingerSteering::ANCHOR_Y};
  // On a screen 1080 pixels wide the finger leans 108 pixels from the anchor, however far the
  // target is.
  return {{}, toTarget.Magnitude(), anchor, anchor + toTarget.Normalized() * (screen.x * FingerSteering::REACH)};
}

}  // namespace engine
