#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/app/RunnerProcess.h"

namespace {

// The player's floor position in every snapshot of a run.
std::vector<nlohmann::json> Snapshots(const RunnerProcess::Result& r) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : r.OutLines()) {
    auto j = nlohmann::json::parse(line);
    EXPECT_FALSE(j.contains("error")) << line;
    if (j.contains("player")) out.push_back(j);
  }
  return out;
}

float X(const nlohmann::json& s) { return s["player"]["pos"][0].get<float>(); }
float Z(const nlohmann::json& s) { return s["player"]["pos"][2].get<float>(); }

// Into the store, on the 1080x2340 screen of the runner.
const std::string START = "frames 2\ntap StartButton\nframes 10\n";

}  // namespace

// A mouse on whole pixels often drags exactly level with the joystick's anchor or straight
// above it; each of those must turn the player, from whatever heading it had.
TEST(Controls, ADragLevelWithOrStraightAboveTheAnchorTurnsThePlayer) {
  struct Case {
    const char* name;
    int dx, dy;       // the drag from the anchor, screen pixels, y up
    float ex, ez;     // the direction the player must walk on the floor
  };
  const Case cases[] = {{"right", 200, 0, 1, 0}, {"up", 0, 200, 0, 1}, {"left", -200, 0, -1, 0}, {"down", 0, -200, 0, -1}};
  std::string script = START + "state\n";
  for (const Case& c : cases) {
    // Pressed, then dragged a frame later (the anchor is where the pointer went down); a frame
    // to turn, then the walk measured.
    script += "press 540 900\nframes 1\ndrag " + std::to_string(540 + c.dx) + " " + std::to_string(900 + c.dy) +
              "\nframes 2\nstate\nframes 20\nstate\nrelease\nframes 3\n";
  }
  RunnerProcess p;
  auto r = p.Run({"--headless"}, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = Snapshots(r);
  ASSERT_EQ(s.size(), 1 + 2 * std::size(cases)) << r.out;
  ASSERT_EQ(s[0]["gameState"], "InGame");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& from = s[1 + 2 * i];
    const auto& to = s[2 + 2 * i];
    float dx = X(to) - X(from), dz = Z(to) - Z(from);
    float walked = std::hypot(dx, dz);
    EXPECT_GT(walked, 1.0f) << cases[i].name;
    EXPECT_GT((dx * cases[i].ex + dz * cases[i].ez) / walked, 0.99f)
        << cases[i].name << ": walked (" << dx << ", " << dz << ")";
  }
}

// The mute button in the HUD's top-left corner: held, dragged about and let go over it, it
// toggles the sound and the player stays put.
TEST(Controls, APressOnAButtonNeverReachesTheJoystick) {
  RunnerProcess p;
  auto r = p.Run({"--headless"}, START +
                                     "state\npress 99 2211\nframes 1\ndrag 99 2050\nframes 20\ndrag 160 2211\nframes 20\n"
                                     "drag 99 2211\nframes 1\nstate\nrelease\nframes 3\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = Snapshots(r);
  ASSERT_EQ(s.size(), 3u) << r.out;
  EXPECT_EQ(s[0]["prefs"]["sound_muted"], 0);
  for (const auto& later : {s[1], s[2]}) {
    EXPECT_NEAR(X(later), X(s[0]), 1e-3f);
    EXPECT_NEAR(Z(later), Z(s[0]), 1e-3f);
  }
  EXPECT_EQ(s[2]["prefs"]["sound_muted"], 1) << "the press did not reach the button";
}

// The joystick is drawn where the finger went down: a ring there, and the knob toward the
// finger. Two pictures of the same moment, finger held and finger lifted, differ around the
// press and hardly anywhere else on the floor.
TEST(Controls, TheFloatingJoystickIsDrawnWhereTheFingerWentDown) {
  RunnerProcess p;
  if (p.Run({"--version"}).out.find("window") == std::string::npos) GTEST_SKIP() << "a build without the renderer";
  // On the 540x1170 picture: pressed at (135, 300) from the bottom-left, leaning right.
  const std::string lead = "tap StartButton\nframes 10\npress 135 300\nframes 1\ndrag 175 300\nframes 1\n";
  RunnerProcess::Write(p / "held.txt", lead);
  RunnerProcess::Write(p / "lifted.txt", lead + "release\nframes 1\n");
  const std::string env = "ASAN_OPTIONS=detect_leaks=0";
  for (const char* name : {"held", "lifted"}) {
    auto r = p.Run({"--screenshot", std::string(name) + ".png", "--script", std::string(name) + ".txt"}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  int w = 0, h = 0, c = 0, w2 = 0, h2 = 0;
  unsigned char* held = stbi_load((p / "held.png").c_str(), &w, &h, &c, 3);
  unsigned char* lifted = stbi_load((p / "lifted.png").c_str(), &w2, &h2, &c, 3);
  ASSERT_TRUE(held && lifted);
  ASSERT_EQ(w, w2);
  // Mean difference in a 60-pixel square centred at (x, y), picture rows from the top.
  auto diff = [&](int x, int y) {
    double sum = 0;
    int n = 0;
    for (int j = y - 30; j < y + 30; ++j)
      for (int i = x - 30; i < x + 30; ++i, ++n)
        for (int k = 0; k < 3; ++k) sum += std::abs(held[(j * w + i) * 3 + k] - lifted[(j * w + i) * 3 + k]);
    return sum / n / 3;
  };
  const double atThePress = diff(175, h - 300);  // the knob, leaning right of the anchor
  const double farAway = diff(420, 300);
  stbi_image_free(held);
  stbi_image_free(lifted);
  EXPECT_GT(atThePress, 20.0);
  EXPECT_LT(farAway, 4.0);
}
