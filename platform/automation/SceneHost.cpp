/*
 * Carries out the player and button commands on a plain scene's world, leaving taps and steering
 * to the shared host actions.
 */
#include "platform/automation/SceneHost.h"

#include <string>

#include "platform/automation/SnapshotBuilder.h"
#include "platform/automation/HostActions.h"

namespace engine {

namespace {

// The text repeats the value of PLAYER_TAG, so the two must change together.
const std::string NO_PLAYER = "there is no player character (no active object tagged \"Player\")";

}  // namespace

void SceneHost::AddSnapshotFields(SnapshotBuilder& snapshot) {
  // The callback keeps `this`, so the host must outlive the builder's use of it.
  snapshot.Add([this](SnapshotWriter& out) { out.Int("objects", static_cast<int64_t>(world_.ObjectCount())); });
}

HostAnswer SceneHost::Tap(std::string_view objectName) { return TapButtonNamed(world_, objectName); }

HostAnswer SceneHost::Teleport(Vector3 position) {
  GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  player->transform().SetPosition(position);
  return {};
}

SteeringStep SceneHost::Steer(float x, float z) {
  GameObject* player = Player();
  // Only the error is set and the distance stays 0, so a caller must test the error before it
  // takes the distance for an arrival.
  if (!player) return {NO_PLAYER};
  return SteerToward(world_, *player, x, z);
}

}  // namespace engine
