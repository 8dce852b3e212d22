#pragma once

#include <csignal>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/automation/Command.h"
#include "platform/automation/GameHost.h"
#include "platform/automation/SessionRecord.h"
#include "platform/automation/SnapshotBuilder.h"

namespace engine {

struct RunnerSettings {
  uint64_t seed = 1;
  Vector2 screen{1080, 2340};
  float frameTime = 1.0f / 60.0f;  // the fixed clock: every run with the same input is identical
};

// Drives a game host with the automation protocol: reads commands, feeds the pointer and keys
// into the world's input between frames, runs frames on the fixed clock, and writes one line of
// JSON per answer to `out`, flushed at once so a bot can talk to it line by line. It can record
// the session's input timeline and replay one to the same state, frame by frame.
class HeadlessRunner {
 public:
  static constexpr float WALK_ARRIVAL_DISTANCE = 0.3f;
  // The longest a tap before the first frame waits for the scene to be ready.
  static constexpr uint64_t READY_WAIT_FRAMES = 60;

  HeadlessRunner(GameHost& host, std::ostream& out, RunnerSettings settings);

  // Writes the input timeline of this session to `record`, starting with a header that holds
  // the key-value store as the session found it (and the economy table it runs on, if any).
  void RecordTo(std::ostream& record, std::vector<StoredEntry> initialSave, std::map<std::string, double> economy = {});
  // Runs command lines until `quit`, the end of the input, a line too long to be a command, or
  // a stop request.
  void Run(std::istream& commands);
  // Every frame loop (frames, wait, walk, a replay) and the reading of commands end early once
  // `*flag` is non-zero: a signal handler's flag, so an interrupted run still ends cleanly.
  void StopWhen(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
  bool stopped() const { return stop_ && *stop_ != 0; }
  // Whether writing the record failed somewhere (a full disk); the record is then incomplete.
  bool recordFailed() const { return recordFailed_; }
  // Whether the input ended on a line too long to be a command.
  bool inputTooLong() const { return inputTooLong_; }
  // Runs one command line; false once it was `quit`.
  bool Execute(std::string_view line, int lineNumber);
  // Plays a recorded session, printing a snapshot wherever the recording printed one. Returns
  // false when the state hash differs from the record's somewhere (an error line says where).
  bool Replay(const SessionRecord& record);
  // Ends the session: the record gets its last line.
  void Finish();

  // Runs one frame of the game.
  void Step();
  SnapshotBuilder& snapshot() { return snapshot_; }
  uint64_t frame() const;

 private:
  void RunCommand(const Command& command, int lineNumber);
  void Walk(const Command& command, int lineNumber);
  HostAnswer Apply(const TimelineEntry& entry);
  void Note(TimelineEntry entry);
  // A state or end entry for now: the frame and the state hash.
  TimelineEntry Marker(TimelineEntry::Kind kind) const;
  void PrintState();
  void Answer(const std::string& line);
  void Error(int lineNumber, std::string_view what);
  // Where the pointer lands: input beyond the screen is held at its edge.
  Vector3 OnScreen(Vector3 at) const;

  GameHost& host_;
  std::ostream& out_;
  RunnerSettings settings_;
  SnapshotBuilder snapshot_;
  std::ostream* record_ = nullptr;
  bool finished_ = false;
  bool recordFailed_ = false;
  bool inputTooLong_ = false;
  const volatile std::sig_atomic_t* stop_ = nullptr;
};

}  // namespace engine
