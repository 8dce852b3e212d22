/*
 * Runs the game as a separate program and judges it from outside, by its exit code, its two output
 * streams and the files it leaves. Each test prepares its saves, scripts and records in the folder
 * of its own RunnerProcess, then starts the program there with arguments and, where needed,
 * commands on standard input. Snapshots come back as one JSON object per line of standard output.
 * A save prepared through KeyValueStore has to be closed before the program starts, because a save
 * held elsewhere is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage/KeyValueStore.h"
#include "tests/app/RunnerProcess.h"

using engine::KeyValueStore;

TEST(HeadlessRunnerApp, AnswersFramesTenThenStateWithFrameTen) {
  RunnerProcess p;
  auto r = p.Run({"--headless"}, "frames 10\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // `frames 10` advances the game without an answer, so two commands give one line.
  ASSERT_EQ(r.OutLines().size(), 1u) << r.out;
  auto snapshot = nlohmann::json::parse(r.OutLines()[0]);
  EXPECT_EQ(snapshot["frame"], 10);
  EXPECT_EQ(snapshot["seed"], 1);
  EXPECT_TRUE(snapshot["hash"].is_string());
  EXPECT_TRUE(snapshot["save"].is_object());
  EXPECT_TRUE(std::filesystem::exists(p.DefaultSave())) << "the save is not where the data folder says";
}

TEST(HeadlessRunnerApp, TheSnapshotListsWhatTheSaveHolds) {
  RunnerProcess p;
  // The store is a temporary that closes at the end of this statement, which frees the save for
  // the runner.
  KeyValueStore::Open(p / "mine.db").SetInt("coin", 25);
  auto r = p.Run({"--headless", "--save", "mine.db", "--seed", "9", "--screen", "720x1280"}, "state\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto snapshot = nlohmann::json::parse(r.OutLines().at(0));
  EXPECT_EQ(snapshot["save"]["coin"], 25);
  EXPECT_EQ(snapshot["seed"], 9);
  EXPECT_FALSE(std::filesystem::exists(p.DefaultSave()));
}

TEST(HeadlessRunnerApp, ARecordedSessionReplaysToIdenticalSnapshots) {
  RunnerProcess p;
  RunnerProcess::Write(p / "session.txt",
                       "frames 5\npress 500 700\nframes 3\ndrag 600 800\nkey Escape\nstate\n"
                       "release\nwait 0.5\nstate\nbogus line\nframes 1\nstate\n");
  auto live = p.Run({"--headless", "--seed", "77", "--script", "session.txt", "--record", "session.rec"});
  ASSERT_EQ(live.exitCode, 0) << live.err;
  std::vector<std::string> snapshots;
  // The three `state` commands answer with snapshots, while `bogus line` answers with an "error"
  // object and does not end the run. A replay prints the snapshots alone, so the error is dropped
  // before the two are compared.
  for (const std::string& line : live.OutLines())
    if (!nlohmann::json::parse(line).contains("error")) snapshots.push_back(line);
  ASSERT_EQ(snapshots.size(), 3u) << live.out;

  // The live run had no --save and so used the default one. With that file gone, finding it again
  // after the replay can only mean the replay made it.
  std::filesystem::remove(p.DefaultSave());
  // Seed 77 and the script are not passed again: the record alone has to supply them.
  auto replay = p.Run({"--headless", "--replay", "session.rec"});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.OutLines(), snapshots);
  EXPECT_FALSE(std::filesystem::exists(p.DefaultSave())) << "a replay touched the save";
}

TEST(HeadlessRunnerApp, AReplayWhoseRecordWasChangedFails) {
  RunnerProcess p;
  // The two frames after `state` make the run 5 frames long, so frame 4, where the snapshot is
  // moved below, is still within it.
  auto live = p.Run({"--headless", "--record", "session.rec"}, "frames 3\nstate\nframes 2\n");
  ASSERT_EQ(live.exitCode, 0) << live.err;
  // The snapshot moved one frame later than it was taken: its hash no longer matches there.
  std::string record = RunnerProcess::Read(p / "session.rec");
  // The 9 characters replaced are `"frame":3`; the search also includes `,"state"` so that it
  // finds the snapshot's entry and not another one at frame 3. If the record's layout changes,
  // find gives npos and replace throws.
  record.replace(record.find("\"frame\":3,\"state\""), 9, "\"frame\":4");
  RunnerProcess::Write(p / "session.rec", record);
  auto replay = p.Run({"--headless", "--replay", "session.rec"});
  EXPECT_EQ(replay.exitCode, 1);
  EXPECT_NE(replay.out.find("replay diverged by frame 4"), std::string::npos) << replay.out;
}

// A start that cannot go on: one line on standard error, no answer, a non-zero exit, and the
// save exactly as it was.
TEST(HeadlessRunnerApp, BadCommandLinesStopWithOneLineAndLeaveTheSaveAlone) {
  RunnerProcess p;
  KeyValueStore::Open(p / "save.db").SetString("player_name", "Ada");
  const std::string saveBytes = RunnerProcess::Read(p / "save.db");
  std::filesystem::create_directory(p / "folder");
  RunnerProcess::Write(p / "bad.rec", "{\"record\":\"aisle-runner\"}\n");
  RunnerProcess::Write(p / "script.txt", "state\n");

  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--headless", "--bogus"}, "--bogus"},
      {{"--headless", "extra"}, "extra"},
      {{"--headless", "--seed", "-1"}, "--seed"},
      {{"--headless", "--seed", "many"}, "--seed: 'many' is not a whole number"},
      {{"--headless", "--screen", "1080"}, "--screen: '1080' is not a screen size"},
      {{"--headless", "--screen", "0x100"}, "--screen: '0x100' is not a screen size"},
      {{"--headless", "--save"}, "--save"},
      {{"--headless", "--save", ""}, "--save needs a value"},
      {{"--headless", "--assets", "no-such-folder"}, "--assets: no assets folder at no-such-folder"},
      {{"--headless", "--script", "no-such-script.txt"}, "cannot read script no-such-script.txt"},
      {{"--headless", "--script", "folder"}, "script folder is a folder"},
      {{"--headless", "--record", "folder"}, "cannot write record folder"},
      {{"--headless", "--replay", "no-such.rec"}, "cannot read record no-such.rec"},
      {{"--headless", "--replay", "bad.rec"}, "bad.rec:1: not a session record line"},
      {{"--headless", "--replay", "bad.rec", "--script", "script.txt"}, "excludes"},
      {{"--script", "script.txt"}, "--script needs --headless or --screenshot"},
      {{}, "run it with --headless"},  // no window: none was built, or there is no display
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Cases without a --save of their own are pointed at the prepared save, so the byte comparison
    // below means something for them. The empty case thus runs as `--save save.db`.
    if (std::find(args.begin(), args.end(), "--save") == args.end()) args.insert(args.begin(), {"--save", "save.db"});
    auto r = p.Run(args, "state\n");
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.exitCode, 2) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
    ASSERT_EQ(r.ErrLines().size(), 1u) << shown << r.err;
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(r.err.rfind("aisle-runner: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << r.err;
    EXPECT_TRUE(RunnerProcess::Read(p / "save.db") == saveBytes) << shown << ": the save changed";
  }
  EXPECT_FALSE(std::filesystem::exists(p.DefaultSave()));
}

TEST(HeadlessRunnerApp, ADatabaseOfAnotherProgramIsNeitherUsedNorMoved) {
  RunnerProcess p;
  {
    KeyValueStore store = KeyValueStore::Open(p / "other.db");
    store.SetInt("coin", 1);
  }
  // Stamp another program's id on it, as a foreign database would carry.
  std::string bytes = RunnerProcess::Read(p / "other.db");
  // Four bytes replace four, so the file keeps its length and differs only in the id.
  bytes.replace(68, 4, "XXXX");
  RunnerProcess::Write(p / "other.db", bytes);
  auto r = p.Run({"--headless", "--save", "other.db"}, "state\n");
  // The command line is valid and the save is what gets refused, hence 1 and not the 2 of a bad
  // command line.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_NE(r.err.find("another program"), std::string::npos) << r.err;
  EXPECT_TRUE(RunnerProcess::Read(p / "other.db") == bytes);
  EXPECT_FALSE(std::filesystem::exists(p / "other.db.damaged-1"));
}

TEST(HeadlessRunnerApp, HelpAndVersion) {
  RunnerProcess p;
  auto help = p.Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--save", "--assets", "--seed", "--screen", "--script", "--record", "--replay",
                             "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  auto version = p.Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("aisle-runner ", 0), 0u) << version.out;
}
