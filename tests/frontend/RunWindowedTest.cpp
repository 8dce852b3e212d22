#include <gtest/gtest.h>

#include "DemoScene.h"
#include "frontend/Frontend.h"
#include "platform/audio/AudioMixer.h"

namespace frontend {
namespace {

// The whole windowed path on SDL's offscreen driver: window, renderer, sound (falling back to
// the dummy driver on machines without a card), the loop, until the game says it is done.
TEST(RunWindowed, RunsTheGameUntilItQuitsWithTheMixerPulledMeanwhile) {
  engine::World world;
  test::BuildDemoScene(world);
  auto& mixer = world.GetService<engine::AudioMixer>();
  struct Host : test::FramesHost {
    engine::AudioMixer& mixer;
    std::vector<engine::AudioClock> clocks;
    Host(engine::World& w, engine::AudioMixer& m) : FramesHost(w, 5), mixer(m) {}
    void Advance(float dt) override {
      clocks.push_back(mixer.clock());
      FramesHost::Advance(dt);
    }
  } host(world, mixer);

  WindowOptions options;
  options.width = 180;
  options.height = 390;
  options.vsync = false;
  EXPECT_EQ(RunWindowed(options, host), 0);
  ASSERT_EQ(host.clocks.size(), 5u);
  EXPECT_EQ(host.clocks.front(), engine::AudioClock::Pulled);
  EXPECT_EQ(mixer.clock(), engine::AudioClock::GameTime);  // handed back when the window closed
  // The game was told its screen: the window's drawable, in pixels.
  EXPECT_EQ(world.input().screenSize, (engine::Vector2{180, 390}));
}

}  // namespace
}  // namespace frontend
