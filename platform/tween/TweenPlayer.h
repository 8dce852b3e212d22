#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenPool.h"

namespace engine {

// The clock of the tweens: moves a tween, or a sequence and everything in it, to a time,
// applies the values there and runs the callbacks passed on the way. Callbacks may kill,
// complete or restart any tween, this one included: every step checks afterwards whether the
// tween it was moving is still where it left it, and stops if not. Killed tweens stay in their
// slots until the service sweeps them after the frame's update.
class TweenPlayer {
 public:
  // Slack for float durations summed frame by frame: 0.1 s ten times is one second.
  static constexpr double TIME_SLACK = 1e-5;

  explicit TweenPlayer(World& world) : world_(world) {}

  TweenPool& pool() { return pool_; }
  const TweenPool& pool() const { return pool_; }
  // Tweens killed since the last sweep.
  std::vector<uint32_t>& dead() { return dead_; }

  bool TargetAlive(const TweenCore& t) const {
    const EntityId bound = t.bound;
    return bound.index == 0 || world_.Resolve(bound) != nullptr;
  }
  // One frame for the tweens listed, those that run on its own, except the ones made during
  // frame `frame`: a tween whose target is gone is killed, the others advance by `dt`.
  void Frame(const std::vector<uint32_t>& tweens, double dt, uint64_t frame);
  // To the end, with its callbacks (endless tweens have no end and ignore this).
  void Complete(uint32_t index);
  // Back to the start, delay included, with the start values applied; paused.
  void Rewind(uint32_t index);
  void Restart(uint32_t index);
  // Ends the tween, and everything in it, without a callback.
  void Kill(uint32_t index);

 private:
  enum class Mode {
    Update,  // a frame: every callback
    Jump,    // a complete: the tweens' own callbacks, not the sequences' timed ones
    Silent,  // a rewind: nothing
  };

  // One frame of a tween that runs on its own: its delay first, then its time.
  void Advance(uint32_t index, double dt);
  // The frame of most tweens: on within their pass, with nothing to call back. False, having
  // touched nothing, for any other, which Advance takes.
  static bool StepWithinPass(TweenCore& t, double dt);
  // Where the tween stands in its pass, as its animator is given it.
  static TweenProgress ProgressOf(TweenCore& t, int outerIncrements);
  // Where a tween stood before a move: what its callbacks compare with.
  struct Moment {
    int completedLoops;
    bool complete;
  };

  // The service has checked the target when a frame advances a tween; every other move checks.
  bool Goto(uint32_t index, double to, Mode mode, int outerIncrements);
  // Applies the value where the tween now stands and runs the callbacks it has passed.
  bool Present(uint32_t index, Mode mode, int outerIncrements, Moment before);
  bool DriveSequence(uint32_t index, int pass, double to, Mode mode, int increments);
  bool Drive(uint32_t index, double from, double to, Mode mode, int increments);
  bool DriveEntry(uint32_t index, SequenceEntry& entry, double from, double to, bool includeFrom, Mode mode,
                  int increments);
  void Prepare(TweenCore& sequence);
  // Run a callback; false when it moved or killed the tween, or destroyed its target.
  bool Fire(uint32_t index, uint32_t epoch, TweenExtras::Callback slot);
  bool FireEntry(uint32_t sequence, uint32_t epoch, SequenceEntry& entry);
  bool StillHere(uint32_t index, uint32_t epoch);
  bool NothingLeft(const TweenCore& sequence) const;

  World& world_;
  TweenPool pool_;
  std::vector<uint32_t> dead_;
};

}  // namespace engine
