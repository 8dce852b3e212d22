#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace engine {

class World;
class SnapshotBuilder;

// What a command asked of the game came to: empty when done, else why it could not be done.
struct HostAnswer {
  std::string error;
  bool ok() const { return error.empty(); }
};

// One frame of walking toward a point on the floor, as a finger on the screen would do it:
// the finger goes down at `press` on the walk's first frame and is at `pointer` on the others.
struct SteeringStep {
  std::string error;      // not empty: the game cannot walk (there is no player character)
  float distance = 0.0f;  // from the player to the target, on the floor
  Vector2 press{};        // in screen pixels
  Vector2 pointer{};
};

// The game as the headless runner drives it. The runner owns the clock, the input and the
// protocol; the host owns the world and knows the parts of the game some commands need (its
// buttons, its player character). Everything the host does here must be deterministic: a
// replay calls it again at the same frames and expects the same state.
class GameHost {
 public:
  virtual ~GameHost() = default;

  virtual World& world() = 0;
  // Runs one frame of the whole game.
  virtual void Frame(float deltaTime) = 0;
  // Registers the game's own fields of the state snapshot, once, before the first command.
  virtual void AddSnapshotFields(SnapshotBuilder& snapshot) = 0;
  // Presses the first active UI button on an object of this name.
  virtual HostAnswer Tap(std::string_view objectName) = 0;
  // Moves the player character to a world position (a testing aid).
  virtual HostAnswer Teleport(Vector3 position) = 0;
  // Where the finger goes this frame to walk the player toward the floor point (x, z).
  virtual SteeringStep Steer(float x, float z) = 0;
  // Ends the level as won or lost with the coins it collected and its multiplier: the game's
  // end-level screen comes up. A game without one says so.
  virtual HostAnswer EndLevel(bool isWin, int coins, float multiplier);
  // Whether the scene is built and takes taps; a tap sent before the first frame waits for it.
  // A plain scene is ready once its first frame ran.
  virtual bool IsReady();
};

}  // namespace engine
