#include <gtest/gtest.h>

#include <deque>

#include "frontend/GameLoop.h"

namespace frontend {
namespace {

// A platform whose events and clock the test scripts, one round at a time.
class ScriptedPlatform : public Platform {
 public:
  struct Round {
    PlatformEvents events;
    double seconds = 0;
    bool mouseDown = false;
  };
  std::deque<Round> rounds;
  double now = 0;
  int presented = 0, waited = 0;
  bool fullscreen = false;

  PlatformEvents PollEvents(InputRouter& input) override {
    input.SetMetrics(540, 1170, 540, 1170);
    if (rounds.empty()) return {.quit = true};
    Round r = rounds.front();
    rounds.pop_front();
    now = r.seconds;
    if (r.mouseDown) input.MouseButton(true, 10, 10);
    return r.events;
  }
  void WaitForEvents(int) override { ++waited; }
  double Seconds() const override { return now; }
  void DrawableSize(int& w, int& h) const override {
    w = 540;
    h = 1170;
  }
  bool IsFullscreen() const override { return fullscreen; }
  void SetFullscreen(bool on) override { fullscreen = on; }
  void Present() override { ++presented; }
};

class CountingView : public SceneView {
 public:
  int draws = 0;
  std::vector<std::string> saved;
  void Draw(engine::World&, int, int) override { ++draws; }
  bool SaveScreenshot(const std::string& path, std::string&) override {
    saved.push_back(path);
    return true;
  }
};

class RecordingHost : public GameHost {
 public:
  engine::World world;
  std::vector<float> steps;
  std::vector<engine::InputState> inputs;
  engine::World& GetWorld() override { return world; }
  void Advance(float dt) override {
    world.Frame(dt);
    steps.push_back(dt);
    inputs.push_back(world.input());
  }
};

TEST(GameLoop, RunsOneFrameOfRealTimePerRoundCappedAgainstStalls) {
  ScriptedPlatform platform;
  platform.rounds = {{{}, 0.016}, {{}, 0.032}, {{}, 5.0}};
  CountingView view;
  RecordingHost host;
  GameLoop loop(platform, host, view);
  loop.Run();
  ASSERT_EQ(host.steps.size(), 3u);
  EXPECT_NEAR(host.steps[0], 0.016f, 1e-5f);
  EXPECT_NEAR(host.steps[1], 0.016f, 1e-5f);
  EXPECT_FLOAT_EQ(host.steps[2], GameLoop::MAX_FRAME_TIME);
  EXPECT_EQ(view.draws, 3);
  EXPECT_EQ(platform.presented, 3);
}

TEST(GameLoop, PausesWithoutFocusAndDoesNotCountTheTimeAway) {
  ScriptedPlatform platform;
  platform.rounds = {
      {{}, 0.01, true},                        // a finger goes down
      {{.focusLost = true}, 0.02},             // the window goes to the background
      {{}, 3.0},
      {{.focusGained = true}, 60.0},
      {{}, 60.02},
  };
  CountingView view;
  RecordingHost host;
  GameLoop loop(platform, host, view);
  std::vector<bool> pauses;
  loop.onPauseChanged = [&](bool paused) { pauses.push_back(paused); };
  loop.Run();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  ASSERT_EQ(host.steps.size(), 3u);  // the first, then the two rounds after focus came back
  EXPECT_TRUE(host.inputs[0].pointerHeld);
  EXPECT_NEAR(host.steps[1], 0.0f, 1e-5f);
  EXPECT_NEAR(host.steps[2], 0.02f, 1e-4f);
  // The finger was let go while away; the game hears it when it wakes.
  EXPECT_TRUE(host.inputs[1].pointerUp);
  EXPECT_FALSE(host.inputs[1].pointerHeld);
  EXPECT_GE(platform.waited, 2);
}

TEST(GameLoop, FunctionKeysToggleFullscreenAndSaveTheFrameJustDrawn) {
  ScriptedPlatform platform;
  platform.rounds = {{{.toggleFullscreen = true}, 0.01}, {{.screenshot = true}, 0.02}, {{.toggleFullscreen = true}, 0.03}};
  CountingView view;
  RecordingHost host;
  GameLoop loop(platform, host, view);
  loop.screenshotPath = [] { return std::string("shot.png"); };
  std::vector<std::string> messages;
  loop.report = [&](const std::string& m) { messages.push_back(m); };
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(platform.fullscreen);
  ASSERT_TRUE(loop.Step());
  EXPECT_EQ(view.saved, (std::vector<std::string>{"shot.png"}));
  EXPECT_EQ(view.draws, 2);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("shot.png"), std::string::npos);
  ASSERT_TRUE(loop.Step());
  EXPECT_FALSE(platform.fullscreen);
  EXPECT_FALSE(loop.Step());  // no rounds left: the window closed
}

TEST(GameLoop, StopsWhenTheGameQuits) {
  struct QuittingHost : RecordingHost {
    bool WantsToQuit() const override { return steps.size() >= 2; }
  };
  ScriptedPlatform platform;
  platform.rounds = {{{}, 0.01}, {{}, 0.02}, {{}, 0.03}};
  CountingView view;
  QuittingHost host;
  GameLoop loop(platform, host, view);
  loop.Run();
  EXPECT_EQ(host.steps.size(), 2u);
  EXPECT_EQ(view.draws, 1);
}

}  // namespace
}  // namespace frontend
