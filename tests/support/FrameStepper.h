#pragma once

#include <cmath>

namespace game::test {

// The game's fixed frame in the test fixtures.
constexpr float kFrame = 1.0f / 60.0f;

// Running a game fixture by whole fixed frames of kFrame: `Fixture` has `Frame()`.
template <class Fixture>
class FrameStepper {
 public:
  void Run(float seconds) {
    for (int i = 0, n = Frames(seconds); i < n; ++i) self().Frame();
  }
  // Runs until `done` holds, at most `seconds`; false when it never did.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (int i = 0, n = Frames(seconds); i < n; ++i) {
      self().Frame();
      if (done()) return true;
    }
    return false;
  }
  static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

 private:
  Fixture& self() { return static_cast<Fixture&>(*this); }
};

}  // namespace game::test
