#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/KeyValueStore.h"
#include "tests/app/RunnerProcess.h"

namespace {

bool HasWindowBuild(const RunnerProcess& p) { return p.Run({"--version"}).out.find("window") != std::string::npos; }

}  // namespace

// Seeds are written by people in decimal: a leading zero is not octal, and anything but digits
// is refused by name.
TEST(CommandLine, SeedsAreDecimalOnly) {
  RunnerProcess p;
  auto ten = p.Run({"--headless", "--seed", "010"}, "state\n");
  ASSERT_EQ(ten.exitCode, 0) << ten.err;
  EXPECT_EQ(nlohmann::json::parse(ten.OutLines().at(0))["seed"], 10);
  auto largest = p.Run({"--headless", "--seed", "9223372036854775807"}, "state\n");
  ASSERT_EQ(largest.exitCode, 0) << largest.err;
  EXPECT_EQ(nlohmann::json::parse(largest.OutLines().at(0))["seed"], 9223372036854775807LL);

  for (const char* bad : {"0x10", "many", "-1", "+5", "1e3", " 7", "9223372036854775808", "3.0"}) {
    auto r = p.Run({"--headless", "--seed", bad}, "state\n");
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_EQ(r.out, "") << bad;
    ASSERT_EQ(r.ErrLines().size(), 1u) << bad << ": " << r.err;
    EXPECT_NE(r.err.find("--seed: '" + std::string(bad) + "' is not a whole number"), std::string::npos) << r.err;
  }
}

TEST(CommandLine, AnAssetsFolderWithoutTheGameDataIsRefused) {
  RunnerProcess p;
  std::filesystem::create_directories(p / "empty/Scenes");
  auto r = p.Run({"--headless", "--assets", "empty"}, "state\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_NE(r.err.find("--assets: empty holds no game data"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(p.DefaultSave()));
}

// A mistyped --save must never move or change someone's file; the game's own save in the data
// folder keeps the rule that a damaged copy is set aside.
TEST(CommandLine, ASaveNamedOnTheCommandLineThatIsNoDatabaseIsRefusedAndLeftAlone) {
  RunnerProcess p;
  const std::string letter = "Dear Ada,\nthe shop opens at nine.\n";
  RunnerProcess::Write(p / "letter.txt", letter);
  auto r = p.Run({"--headless", "--save", "letter.txt"}, "state\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_NE(r.err.find("letter.txt is not a save"), std::string::npos) << r.err;
  EXPECT_EQ(RunnerProcess::Read(p / "letter.txt"), letter);
  EXPECT_FALSE(std::filesystem::exists(p / "letter.txt.damaged-1"));
  EXPECT_FALSE(std::filesystem::exists(p / "letter.txt-wal"));

  // An empty file is nobody's data yet: it becomes the save.
  RunnerProcess::Write(p / "new.db", "");
  auto fresh = p.Run({"--headless", "--save", "new.db"}, "state\n");
  EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
}

TEST(CommandLine, TheDefaultSaveDamagedIsSetAsideAndTheGameGoesOn) {
  RunnerProcess p;
  std::filesystem::create_directories(p.DefaultSave().parent_path());
  RunnerProcess::Write(p.DefaultSave(), "not a database at all");
  auto r = p.Run({"--headless"}, "frames 1\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_NE(r.err.find("save.db.damaged-1"), std::string::npos) << r.err;
  EXPECT_EQ(RunnerProcess::Read(p.DefaultSave().string() + ".damaged-1"), "not a database at all");
  EXPECT_TRUE(engine::KeyValueStore::Open(p.DefaultSave()).notice().empty()) << "the new save is not sound";
}

// A bot's first line is usually a tap, before the scene exists: it waits for the store to be
// built, and a replay of the session does the same.
TEST(CommandLine, ATapBeforeTheFirstFrameRunsAfterIt) {
  RunnerProcess p;
  auto r = p.Run({"--headless", "--record", "run.jsonl"}, "tap StartButton\nframes 3\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.OutLines().size(), 1u) << r.out;
  auto s = nlohmann::json::parse(r.OutLines()[0]);
  EXPECT_EQ(s["gameState"], "InGame");
  auto replay = p.Run({"--headless", "--replay", "run.jsonl"});
  EXPECT_EQ(replay.exitCode, 0) << replay.err << replay.out;
}

// DISPLAY names a server that is not there: one line and exit 2, not a game running unseen.
TEST(CommandLine, ADisplayWithNoServerStopsTheStartWithOneLine) {
  RunnerProcess p;
  if (!HasWindowBuild(p)) GTEST_SKIP() << "a build without the window";
  // SDL's video start opens a D-Bus connection that libdbus keeps to the process's end.
  auto r = p.Run({}, "", "DISPLAY=:987 ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_EQ(r.err.rfind("aisle-runner: cannot open a window on DISPLAY :987", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("run it with --headless"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(p.DefaultSave())) << "a failed start wrote the save";
}

TEST(CommandLine, AScreenshotChecksItsFileFirstAndReportsScriptErrors) {
  RunnerProcess p;
  if (!HasWindowBuild(p)) GTEST_SKIP() << "a build without the renderer";
  const std::string env = "ASAN_OPTIONS=detect_leaks=0";
  // A script that would play for minutes: the unwritable file stops it at once.
  RunnerProcess::Write(p / "long.txt", "wait 100000\n");
  auto nowhere = p.Run({"--screenshot", "no-such-folder/shot.png", "--script", "long.txt"}, "", env);
  EXPECT_EQ(nowhere.exitCode, 2);
  ASSERT_EQ(nowhere.ErrLines().size(), 1u) << nowhere.err;
  EXPECT_NE(nowhere.err.find("cannot write the screenshot no-such-folder/shot.png"), std::string::npos) << nowhere.err;

  RunnerProcess::Write(p / "bad.txt", "frames 2\ntap NoSuchButton\nbogus\nframes 1\n");
  auto bad = p.Run({"--screenshot", "shot.png", "--script", "bad.txt", "--window", "90x195"}, "", env);
  EXPECT_EQ(bad.exitCode, 1);
  auto lines = bad.ErrLines();
  std::erase_if(lines, [](const std::string& l) { return l.rfind("aisle-runner: bad.txt: line ", 0) != 0; });
  ASSERT_EQ(lines.size(), 2u) << bad.err;
  EXPECT_NE(lines[0].find("line 2: tap"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("line 3:"), std::string::npos) << lines[1];
  EXPECT_TRUE(std::filesystem::exists(p / "shot.png")) << "the picture is still kept";
}
