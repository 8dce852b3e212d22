// Feeds any script to the headless runner on a small world, recording the session: every
// answer is one line of JSON, the record reads back, and replaying it reaches the same state.
// The world folds every input it sees (pointer, keys, taps, teleports, ends of level) into its
// state hash, so a record that carries anything other than what was played shows as a
// divergence.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/Command.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/LineReader.h"
#include "platform/automation/SessionRecord.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "CommandFuzz.cpp:%d: the session broke its promise\n", line);
  std::abort();
}

// A player that walks where the finger leans from the joystick's anchor, a button called
// "Button", and an end-level screen that takes any result.
class FuzzHost : public GameHost {
 public:
  explicit FuzzHost(uint64_t seed) : world_(seed) {
    player_ = world_.CreateObject("Player");
    player_->SetTag("Player");
    world_.AddStateHasher([this](std::vector<uint8_t>& bytes) {
      const auto* b = reinterpret_cast<const uint8_t*>(&digest_);
      bytes.insert(bytes.end(), b, b + sizeof digest_);
    });
  }

  World& world() override { return world_; }
  void Frame(float deltaTime) override {
    world_.Frame(deltaTime);
    const InputState& in = world_.input();
    Mix(in.pointerDown * 1 + in.pointerHeld * 2 + in.pointerUp * 4);
    Mix(in.pointerPosition.x);
    Mix(in.pointerPosition.y);
    // The same keys arrive in the same order in both runs, so the set's order is the same too.
    for (const std::string& key : in.keysDown) MixText(key);
    if (in.pointerHeld) {
      Vector3 p = player_->transform().position();
      p.x += (in.pointerPosition.x - Anchor().x) * 0.05f * deltaTime;
      p.z += (in.pointerPosition.y - Anchor().y) * 0.05f * deltaTime;
      player_->transform().SetPosition(p);
    }
  }
  void AddSnapshotFields(SnapshotBuilder&) override {}
  HostAnswer Tap(std::string_view name) override {
    if (name != "Button") return {"no button on an object named " + std::string(name)};
    MixText(name);
    return {};
  }
  HostAnswer Teleport(Vector3 position) override {
    player_->transform().SetPosition(position);
    return {};
  }
  SteeringStep Steer(float x, float z) override {
    const Vector3 p = player_->transform().position();
    const float dx = x - p.x, dz = z - p.z;
    SteeringStep step;
    step.distance = std::sqrt(dx * dx + dz * dz);
    step.press = Anchor();
    const float lean = step.distance > 0.0f ? 100.0f / step.distance : 0.0f;
    step.pointer = {Anchor().x + dx * lean, Anchor().y + dz * lean};
    return step;
  }
  HostAnswer EndLevel(bool isWin, int coins, float multiplier) override {
    Mix(isWin);
    Mix(coins);
    Mix(multiplier);
    return {};
  }

 private:
  Vector2 Anchor() const { return {world_.input().screenSize.x * 0.5f, world_.input().screenSize.y * 0.25f}; }
  template <class T>
  void Mix(T value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char b : bytes) digest_ = (digest_ ^ b) * 1099511628211ull;
  }
  void MixText(std::string_view text) {
    for (char c : text) Mix(c);
    Mix('\0');
  }

  World world_;
  GameObject* player_;
  uint64_t digest_ = 14695981039346656037ull;
};

// Frames the script asks for at most, so the slow inputs are left out rather than run.
constexpr double MAX_FRAMES = 400;

double FramesAsked(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  double frames = 0;
  while (ReadLine(in, line, Command::MAX_LINE_LENGTH) == LineRead::Line) {
    const ParsedLine parsed = CommandParser::Parse(line);
    Require(!(parsed.command && !parsed.error.empty()));
    if (!parsed.command) continue;
    const Command& c = *parsed.command;
    if (c.kind == CommandKind::Frames) frames += static_cast<double>(c.frames);
    if (c.kind == CommandKind::Wait || c.kind == CommandKind::Walk) frames += c.seconds * 60.0 + 1;
    frames += HeadlessRunner::READY_WAIT_FRAMES / 4.0;  // taps before the first frame, walks' steps
  }
  return frames;
}

SessionRecord ReadOwnRecord(const std::string& text) {
  std::istringstream in(text);
  try {
    return SessionRecord::Read(in, "fuzzed.jsonl");
  } catch (const RecordError& e) {
    std::fprintf(stderr, "the session's own record cannot be read: %s\n", e.what());
    std::abort();
  }
}

void CheckAnswers(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) Require(nlohmann::json::accept(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (FramesAsked(script) > MAX_FRAMES) return 0;

  const RunnerSettings settings;
  FuzzHost played(settings.seed);
  std::ostringstream answers, recordText;
  HeadlessRunner runner(played, answers, settings);
  runner.RecordTo(recordText, {});
  std::istringstream commands(script);
  runner.Run(commands);
  CheckAnswers(answers.str());
  Require(!runner.recordFailed());

  const SessionRecord record = ReadOwnRecord(recordText.str());
  FuzzHost replayed(record.seed);
  std::ostringstream replayAnswers;
  HeadlessRunner replayer(replayed, replayAnswers, {record.seed, record.screen, record.frameTime});
  if (!replayer.Replay(record)) {
    std::fprintf(stderr, "%s", replayAnswers.str().c_str());
    std::abort();
  }
  Require(replayed.world().StateHash() == played.world().StateHash());
  return 0;
}
