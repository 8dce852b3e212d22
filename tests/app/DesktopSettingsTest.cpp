/*
 * Saves and loads the desktop settings file in a scratch folder and checks both the values that
 * come back and what is written to the error stream. A round trip must be silent and lossless. An
 * unreadable file yields the defaults and is kept under another name, while a single bad value
 * costs only itself.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/DesktopSettings.h"
#include "tests/app/RunnerProcess.h"

namespace app {
namespace {

TEST(DesktopSettings, WhatWasSavedComesBack) {
  RunnerProcess p;
  DesktopSettings s;
  s.shell.musicVolume = 30;
  s.shell.effectsVolume = 70;
  s.shell.windowMode = game::WindowMode::Fullscreen;
  s.shell.vsync = false;
  s.shell.antiAliasing = false;
  // The name with a space in it must come back as one key, not two.
  s.keys.pause = {"Escape", "Left Shift"};
  s.window = frontend::WindowRect{12, 34, 480, 1040};
  std::ostringstream err;
  const auto file = p / "config/aisle-runner/settings.json";
  ASSERT_TRUE(s.Save(file, err)) << err.str();
  DesktopSettings back = DesktopSettings::Load(file, err);
  // Save and Load share this stream, so silence here covers both.
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(back.shell, s.shell);
  EXPECT_EQ(back.keys.pause, s.keys.pause);
  EXPECT_EQ(back.keys.up, s.keys.up);
  ASSERT_TRUE(back.window.has_value());
  EXPECT_EQ(*back.window, *s.window);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new")) << "the temporary file stayed";
  // What the settings page shows of them.
  EXPECT_EQ(DesktopSettings{}.KeysText(), "MOVE: ARROWS / W A S D   PAUSE: ESCAPE");
  // The second pause key, Left Shift, leaves the text unchanged.
  EXPECT_EQ(back.KeysText(), "MOVE: ARROWS / W A S D   PAUSE: ESCAPE");
}

// A damaged file costs the choices in it, never the start: the defaults, and one line.
TEST(DesktopSettings, ADamagedFileGivesTheDefaultsAndOneLine) {
  RunnerProcess p;
  struct Case {
    const char* text;
    const char* says;
  };
  // Cut-off JSON, valid JSON of the wrong type, and bytes that are not text must all end the same
  // way.
  const Case cases[] = {
      {"{\"musicVolume\": 40,", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
      {"\x01\x02\xff", "is not a JSON object"},
  };
  for (const Case& c : cases) {
    RunnerProcess::Write(p / "settings.json", c.text);
    std::ostringstream err;
    DesktopSettings s = DesktopSettings::Load(p / "settings.json", err);
    EXPECT_EQ(s.shell, game::ShellSettings{}) << c.text;
    EXPECT_FALSE(s.window.has_value());
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(err.str().rfind("aisle-runner: settings: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // The cases reuse one folder, so from the second on the kept copy must replace the one before
    // it.
    EXPECT_EQ(RunnerProcess::Read(p / "settings.json.damaged"), c.text) << "what was written there is lost";
  }
  // No file at all is a first start, not damage.
  std::ostringstream quiet;
  DesktopSettings::Load(p / "none.json", quiet);
  EXPECT_EQ(quiet.str(), "");
}

// A hand-edited value of the wrong kind falls back alone; the rest of the file still counts.
TEST(DesktopSettings, AWrongValueFallsBackAloneAndVolumesAreClamped) {
  RunnerProcess p;
  // Numbers out of range are clamped, 250 to 100 and -5 to 0, while a wrong word or an empty key
  // list gives the default.
  RunnerProcess::Write(p / "settings.json",
                       "{\"musicVolume\": 250, \"effectsVolume\": -5, \"vsync\": \"maybe\", \"antiAliasing\": false,"
                       " \"windowMode\": \"sideways\", \"keys.up\": \"\", \"keys.left\": \"J, Left\"}");
  std::ostringstream err;
  DesktopSettings s = DesktopSettings::Load(p / "settings.json", err);
  EXPECT_EQ(s.shell.musicVolume, 100);
  EXPECT_EQ(s.shell.effectsVolume, 0);
  EXPECT_TRUE(s.shell.vsync);
  EXPECT_FALSE(s.shell.antiAliasing);
  EXPECT_EQ(s.shell.windowMode, game::WindowMode::Windowed);
  EXPECT_EQ(s.keys.up, frontend::KeyBindings{}.up);
  // The list is split at the comma and the space after it is dropped.
  EXPECT_EQ(s.keys.left, (std::vector<std::string>{"J", "Left"}));
  // One line, naming the first value that fell back.
  const std::string said = err.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // In the text above the bad vsync comes before windowMode, so "first" means the order Load
  // checks in, not the file's.
  EXPECT_NE(said.find("'windowMode'"), std::string::npos) << said;
}

}  // namespace
}  // namespace app
