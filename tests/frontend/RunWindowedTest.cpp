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

// The default window is a phone held upright, as tall as the display allows; the geometry it
// closes with is what the next session opens with.
TEST(RunWindowed, TheDefaultWindowFitsTheDisplayAndReportsWhereItClosed) {
  engine::World world;
  test::BuildDemoScene(world);
  test::FramesHost host(world, 2);
  WindowOptions options;
  options.fitToDisplay = true;
  options.vsync = false;
  WindowGeometry closedAt;
  ASSERT_EQ(RunWindowed(options, host, &closedAt), 0);
  EXPECT_FALSE(closedAt.fullscreen);
  ASSERT_GT(closedAt.windowed.height, 0);
  EXPECT_NEAR(static_cast<double>(closedAt.windowed.width) / closedAt.windowed.height, 9.0 / 19.5, 0.01);
  EXPECT_EQ(world.input().screenSize.y, static_cast<float>(closedAt.windowed.height));

  test::FramesHost again(world, 2);
  WindowOptions remembered;
  remembered.width = closedAt.windowed.width / 2;
  remembered.height = closedAt.windowed.height / 2;
  remembered.position = std::pair{closedAt.windowed.x + 10, closedAt.windowed.y + 20};
  remembered.vsync = false;
  WindowGeometry second;
  ASSERT_EQ(RunWindowed(remembered, again, &second), 0);
  EXPECT_EQ(second.windowed, (WindowRect{closedAt.windowed.x + 10, closedAt.windowed.y + 20, remembered.width,
                                         remembered.height}));
}

}  // namespace
}  // namespace frontend
