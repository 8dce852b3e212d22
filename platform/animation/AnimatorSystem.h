#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class World;

// Evaluates every active animator of a world once a frame, after the per-frame calls (so the
// parameters game code set this frame show in this frame's pose), in creation order.
class AnimatorSystem {
 public:
  explicit AnimatorSystem(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  // One frame for every active animator; the world calls it itself, benchmarks call it alone.
  void Tick(float deltaTime);
  size_t AnimatorCount() const;

 private:
  void Sweep();

  std::vector<Animator*> animators_;  // removed ones are null until the next sweep
  bool holes_ = false;
};

}  // namespace engine
