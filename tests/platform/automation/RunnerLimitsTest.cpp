/*
 * Pushes oversized numbers, endless lines, broken output and stop requests at the parser, the
 * runner and the record reader. Some input is refused with an error, some is held to a limit, as
 * pointer positions are at the screen's edge, and some ends the session. Where input is altered,
 * the tests also read the record back and replay it, because the game and the record must hold the
 * same numbers.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/LineReader.h"
#include "platform/automation/SceneHost.h"
#include "platform/core/World.h"

using namespace engine;

// What the runner refuses or holds back so that no input, script or record can make it run for
// ever, fill the memory, or poison the record and the game with numbers out of range.
namespace {

// Remembers where the pointer was seen, frame by frame.
struct PointerWatcher : Component {
  std::vector<Vector2> seen;
  void Update() override {
    const InputState& in = GetWorld().input();
    // Frames without a finger down leave no entry, so an index counts held frames and not frames
    // of the session.
    if (in.pointerHeld) seen.push_back(in.pointerPosition);
  }
};

// Host, output and runner in one, declared in the order in which the runner needs them. Run
// returns everything answered since the object was made.
struct Runner {
  SceneHost host{1};
  std::ostringstream out;
  HeadlessRunner runner{host, out, {}};
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::istringstream in(script);
    runner.Run(in);
    std::vector<nlohmann::json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

// A stream that takes nothing, as /dev/full does.
class RefusingBuffer : public std::streambuf {
 protected:
  // Reporting end of file here and zero characters written below makes an ostream on this buffer
  // go into its failed state at the first write.
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace

TEST(CommandParser, CommandsThatWouldRunForEverOrOverflowTheGameAreRefused) {
  struct Case {
    const char* line;
    const char* says;  // empty: accepted
  };
  // The limits are inclusive: 216000 frames pass and 216001 do not. 1e39 is finite as a double but
  // beyond the largest float, about 3.4028e38, so it is refused while 3.4e38 passes.
  const Case cases[] = {
      {"frames 216000", ""},
      {"frames 216001", "frames runs at most 216000 frames"},
      {"frames 1000000000", "frames runs at most 216000 frames"},
      {"frames 99999999999999999999999", "frames needs one whole number"},
      {"wait 3600", ""},
      {"wait 3600.5", "wait runs at most 3600 seconds"},
      {"wait 1e30", "wait runs at most 3600 seconds"},
      {"walk 1 2 600", ""},
      {"walk 1 2 1e30", "walk takes a time-out of at most 600 seconds"},
      {"press 3.4e38 5", ""},
      {"press 1e39 5", "'1e39' is not a finite number within the game's range"},
      {"drag 5 -1e300", "'-1e300' is not a finite number within the game's range"},
      {"teleport 0 1e39 0", "'1e39' is not a finite number"},
      // Names go into the record as JSON text: bytes that are not UTF-8 would replay as others.
      {"key \xc3\xa9", ""},
      {"key Esc\xff", "key: the key name is not UTF-8 text"},
      {"tap Start\xc3", "tap: the object name is not UTF-8 text"},
      {"tap \xed\xa0\x80", "not UTF-8"},      // a surrogate
      {"tap \xc0\xaf", "not UTF-8"},          // an overlong '/'
  };
  for (const Case& c : cases) {
    ParsedLine parsed = CommandParser::Parse(c.line);
    // Looks at the first character because comparing the pointers would not compare the texts.
    if (*c.says == '\0') {
      EXPECT_TRUE(parsed.error.empty()) << c.line << ": " << parsed.error;
    } else {
      EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.line << ": " << parsed.error;
    }
  }
}

TEST(HeadlessRunner, PointerInputBeyondTheScreenIsHeldAtItsEdgeInTheGameAndTheRecord) {
  Runner r;
  auto* watcher = r.host.world().CreateObject("Watcher")->AddComponent<PointerWatcher>();
  std::stringstream record;
  r.runner.RecordTo(record, {});
  // On a screen of 1080 by 2340 the drag to (1e30,-1e30) becomes (1080,0), and the one to
  // (-5,99999) becomes (0,2340).
  r.Run("press 540 600\nframes 1\ndrag 1e30 -1e30\nframes 1\ndrag -5 99999\nframes 1\n");
  ASSERT_EQ(watcher->seen.size(), 3u);
  EXPECT_EQ(watcher->seen[1].x, 1080.0f);
  EXPECT_EQ(watcher->seen[1].y, 0.0f);
  EXPECT_EQ(watcher->seen[2].x, 0.0f);
  EXPECT_EQ(watcher->seen[2].y, 2340.0f);
  // The record holds the numbers the game saw, and replays.
  SessionRecord parsed = SessionRecord::Read(record, "rec");
  // Entry 0 is the press and entry 1 the first drag; running frames adds no entry between them.
  EXPECT_EQ(parsed.entries[1].at.x, 1080.0f);
  Runner again;
  // The replay gets the same watcher object, so that both sessions start from the same world.
  again.host.world().CreateObject("Watcher")->AddComponent<PointerWatcher>();
  EXPECT_TRUE(again.runner.Replay(parsed)) << again.out.str();
}

// A walk from a teleport to the edge of float range: the steering has no direction there.
TEST(HeadlessRunner, AWalkWhoseSteeringHasNoDirectionStillPressesOnTheScreenAndReplays) {
  Runner r;
  // The player has no component that moves it, so the walk lasts until its time-out and presses on
  // the way.
  r.host.world().CreateObject("Player")->SetTag(SceneHost::PLAYER_TAG);
  auto* watcher = r.host.world().CreateObject("Watcher")->AddComponent<PointerWatcher>();
  std::stringstream record;
  r.runner.RecordTo(record, {});
  // The two points lie 6e38 apart on each axis, which overflows a float to infinity, and an
  // infinite offset cannot be normalised to a direction.
  r.Run("teleport 3e38 0 3e38\nwalk -3e38 -3e38 0.1\n");
  ASSERT_FALSE(watcher->seen.empty());
  // Comparisons with NaN are false, so this range check also catches a position that is not a
  // number.
  for (Vector2 p : watcher->seen) EXPECT_TRUE(p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 2340) << p.x << " " << p.y;
  SessionRecord parsed = SessionRecord::Read(record, "rec");
  Runner again;
  again.host.world().CreateObject("Player")->SetTag(SceneHost::PLAYER_TAG);
  again.host.world().CreateObject("Watcher")->AddComponent<PointerWatcher>();
  EXPECT_TRUE(again.runner.Replay(parsed)) << again.out.str();
}

TEST(HeadlessRunner, ALineLongerThanTheCapEndsTheSessionWithAClearErrorAndStoresNoMore) {
  Runner r;
  // The long line is 409600 characters, a hundred times the cap. The state after it must not be
  // answered, as the session ends at that line, but the two frames before it have run.
  std::string script = "frames 2\n" + std::string(Command::MAX_LINE_LENGTH * 100, 'x');  // no line break
  auto answers = r.Run(script + "\nstate\n");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["error"].get<std::string>().rfind("line 2: longer than 4096 characters", 0), 0u) << answers[0];
  EXPECT_TRUE(r.runner.inputTooLong());
  EXPECT_EQ(r.runner.frame(), 2u);
  // A line of exactly the cap is still a line.
  std::istringstream in(std::string(Command::MAX_LINE_LENGTH, ' ') + "\n");
  std::string line;
  // The line break is not counted: 4096 spaces and a newline still make a complete line.
  EXPECT_EQ(ReadLine(in, line, Command::MAX_LINE_LENGTH), LineRead::Line);
  EXPECT_EQ(line.size(), Command::MAX_LINE_LENGTH);
}

TEST(HeadlessRunner, ARecordThatCannotBeWrittenIsToldOnceAndTheSessionGoesOn) {
  Runner r;
  RefusingBuffer refusing;
  std::ostream full(&refusing);
  r.runner.RecordTo(full, {});
  // Press and release each have something to record, yet only one error may appear. The frames and
  // the snapshot after it show that the session itself carries on.
  auto answers = r.Run("press 1 1\nrelease\nframes 3\nstate\n");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0]["error"].get<std::string>().find("the record cannot be written"), std::string::npos);
  EXPECT_EQ(answers[1]["frame"], 3);
  EXPECT_TRUE(r.runner.recordFailed());
}

TEST(HeadlessRunner, AStopRequestEndsFramesWaitsAndTheReadingOfCommands) {
  Runner r;
  // The runner is given the address, so a later store is seen without another call. volatile
  // sig_atomic_t is the type a signal handler may write to.
  volatile std::sig_atomic_t stop = 0;
  r.runner.StopWhen(&stop);
  r.Run("frames 5\n");
  EXPECT_EQ(r.runner.frame(), 5u);
  // Set before the second script starts, so neither frames nor wait may advance the counter beyond
  // 5.
  stop = 15;
  r.Run("frames 100\nwait 10\nstate\n");
  EXPECT_EQ(r.runner.frame(), 5u);
  EXPECT_TRUE(r.runner.stopped());
}

TEST(SessionRecord, HeaderValuesOutOfRangeAreRefusedBeforeAnythingRuns) {
  // Pastes its arguments in as raw JSON text, so that a case can hold numbers a typed header could
  // not carry.
  auto header = [](const std::string& seed, const std::string& screen, const std::string& frameTime,
                   const std::string& save = "{}") {
    return R"({"record":"aisle-runner","version":1,"seed":)" + seed + R"(,"screen":)" + screen +
           R"(,"frameTime":)" + frameTime + R"(,"save":)" + save + "}\n";
  };
  struct Case {
    std::string text;
    const char* says;
  };
  // 18446744073709551615 fits an unsigned 64-bit integer but lies above 2^63-1, and 9000000000 is
  // too big for a 32-bit int. A frame time of 1e39 fails as a number before its range is
  // considered, so its message differs from that for 1e15. Version 1.5 must not be cut down to 1.
  const Case cases[] = {
      {header("1", "[1080,2340]", "10"), "a frame time from 0.001 to 0.1 seconds"},
      {header("1", "[1080,2340]", "1e15"), "a frame time from 0.001 to 0.1 seconds"},
      {header("1", "[1080,2340]", "0.00001"), "a frame time from 0.001 to 0.1 seconds"},
      {header("1", "[1080,2340]", "1e39"), "a finite number within the game's range"},
      {header("-1", "[1080,2340]", "0.0166"), "a seed from 0 to 2^63-1"},
      {header("18446744073709551615", "[1080,2340]", "0.0166"), "a seed from 0 to 2^63-1"},
      {header("1", "[0,2340]", "0.0166"), "screen sides from 1 to 16384"},
      {header("1", "[1080,1e9]", "0.0166"), "screen sides from 1 to 16384"},
      {header("1", "[1080,2340]", "0.0166", R"({"coin":9000000000})"), "saved values that are whole numbers"},
      {header("1", "[1080,2340]", "0.0166", R"({"coin":true})"), "saved values that are whole numbers"},
      {header("1", "[1080,2340]", "0.0166") + R"({"frame":99999999999,"release":true})", "a frame from 0 to 2160000"},
      {header("1", "[1080,2340]", "0.0166") + R"({"frame":1,"press":[1e39,1]})", "a finite number within"},
      {R"({"record":"aisle-runner","version":1e300})", "a record of version 1"},
      {R"({"record":"aisle-runner","version":1.5})", "a record of version 1"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      SessionRecord::Read(in, "rec");
      ADD_FAILURE() << c.text;
    } catch (const RecordError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}
