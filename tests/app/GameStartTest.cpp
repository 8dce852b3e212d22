#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/RunnerProcess.h"

// The real game started as a player would: the main menu, a tap on the start control, play.
namespace {

nlohmann::json Snapshot(const RunnerProcess::Result& r, size_t index) {
  return nlohmann::json::parse(r.OutLines().at(index));
}

}  // namespace

TEST(GameStart, MainMenuThenPlayAfterTheStartButton) {
  RunnerProcess p;
  auto r = p.Run({"--headless", "--save", "save.db"}, "frames 5\nstate\ntap StartButton\nframes 3\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  ASSERT_EQ(r.OutLines().size(), 2u) << r.out;
  auto menu = Snapshot(r, 0);
  EXPECT_EQ(menu["gameState"], "MainMenu");
  EXPECT_EQ(menu["uiState"], "MainMenu");
  EXPECT_EQ(menu["cameraState"], "Arcade");
  EXPECT_EQ(menu["level"], 1);
  EXPECT_EQ(menu["templateLevel"], 1);
  EXPECT_EQ(menu["coins"], 0);
  EXPECT_TRUE(menu["popText"].is_null());
  ASSERT_TRUE(menu["player"].is_object());
  EXPECT_NEAR(menu["player"]["pos"][2].get<double>(), 80.0, 0.5);
  auto play = Snapshot(r, 1);
  EXPECT_EQ(play["gameState"], "InGame");
  EXPECT_EQ(play["numCoins"], 0);
  EXPECT_EQ(play["bonusMultiplier"], 1.0);
}

TEST(GameStart, EachStartCountsOneLaunch) {
  RunnerProcess p;
  for (int launch = 1; launch <= 2; ++launch) {
    auto r = p.Run({"--headless", "--save", "save.db"}, "frames 2\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Snapshot(r, 0)["prefs"]["launch_count"], launch);
  }
}

TEST(GameStart, StartingTwiceStartsPlayOnce) {
  RunnerProcess p;
  auto r = p.Run({"--headless", "--save", "save.db", "--record", "run.jsonl"},
                 "frames 5\ntap StartButton\ntap StartButton\nframes 2\ntap StartButton\nframes 2\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Taps once the start control is hidden answer with error lines; the snapshot comes last.
  EXPECT_EQ(Snapshot(r, r.OutLines().size() - 1)["gameState"], "InGame");
  // One level start reported: analytics holds exactly one "level_started".
  std::string analytics = RunnerProcess::Read(p / "state/aisle-runner/analytics.jsonl");
  size_t starts = 0;
  for (size_t at = analytics.find("level_started"); at != std::string::npos; at = analytics.find("level_started", at + 1))
    ++starts;
  EXPECT_EQ(starts, 1u);
  auto replay = p.Run({"--headless", "--replay", "run.jsonl"});
  EXPECT_EQ(replay.exitCode, 0) << replay.err << replay.out;
}
