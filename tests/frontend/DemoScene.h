#pragma once

#include "frontend/GameHost.h"
#include "platform/core/World.h"

namespace frontend::test {

// A small shop corner to look at: a tiled floor, crates and shelves, two figures, a price
// sign, and on the canvas a coin counter and a play button. `variant` 1 moves the camera,
// recolours the floor and hides the button, so the two pictures must differ.
void BuildDemoScene(engine::World& world, int variant = 0);

// Runs a world for a fixed number of frames, then asks to stop.
class FramesHost : public GameHost {
 public:
  FramesHost(engine::World& world, int frames) : world_(world), framesLeft_(frames) {}
  engine::World& GetWorld() override { return world_; }
  void Advance(float deltaTime) override {
    world_.Frame(deltaTime);
    --framesLeft_;
  }
  bool WantsToQuit() const override { return framesLeft_ <= 0; }

 private:
  engine::World& world_;
  int framesLeft_;
};

}  // namespace frontend::test
