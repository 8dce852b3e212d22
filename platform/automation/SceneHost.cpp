#include "platform/automation/SceneHost.h"

#include <string>

#include "platform/automation/SnapshotBuilder.h"
#include "platform/ui/Button.h"

namespace engine {

namespace {

const std::string NO_PLAYER = "there is no player character (no active object tagged \"Player\")";

}  // namespace

void SceneHost::AddSnapshotFields(SnapshotBuilder& snapshot) {
  snapshot.Add([this](SnapshotWriter& out) { out.Int("objects", static_cast<int64_t>(world_.ObjectCount())); });
}

HostAnswer SceneHost::Tap(std::string_view objectName) {
  std::string name(objectName);
  bool named = false;
  for (GameObject* object : world_.AllObjects()) {
    if (object->name() != objectName || !object->activeInHierarchy()) continue;
    named = true;
    for (Button* button : object->GetComponents<Button>()) {
      if (!button->IsInteractable()) continue;
      button->Press();
      return {};
    }
  }
  if (!named) return {"there is no active object named '" + name + "'"};
  return {"no active object named '" + name + "' has a button that can be pressed"};
}

HostAnswer SceneHost::Teleport(Vector3 position) {
  GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  player->transform().SetPosition(position);
  return {};
}

SteeringStep SceneHost::Steer(float x, float z) {
  GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  Vector3 p = player->transform().position();
  Vector2 toTarget{x - p.x, z - p.z};
  Vector2 screen = world_.input().screenSize;
  Vector2 anchor{screen.x * FINGER_ANCHOR_X, screen.y * FINGER_ANCHOR_Y};
  return {{}, toTarget.Magnitude(), anchor, anchor + toTarget.Normalized() * (screen.x * FINGER_REACH)};
}

}  // namespace engine
