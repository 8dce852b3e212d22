#include "platform/automation/HeadlessRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/automation/LineReader.h"
#include "platform/automation/detail/SnapshotNode.h"
#include "platform/core/World.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
using Kind = TimelineEntry::Kind;

TimelineEntry Entry(Kind kind, Vector3 at = {}, std::string name = {}) {
  TimelineEntry entry;
  entry.kind = kind;
  entry.at = at;
  entry.name = std::move(name);
  return entry;
}

}  // namespace

HostAnswer GameHost::EndLevel(bool /*isWin*/, int /*coins*/, float /*multiplier*/) {
  return {"this game has no end-level screen"};
}

bool GameHost::IsReady() { return world().time().frameCount > 0; }

TimelineEntry HeadlessRunner::Marker(TimelineEntry::Kind kind) const {
  TimelineEntry entry = Entry(kind);
  entry.frame = frame();
  entry.hash = host_.world().StateHash();
  return entry;
}

HeadlessRunner::HeadlessRunner(GameHost& host, std::ostream& out, RunnerSettings settings)
    : host_(host), out_(out), settings_(settings) {
  host_.world().inputQueue().SetScreen(settings_.screen, Rect{0, 0, settings_.screen.x, settings_.screen.y});
  // The fields every snapshot starts with; the game's own follow.
  snapshot_.Add([this](SnapshotWriter& out) {
    World& world = host_.world();
    out.Int("frame", static_cast<int64_t>(world.time().frameCount));
    out.Number("time", world.time().time);
    out.Int("seed", static_cast<int64_t>(settings_.seed));
    out.Text("hash", HashText(world.StateHash()));
  });
  host_.AddSnapshotFields(snapshot_);
}

uint64_t HeadlessRunner::frame() const { return host_.world().time().frameCount; }

void HeadlessRunner::Step() { host_.Frame(settings_.frameTime); }

void HeadlessRunner::RecordTo(std::ostream& record, std::vector<StoredEntry> initialSave,
                              std::map<std::string, double> economy) {
  record_ = &record;
  SessionRecord header;
  header.seed = settings_.seed;
  header.screen = settings_.screen;
  header.frameTime = settings_.frameTime;
  header.save = std::move(initialSave);
  header.economy = std::move(economy);
  *record_ << SessionRecord::HeaderLine(header) << '\n' << std::flush;
  if (!record_->good()) {
    recordFailed_ = true;
    Json line;
    line["error"] = "the record cannot be written (the disk may be full)";
    Answer(DumpLine(line));
  }
}

void HeadlessRunner::Run(std::istream& commands) {
  std::string line;
  int lineNumber = 0;
  while (!stopped()) {
    const LineRead read = ReadLine(commands, line, Command::MAX_LINE_LENGTH);
    if (read == LineRead::End) break;
    ++lineNumber;
    if (read == LineRead::TooLong) {
      // Nothing after it can be trusted to start at a line: the session ends here.
      inputTooLong_ = true;
      Error(lineNumber, "longer than " + std::to_string(Command::MAX_LINE_LENGTH) +
                            " characters; not a command, and the session ends here");
      break;
    }
    if (!Execute(line, lineNumber)) break;
  }
  Finish();
}

bool HeadlessRunner::Execute(std::string_view line, int lineNumber) {
  ParsedLine parsed = CommandParser::Parse(line);
  if (!parsed.error.empty()) {
    Error(lineNumber, parsed.error);
    return true;
  }
  if (!parsed.command) return true;
  if (parsed.command->kind == CommandKind::Quit) {
    Finish();
    return false;
  }
  RunCommand(*parsed.command, lineNumber);
  return true;
}

void HeadlessRunner::RunCommand(const Command& c, int lineNumber) {
  World& world = host_.world();
  auto point = [&](double x, double y, double z = 0) {
    return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  };
  // What a command does to the game is applied now and noted in the record, so a replay
  // applies it at the same point between the same two frames.
  auto act = [&](TimelineEntry entry, const char* verb) {
    entry.frame = frame();
    HostAnswer answer = Apply(entry);
    if (!answer.ok()) return Error(lineNumber, std::string(verb) + ": " + answer.error);
    Note(std::move(entry));
  };
  switch (c.kind) {
    case CommandKind::Frames:
      for (uint64_t i = 0; i < c.frames && !stopped(); ++i) Step();
      break;
    case CommandKind::Wait: {
      // Counted on the runner's clock, so a game that holds its time still (paused) cannot
      // keep the wait going for ever.
      const double until = world.time().time + c.seconds;
      for (double t = world.time().time; t + 1e-9 < until && !stopped(); t += settings_.frameTime) Step();
      break;
    }
    case CommandKind::Press:
      act(Entry(Kind::Press, OnScreen(point(c.x, c.y))), "press");
      break;
    case CommandKind::Drag:
      act(Entry(Kind::Drag, OnScreen(point(c.x, c.y))), "drag");
      break;
    case CommandKind::Release:
      act(Entry(Kind::Release), "release");
      break;
    case CommandKind::Key:
      act(Entry(Kind::Key, {}, c.name), "key");
      break;
    case CommandKind::Tap:
      // A bot's first line is usually a tap, sent before the scene is built: it waits for the
      // scene (a bounded wait, so a game that never gets ready still answers).
      if (frame() == 0)
        while (frame() < READY_WAIT_FRAMES && (frame() == 0 || !host_.IsReady())) Step();
      act(Entry(Kind::Tap, {}, c.name), "tap");
      break;
    case CommandKind::Teleport:
      act(Entry(Kind::Teleport, point(c.x, c.y, c.z)), "teleport");
      break;
    case CommandKind::Walk:
      Walk(c, lineNumber);
      break;
    case CommandKind::EndLevel: {
      TimelineEntry entry = Entry(Kind::EndLevel, point(0, c.x), c.name);
      entry.coins = c.coins;
      act(std::move(entry), "endlevel");
      break;
    }
    case CommandKind::State:
      PrintState();
      break;
    case CommandKind::Quit:
      break;
  }
}

void HeadlessRunner::Walk(const Command& c, int lineNumber) {
  World& world = host_.world();
  const double deadline = world.time().time + c.seconds;
  double clock = world.time().time;
  bool fingerDown = false;
  auto emit = [&](Kind kind, Vector2 at = {}) {
    TimelineEntry entry = Entry(kind, OnScreen({at.x, at.y, 0}));
    entry.frame = frame();
    Apply(entry);
    Note(std::move(entry));
  };
  for (;;) {
    SteeringStep step = host_.Steer(static_cast<float>(c.x), static_cast<float>(c.z));
    const bool arrived = step.error.empty() && step.distance <= WALK_ARRIVAL_DISTANCE;
    // The runner's clock, as for `wait`: a paused game still times out.
    const bool timedOut = clock + 1e-9 >= deadline || stopped();
    if (!step.error.empty() || arrived || timedOut) {
      if (fingerDown) emit(Kind::Release);
      if (!step.error.empty()) return Error(lineNumber, "walk: " + step.error);
      Json answer;
      answer["walk"] = arrived ? "arrived" : "timeout";
      answer["frame"] = frame();
      answer["time"] = world.time().time;
      answer["distance"] = step.distance;
      return Answer(DumpLine(answer));
    }
    if (!fingerDown) {
      // A finger already down is lifted first, so the joystick anchors where this walk presses.
      if (world.inputQueue().IsHeld()) emit(Kind::Release);
      emit(Kind::Press, step.press);
      fingerDown = true;
    } else {
      emit(Kind::Drag, step.pointer);
    }
    Step();
    clock += settings_.frameTime;
  }
}

HostAnswer HeadlessRunner::Apply(const TimelineEntry& entry) {
  InputQueue& input = host_.world().inputQueue();
  switch (entry.kind) {
    case Kind::Press: {
      const Vector3 at = OnScreen(entry.at);
      input.PointerPress({at.x, at.y});
      return {};
    }
    case Kind::Drag: {
      const Vector3 at = OnScreen(entry.at);
      input.PointerMove({at.x, at.y});
      return {};
    }
    case Kind::Release:
      input.PointerRelease();
      return {};
    case Kind::Key:
      input.KeyDown(entry.name);
      return {};
    case Kind::Tap:
      return host_.Tap(entry.name);
    case Kind::Teleport:
      return host_.Teleport(entry.at);
    case Kind::EndLevel:
      return host_.EndLevel(entry.name == "win", entry.coins, entry.at.y);
    case Kind::State:
    case Kind::End:
      return {};
  }
  return {};
}

Vector3 HeadlessRunner::OnScreen(Vector3 at) const {
  // A steering step toward a point beyond float range has no direction (NaN); it goes to the
  // screen's edge too, so the game and the record only ever see a position on the screen.
  auto hold = [](float v, float side) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, side); };
  return {hold(at.x, settings_.screen.x), hold(at.y, settings_.screen.y), at.z};
}

void HeadlessRunner::Note(TimelineEntry entry) {
  if (!record_ || recordFailed_) return;
  *record_ << SessionRecord::EntryLine(entry) << '\n' << std::flush;
  if (record_->good()) return;
  // Told once; the session goes on, and the program's exit says the record is incomplete.
  recordFailed_ = true;
  Json line;
  line["error"] = "the record cannot be written (the disk may be full); it ends before frame " + std::to_string(entry.frame);
  Answer(DumpLine(line));
}

void HeadlessRunner::PrintState() {
  Answer(snapshot_.Build());
  Note(Marker(Kind::State));
}

void HeadlessRunner::Finish() {
  if (finished_) return;
  finished_ = true;
  Note(Marker(Kind::End));
}

bool HeadlessRunner::Replay(const SessionRecord& record) {
  bool same = true;
  auto diverged = [&](const TimelineEntry& entry, const std::string& what) {
    if (!same) return;  // the first divergence is the one worth reading
    same = false;
    Json line;
    line["error"] = "replay diverged by frame " + std::to_string(entry.frame) + ": " + what;
    Answer(DumpLine(line));
  };
  auto checkHash = [&](const TimelineEntry& entry) {
    uint64_t now = host_.world().StateHash();
    if (now != entry.hash)
      diverged(entry, "the state hash is " + HashText(now) + " where the record has " + HashText(entry.hash));
  };
  for (const TimelineEntry& entry : record.entries) {
    while (frame() < entry.frame && !stopped()) Step();
    if (stopped()) break;
    switch (entry.kind) {
      case Kind::State:
        PrintState();
        checkHash(entry);
        break;
      case Kind::End:
        checkHash(entry);
        break;
      default: {
        HostAnswer answer = Apply(entry);
        if (!answer.ok()) diverged(entry, "the recorded " + SessionRecord::EntryLine(entry) + " failed: " + answer.error);
      }
    }
  }
  finished_ = true;
  return same;
}

void HeadlessRunner::Answer(const std::string& line) { out_ << line << '\n' << std::flush; }

void HeadlessRunner::Error(int lineNumber, std::string_view what) {
  Json line;
  line["error"] = "line " + std::to_string(lineNumber) + ": " + std::string(what);
  Answer(DumpLine(line));
}

}  // namespace engine
