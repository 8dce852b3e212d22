#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/RunnerProcess.h"

// The bonus run played through the runner's protocol as a bot plays it: the guide followed, out
// through the back door to the start line with empty hands, the path run under slide steering,
// the finish, and the next start of the game on the same save.
namespace {

using nlohmann::json;

// Into play and through the first level's guide: the first crate carried to the first shelf,
// payment taken at the desk and its coins picked up, the second food shelf bought; then to the
// start line.
const char* TO_THE_START = R"(frames 5
tap StartButton
frames 3
walk -7.4 79.5
wait 3
walk -4.3 77.6
wait 6
walk -7.4 79.5
wait 3
walk -4.3 77.6
wait 6
walk -7.4 79.5
wait 3
walk -4.3 77.6
wait 6
walk -0.5 80 10
walk -4.45 94.2 15
wait 40
walk -4.6 92.2 5
walk -4.2 91.6 5
walk -4.9 91.6 5
walk -4.6 92.6 5
walk -0.5 82 10
walk -2.2 81.8 8
wait 3
walk -0.5 104 20
walk -6.8 106 10
state
walk -6.8 110 10
frames 3
state
)";

// The first path of a fresh install with seed 1 is template 1. Its lanes, as (x, z) in the world:
// round the traps and the crates, to just before the finish; the run crosses the finish line on
// its own from there.
const char* RUN_OF_PATH_1 = R"(walk -6.80 154.00 8
walk -8.50 159.00 8
walk -6.80 164.00 8
walk -5.80 168.00 8
walk -7.80 174.00 8
state
walk -5.10 210.00 8
walk -6.80 270.00 8
walk -5.80 273.50 8
walk -8.50 286.00 8
state
walk -7.80 290.00 8
frames 60
state
wait 2
state
)";

std::vector<json> States(const RunnerProcess::Result& r) {
  std::vector<json> states;
  for (const std::string& line : r.OutLines()) {
    json j = json::parse(line);
    if (j.contains("frame") && j.contains("gameState")) states.push_back(j);
  }
  return states;
}

int Stock(const json& state) {
  int n = 0;
  for (const auto& s : state["storages"])
    if (s["isActivated"]) n += s["count"].get<int>();
  return n;
}

TEST(BonusRun, AScriptedRunnerFinishesThePathAndComesHomeAtLevelTwo) {
  RunnerProcess p;
  auto r = p.Run({"--headless", "--save", "save.db", "--seed", "1"}, std::string(TO_THE_START) + RUN_OF_PATH_1);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 6u) << r.out;

  // In the store, empty-handed, before the line: the wall shuts the path; the label shows level 1.
  const json& before = s[0];
  EXPECT_EQ(before["player"]["hand"].size(), 0u);
  EXPECT_FALSE(before["isParkourActive"]);
  EXPECT_TRUE(before["parkour"]["runnerInvisibleWall"]);
  EXPECT_EQ(before["parkour"]["levelText"], "RUN: 1");
  ASSERT_EQ(before["parkour"]["next"]["name"], "1") << "the lanes below are those of path 1";
  EXPECT_NE(before["parkour"]["past"]["name"], "1");
  const int stockBefore = Stock(before);

  // Over the line: the run is on.
  const json& started = s[1];
  EXPECT_TRUE(started["isParkourActive"]);
  EXPECT_EQ(started["player"]["movementType"], "Slide");
  EXPECT_TRUE(started["player"]["isInNextParkour"]);
  EXPECT_FALSE(started["parkour"]["runnerInvisibleWall"]);
  EXPECT_FALSE(started["parkour"]["products"].empty());
  EXPECT_GT(started["player"]["velocity"][2].get<double>(), 10.0);

  // Past the store's jump line, the store and its people wait at the far end.
  const json& running = s[2];
  EXPECT_TRUE(running["isWorldTeleported"]);
  EXPECT_NEAR(running["worldPos"][2].get<double>(), 226.3, 0.01);
  EXPECT_TRUE(running["parkour"]["past"].is_null());
  const std::vector<std::string> runMusic = running["music"];
  EXPECT_EQ(runMusic, std::vector<std::string>{"RunnerMusic"});

  // Nearly there, with the basket of the run.
  const int basket = static_cast<int>(s[3]["player"]["basket"].size());
  EXPECT_GT(basket, 0) << "the lanes pass over products";
  EXPECT_TRUE(s[3]["isParkourActive"]);

  // Through the finish: level 2, everything home, the basket in the storages.
  const json& home = s[4];
  EXPECT_EQ(home["level"], 2);
  EXPECT_FALSE(home["isParkourActive"]);
  EXPECT_FALSE(home["isWorldTeleported"]);
  EXPECT_EQ(home["worldPos"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(home["player"]["movementType"], "Drag");
  EXPECT_LT(home["player"]["pos"][2].get<double>(), 110.0);
  EXPECT_EQ(home["parkour"]["levelText"], "RUN: 2");
  EXPECT_TRUE(home["parkour"]["runnerInvisibleWall"]);
  EXPECT_EQ(home["parkour"]["past"]["name"], "1");
  EXPECT_TRUE(home["parkour"]["next"].is_object());
  EXPECT_EQ(home["cameraState"], "Arcade");
  // The last platform may still add a product or two after the look at the basket.
  const json& settled = s[5];
  EXPECT_GE(Stock(settled), stockBefore + basket);
  EXPECT_LE(Stock(settled), stockBefore + basket + 3);
  EXPECT_TRUE(settled["player"]["basket"].empty());

  // The next start of the game: level 2, the refilled stock, a path ready.
  auto again = p.Run({"--headless", "--save", "save.db"}, "frames 5\nstate\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const json restarted = json::parse(again.OutLines().at(0));
  EXPECT_EQ(restarted["level"], 2);
  EXPECT_EQ(Stock(restarted), Stock(settled));
  EXPECT_EQ(restarted["parkour"]["levelText"], "RUN: 2");
}

}  // namespace
