/*
 * Drives HeadlessRunner with short scripts against a SceneHost and checks both the JSON lines it
 * answers and the state of the world afterwards. Input commands such as press, drag and key take
 * effect at the next frame, so the scripts follow them with frames; teleport and tap act at once.
 * The later tests record a session, read it back as a SessionRecord and replay it on a new host,
 * where the state hashes must agree. The last test feeds damaged records to the reader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/SceneHost.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace {

// A player steered like the game's floating joystick: the press anchors, the finger's offset
// from the anchor is the heading. It draws a random number every frame, so a replay that
// got the seed or the frame order wrong shows in the hash.
struct JoystickWalker : Component {
  static constexpr float SPEED = 5.0f;
  Vector2 anchor{};
  // Starts at +z, so a press without a drag already moves the player in a known direction.
  Vector2 heading{0, 1};
  int jumps = 0;
  void Update() override {
    World& world = GetWorld();
    const InputState& in = world.input();
    // The value is thrown away; the draw itself advances the generator. It comes before the input
    // checks so that each frame draws once, whatever the pointer does.
    world.random().Value();
    if (in.pointerDown) anchor = in.pointerPosition;
    if (in.pointerHeld) {
      Vector2 d = in.pointerPosition - anchor;
      // On the frame of the press the offset is zero and has no direction, so the earlier heading
      // is kept. A drag from (540,500) to (640,500) gives the offset (100,0) and the heading
      // (1,0).
      if (d.SqrMagnitude() > 0) heading = d.Normalized();
      // At sixty frames a second one step is 5/60, about 0.083 units.
      float step = SPEED * world.time().deltaTime;
      transform().Translate({heading.x * step, 0, heading.y * step});
    }
    if (in.GetKeyDown("Space")) transform().Translate({0, 1, 0});
  }
};

// One host, its output and a runner on top of them. The runner is built from host and out, and
// members are initialised in the order of declaration, so it must stay below both.
struct Session {
  SceneHost host;
  std::ostringstream out;
  HeadlessRunner runner;
  explicit Session(uint64_t seed = 1, bool withPlayer = true, RunnerSettings settings = {})
      : host(seed), runner(host, out, WithSeed(settings, seed)) {
    if (!withPlayer) return;
    GameObject* player = host.world().CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<JoystickWalker>();
  }
  // Puts the seed given to the host into the runner's settings too, so that the two cannot
  // disagree.
  static RunnerSettings WithSeed(RunnerSettings s, uint64_t seed) {
    s.seed = seed;
    return s;
  }
  // Returns the answers since the session began, not just those of this script, because out is
  // never cleared between calls.
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::istringstream in(script);
    runner.Run(in);
    return Answers();
  }
  std::vector<nlohmann::json> Answers() const {
    std::vector<nlohmann::json> lines;
    std::istringstream text(out.str());
    // parse throws on a line that is not JSON, so stray text in the output fails the test that
    // reads it.
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Needs a session created with a player; the result of the search is dereferenced unchecked.
  Vector3 PlayerPosition() { return host.world().FindWithTag("Player")->transform().position(); }
};

}  // namespace

TEST(HeadlessRunner, FramesThenStateAnswersASnapshotOfThatFrame) {
  Session s(7, false);
  auto answers = s.Run("frames 10\nstate\n");
  // Only state answers here; frames runs silently when it succeeds.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["frame"], 10);
  EXPECT_NEAR(answers[0]["time"].get<double>(), 10.0 / 60.0, 1e-6);
  EXPECT_EQ(answers[0]["seed"], 7);
  EXPECT_EQ(answers[0]["hash"], HashText(s.host.world().StateHash()));
  EXPECT_EQ(answers[0]["hash"].get<std::string>().size(), 16u);
  EXPECT_EQ(answers[0]["objects"], 0);
}

TEST(HeadlessRunner, WaitRunsFramesUntilThatMuchGameTimePassed) {
  Session s(1, false);
  // One second is 60 frames. wait 0 adds none, and 0.01 seconds is shorter than a frame of about
  // 0.0167 but still takes a whole one, which makes 61.
  auto answers = s.Run("wait 1\nstate\nwait 0\nwait 0.01\nstate\n");
  EXPECT_EQ(answers[0]["frame"], 60);
  EXPECT_EQ(answers[1]["frame"], 61);
}

TEST(HeadlessRunner, BadLinesAnswerAnErrorNamingTheLineAndTheSessionGoesOn) {
  Session s(1, false);
  auto answers = s.Run("# a script\n\nframes 2\njump 3\nframes x\ntap Start\nstate\nquit\nframes 5\nstate\n");
  // Three errors and one snapshot; the state after quit must not add a fifth answer.
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0]["error"].get<std::string>().rfind("line 4: unknown command 'jump'", 0), 0u) << answers[0];
  EXPECT_EQ(answers[1]["error"].get<std::string>().rfind("line 5: frames needs", 0), 0u) << answers[1];
  EXPECT_EQ(answers[2]["error"], "line 6: tap: there is no active object named 'Start'");
  EXPECT_EQ(answers[3]["frame"], 2) << "commands after quit ran";
}

TEST(HeadlessRunner, CommandsThatNeedAPlayerSayThereIsNone) {
  Session s(1, false);
  auto answers = s.Run("teleport 1 2 3\nwalk 1 1\n");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0]["error"].get<std::string>().find("line 1: teleport: there is no player"), std::string::npos);
  EXPECT_NE(answers[1]["error"].get<std::string>().find("line 2: walk: there is no player"), std::string::npos);
}

TEST(HeadlessRunner, PointerAndKeysReachTheGameAtTheNextFrame) {
  Session s;
  s.Run("press 540 500\nframes 1\n");  // held, not dragged yet: the old heading, +z
  EXPECT_NEAR(s.PlayerPosition().z, 5.0f / 60.0f, 1e-5);
  // The finger is now 100 to the right of where it was pressed, so this frame's step goes along
  // +x.
  s.Run("drag 640 500\nframes 1\n");
  EXPECT_NEAR(s.PlayerPosition().x, 5.0f / 60.0f, 1e-5);
  // Release and key are both waiting when the frame starts: the jump adds 1 to y while x stays
  // where the drag left it.
  s.Run("release\nkey Space\nframes 1\n");
  EXPECT_NEAR(s.PlayerPosition().y, 1.0f, 1e-5);
  EXPECT_NEAR(s.PlayerPosition().x, 5.0f / 60.0f, 1e-5) << "moved after the release";
}

TEST(HeadlessRunner, TapPressesTheFirstActiveButtonOnAnObjectOfThatName) {
  Session s(1, false);
  World& world = s.host.world();
  std::vector<std::string> pressed;
  // Each button goes on its own object of the same name, so only creation order and state tell
  // them apart. The listener copies id but refers to pressed, which outlives the script run.
  auto addButton = [&](const char* id, bool active, bool interactable) {
    GameObject* o = world.CreateObject("StartButton");
    Button* b = o->AddComponent<Button>();
    b->SetInteractable(interactable);
    b->onClick.AddListener([&pressed, id] { pressed.push_back(id); });
    o->SetActive(active);
  };
  // The two that cannot be pressed come first, so a tap that took the first match by name alone
  // would press nothing or the wrong one. "second" shows that the search stops at one button.
  addButton("hidden", false, true);
  addButton("locked", true, false);
  addButton("first", true, true);
  addButton("second", true, true);
  world.CreateObject("Logo");
  auto answers = s.Run("tap StartButton\ntap Logo\ntap Nothing\n");
  EXPECT_EQ(pressed, std::vector<std::string>{"first"});
  // The successful tap gives no answer, so the two errors are the whole output.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["error"], "line 2: tap: no active object named 'Logo' has a button that can be pressed");
  EXPECT_EQ(answers[1]["error"], "line 3: tap: there is no active object named 'Nothing'");
}

TEST(HeadlessRunner, TeleportMovesThePlayerAtOnce) {
  Session s;
  // No frame runs between the two commands, so the new position has to be there without an update.
  auto answers = s.Run("teleport 3 0.5 -2\nstate\n");
  EXPECT_EQ(s.PlayerPosition(), (Vector3{3, 0.5f, -2}));
  EXPECT_EQ(answers[0]["hash"], HashText(s.host.world().StateHash()));
}

TEST(HeadlessRunner, WalkSteersThePlayerToThePointLikeAFinger) {
  Session s;
  // The extra frames show that the player stays put: with the finger still down, five more steps
  // would carry it about 0.42 units further.
  auto answers = s.Run("walk 3 -4\nframes 5\n");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["walk"], "arrived");
  EXPECT_LE(answers[0]["distance"].get<float>(), HeadlessRunner::WALK_ARRIVAL_DISTANCE);
  // Five units at five units a second, arriving within the last 0.3 of them.
  EXPECT_NEAR(answers[0]["time"].get<double>(), 0.97, 0.05);
  Vector3 p = s.PlayerPosition();
  EXPECT_NEAR(std::hypot(p.x - 3, p.z + 4), 0.3, 0.1);
  EXPECT_FALSE(s.host.world().inputQueue().IsHeld()) << "the finger stayed down";
}

TEST(HeadlessRunner, WalkGivesUpAtItsTimeOut) {
  Session s;
  // With its walker disabled the player never moves, so the walk can only end by time-out: 0.5
  // seconds are 30 frames, and the distance remains the square root of 10² + 10², about 14.14.
  s.host.world().FindWithTag("Player")->GetComponent<JoystickWalker>()->SetEnabled(false);
  auto answers = s.Run("walk 10 10 0.5\n");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["walk"], "timeout");
  EXPECT_EQ(answers[0]["frame"], 30);
  EXPECT_NEAR(answers[0]["distance"].get<double>(), std::sqrt(200.0), 1e-4);
}

namespace {

// Mixes pointer, key, teleport, walk and wait so that a replay has to get each kind right. The
// first state falls on frame 3 + 2 + 4 = 9, the number the divergence test expects; changing the
// frames before it changes that test.
const char* RECORDED_SESSION =
    "frames 3\n"
    "press 500 600\n"
    "frames 2\n"
    "drag 560 640\n"
    "frames 4\n"
    "state\n"
    "drag 400 580\n"
    "key Space\n"
    "frames 1\n"
    "release\n"
    "teleport 1 0 1\n"
    "state\n"
    "walk -2 3\n"
    "wait 0.25\n"
    "state\n";

// Keeps the raw text of each line, so that live and replayed snapshots are compared character by
// character and not as parsed JSON.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(HeadlessRunner, ARecordedSessionReplaysToTheSameSnapshots) {
  Session live(42);
  std::stringstream record;
  // RecordTo comes before the script so that the record covers the session from its first frame.
  // The pair is a saved value, read back from the header below.
  live.runner.RecordTo(record, {{"coin", 10}});
  live.Run(RECORDED_SESSION);
  // A replay prints the snapshots; the walk's answer is not one.
  std::vector<std::string> snapshots;
  for (const std::string& line : Lines(live.out.str()))
    if (!nlohmann::json::parse(line).contains("walk")) snapshots.push_back(line);
  ASSERT_EQ(snapshots.size(), 3u) << live.out.str();

  SessionRecord parsed = SessionRecord::Read(record, "test record");
  EXPECT_EQ(parsed.seed, 42u);
  ASSERT_EQ(parsed.save.size(), 1u);
  EXPECT_EQ(std::get<int>(parsed.save[0].value), 10);
  EXPECT_EQ(parsed.entries.back().kind, TimelineEntry::Kind::End);

  // The replaying host must start from the recorded seed, or the walker's draws would change the
  // hash.
  Session replay(parsed.seed);
  EXPECT_TRUE(replay.runner.Replay(parsed));
  EXPECT_EQ(Lines(replay.out.str()), snapshots);
  EXPECT_EQ(replay.host.world().StateHash(), live.host.world().StateHash());
  EXPECT_EQ(replay.runner.frame(), live.runner.frame());
}

TEST(HeadlessRunner, AReplayThatDivergesSaysByWhichFrame) {
  Session live(1);
  std::stringstream record;
  live.runner.RecordTo(record, {});
  live.Run(RECORDED_SESSION);
  SessionRecord parsed = SessionRecord::Read(record, "test record");

  Session replay(2);  // another seed: the random draws differ from the first frame on
  EXPECT_FALSE(replay.runner.Replay(parsed));
  auto answers = replay.Answers();
  // The snapshot of frame 9 is printed first and the error follows it, hence index 1. The two
  // later snapshots differ as well but bring no further error: three snapshots and one error make
  // four.
  ASSERT_EQ(answers.size(), 4u) << replay.out.str();  // the error, then every snapshot still
  EXPECT_EQ(answers[1]["error"].get<std::string>().rfind("replay diverged by frame 9: the state hash is ", 0), 0u)
      << answers[1];
}

TEST(SessionRecord, ABadLineIsNamedWithItsNumber) {
  struct Case {
    std::string text;
    std::string says;
  };
  // A valid header without its line break, so that a case can add entries below it or reopen the
  // object.
  const std::string header =
      R"({"record":"aisle-runner","version":1,"seed":1,"screen":[1080,2340],"frameTime":0.016666668,"save":{}})";
  const Case cases[] = {
      {"", "rec: empty"},
      {"not json\n", "rec:1: not a session record line (it is not JSON)"},
      {R"({"record":"other"})", "rec:1: not a session record line (expected a record header)"},
      {header + "\n{\"frame\":1,\"press\":[1]}\n", "rec:2: not a session record line (expected a list of numbers)"},
      {header + "\n{\"frame\":1,\"fly\":true}\n", "rec:2: not a session record line (expected an entry"},
      {header + "\n{\"press\":[1,2]}\n", "rec:2: not a session record line (key 'frame' not found)"},
      {header + "\n{\"frame\":5,\"release\":true}\n{\"frame\":4,\"release\":true}\n", "rec:3: not a session record"},
      {header + "\n{\"frame\":5,\"state\":\"12\"}\n", "rec:2: not a session record line (expected a state hash"},
      {header.substr(0, header.size() - 1) + R"(,"economy":{"startingCrateStock":"3"}})",
       "rec:1: not a session record line (expected economy figures that are numbers)"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      SessionRecord::Read(in, "rec");
      // Reached only when Read accepts the damaged text, which is itself the failure.
      ADD_FAILURE() << c.text;
    } catch (const RecordError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
    }
  }
}
