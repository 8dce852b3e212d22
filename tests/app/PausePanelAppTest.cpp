#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/RunnerProcess.h"

namespace {

std::vector<nlohmann::json> States(const RunnerProcess::Result& r) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : r.OutLines()) out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace

// Escape (or the HUD's pause button) holds the game still: no game time passes, a held finger
// walks nobody, and the panel's own buttons work; Escape again, or Resume, goes on.
TEST(PausePanel, EscapeHoldsTheGameStillUntilResumed) {
  RunnerProcess p;
  auto r = p.Run({"--headless"},
                 "tap StartButton\nframes 3\nkey Escape\nframes 1\nstate\n"
                 "press 540 300\nframes 1\ndrag 740 300\nwait 1\nrelease\nframes 1\nstate\n"
                 "key Escape\nframes 2\nstate\ntap PauseButton\nframes 1\nstate\ntap ResumeButton\nframes 2\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = States(r);
  ASSERT_EQ(s.size(), 5u) << r.out;
  for (const auto& state : s) ASSERT_FALSE(state.contains("error")) << state;
  EXPECT_TRUE(s[0]["paused"]);
  EXPECT_EQ(s[1]["time"], s[0]["time"]) << "game time ran while paused";
  EXPECT_EQ(s[1]["frame"].get<int>(), s[0]["frame"].get<int>() + 62) << "a wait while paused still ends";
  EXPECT_EQ(s[1]["player"]["pos"], s[0]["player"]["pos"]) << "the player walked while paused";
  EXPECT_FALSE(s[2]["paused"]);
  EXPECT_GT(s[2]["time"].get<double>(), s[1]["time"].get<double>());
  EXPECT_TRUE(s[3]["paused"]);
  EXPECT_FALSE(s[4]["paused"]);
  EXPECT_FALSE(s[4]["quitRequested"]);
}

TEST(PausePanel, SettingsStepTheVolumesAndSwitchTheWindowAndQuitAsks) {
  RunnerProcess p;
  auto r = p.Run({"--headless"},
                 "frames 2\nstate\nkey Escape\nframes 1\ntap SettingsButton\n"
                 "tap MusicDown\ntap MusicDown\ntap MusicDown\ntap EffectsDown\ntap EffectsUp\ntap EffectsUp\n"
                 "tap WindowModeButton\ntap VsyncButton\ntap AntiAliasingButton\ntap VibrationButton\nframes 1\nstate\n"
                 "key Escape\nframes 1\nkey Escape\nframes 1\nstate\n"
                 "key Escape\nframes 1\ntap QuitButton\nframes 1\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = States(r);
  ASSERT_EQ(s.size(), 4u) << r.out;
  for (const auto& state : s) ASSERT_FALSE(state.contains("error")) << state;
  const auto& before = s[0]["settings"];
  EXPECT_EQ(before["musicVolume"], 100);
  EXPECT_EQ(before["windowMode"], "Windowed");
  const auto& after = s[1]["settings"];
  EXPECT_EQ(after["musicVolume"], 70);
  EXPECT_EQ(after["effectsVolume"], 100) << "volumes stop at 100";
  EXPECT_EQ(after["windowMode"], "Fullscreen");
  EXPECT_EQ(after["vsync"], false);
  EXPECT_EQ(after["antiAliasing"], false);
  // Vibration is the game's own switch, kept in its save.
  EXPECT_NE(s[1]["prefs"].value("haptic_muted", 0), s[0]["prefs"].value("haptic_muted", 0)) << s[1]["prefs"];
  // Escape walks back: the settings to the menu, the menu to the game.
  EXPECT_FALSE(s[2]["paused"]);
  EXPECT_FALSE(s[2]["quitRequested"]);
  EXPECT_TRUE(s[3]["quitRequested"]);
}

// Without a mouse: Down moves the focus from Resume to Settings, Return presses it, and on the
// settings page Return presses its first button (music down).
TEST(PausePanel, KeysMoveTheFocusAndReturnPressesIt) {
  RunnerProcess p;
  auto r = p.Run({"--headless"}, "frames 2\nkey Escape\nframes 1\nkey Down\nframes 1\nkey Return\nframes 1\n"
                                 "key Return\nframes 1\nstate\nkey Up\nframes 1\nkey Return\nframes 1\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = States(r);
  ASSERT_EQ(s.size(), 2u) << r.out;
  EXPECT_TRUE(s[0]["paused"]);
  EXPECT_EQ(s[0]["settings"]["musicVolume"], 90);
  // Up from the first button wraps to the last, Back: the menu again, still paused.
  EXPECT_EQ(s[1]["settings"]["musicVolume"], 90);
  EXPECT_TRUE(s[1]["paused"]);
}
