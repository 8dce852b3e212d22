#include <gtest/gtest.h>

#include <cmath>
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
    const char* keyDown = nullptr;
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
    if (r.keyDown) input.Key(true, false, r.keyDown);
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
  void SetVsync(bool on) override { vsync = on; }
  bool vsync = true;
  void Present() override { ++presented; }
};

class CountingView : public SceneView {
 public:
  int draws = 0;
  bool antiAliasing = true;
  void SetAntiAliasing(bool on) override { antiAliasing = on; }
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

// The game's floating joystick as far as the frame order goes: each physics step walks the
// heading the last per-frame call left, and the per-frame call anchors on the press and turns
// toward any offset from the anchor.
class JoystickWalker : public engine::Component {
 public:
  engine::Vector2 anchor{}, walked{};
  float heading = 0;  // degrees, 0 up the screen
  bool walking = false;

 protected:
  void FixedUpdate() override {
    if (!walking) return;
    float rad = heading * 3.14159265f / 180.0f, step = GetWorld().time().Delta();
    walked = walked + engine::Vector2{std::sin(rad), std::cos(rad)} * step;
  }
  void Update() override {
    const engine::InputState& in = GetWorld().input();
    if (in.pointerDown) anchor = in.pointerPosition;
    walking = in.pointerHeld;
    engine::Vector2 d = in.pointerPosition - anchor;
    if (walking && (d.x != 0 || d.y != 0)) heading = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
  }
};

TEST(GameLoop, TheKeyboardJoystickTurnsBeforeItWalksEvenAtLowFrameRates) {
  ScriptedPlatform platform;
  // Five frames a second: a step of old heading would show as 0.1 up the screen at once.
  platform.rounds = {{{}, 0.0}, {{}, 0.2, false, "Right"}, {{}, 0.4}, {{}, 0.6}};
  CountingView view;
  RecordingHost host;
  auto* walker = host.world.CreateObject("Player")->AddComponent<JoystickWalker>();
  GameLoop loop(platform, host, view);
  loop.Run();
  EXPECT_TRUE(walker->walking);
  EXPECT_NEAR(walker->heading, 90.0f, 0.01f);
  EXPECT_NEAR(walker->walked.y, 0.0f, 1e-4f) << "walked the old heading before turning";
  EXPECT_NEAR(walker->walked.x, 3 * GameLoop::MAX_FRAME_TIME, 1e-4f);
  EXPECT_EQ(view.draws, 4) << "the frames of no time are not drawn";
}

// While the game's pause panel is open the keys steer nothing: their virtual finger would
// otherwise press whichever button lies under the joystick's anchor.
TEST(GameLoop, KeysDoNotSteerWhileTheGameHoldsAMenuOpen) {
  struct MenuHost : RecordingHost {
    bool menuOpen = true;
    bool SteeringAllowed() const override { return !menuOpen; }
  };
  ScriptedPlatform platform;
  platform.rounds = {{{}, 0.01, false, "Up"}, {{}, 0.02}, {{}, 0.03}};
  CountingView view;
  MenuHost host;
  GameLoop loop(platform, host, view);
  ASSERT_TRUE(loop.Step());
  ASSERT_TRUE(loop.Step());
  for (const auto& in : host.inputs) EXPECT_FALSE(in.pointerHeld);
  host.menuOpen = false;  // resumed, the key still held: now it steers
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(host.inputs.back().pointerHeld);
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
  struct TellingHost : RecordingHost {
    std::vector<bool> told;
    void FullscreenChanged(bool on) override { told.push_back(on); }
  } host;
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
  EXPECT_EQ(host.told, (std::vector<bool>{true, false})) << "the game's settings did not follow F11";
  EXPECT_FALSE(loop.Step());  // no rounds left: the window closed
}

// What the settings panel changed during a frame reaches the window before it is drawn.
TEST(GameLoop, AppliesTheDisplaySettingsTheGameChanged) {
  struct ChangingHost : RecordingHost {
    std::vector<DisplaySettings> changes{{true, false, false}, {false, true, true}};
    bool TakeDisplayChange(DisplaySettings& out) override {
      if (steps.size() != 2 && steps.size() != 3) return false;
      out = changes[steps.size() - 2];
      return true;
    }
  };
  ScriptedPlatform platform;
  platform.rounds = {{{}, 0.01}, {{}, 0.02}, {{}, 0.03}};
  CountingView view;
  ChangingHost host;
  GameLoop loop(platform, host, view);
  ASSERT_TRUE(loop.Step());
  EXPECT_FALSE(platform.fullscreen);
  ASSERT_TRUE(loop.Step());
  EXPECT_TRUE(platform.fullscreen);
  EXPECT_FALSE(platform.vsync);
  EXPECT_FALSE(view.antiAliasing);
  ASSERT_TRUE(loop.Step());
  EXPECT_FALSE(platform.fullscreen);
  EXPECT_TRUE(platform.vsync);
  EXPECT_TRUE(view.antiAliasing);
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
