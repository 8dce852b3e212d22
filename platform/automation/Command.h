#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class CommandKind { Frames, Wait, Press, Drag, Release, Key, Tap, Teleport, Walk, State, Quit };

// One command of the automation protocol, parsed from its line.
struct Command {
  static constexpr double DEFAULT_WALK_TIMEOUT = 20.0;

  CommandKind kind = CommandKind::State;
  uint64_t frames = 0;        // frames
  double x = 0, y = 0, z = 0; // press, drag (x, y); teleport (x, y, z); walk (x, z)
  double seconds = 0;         // wait; walk's time-out
  std::string name;           // key; tap (the rest of the line, so names may hold spaces)
};

// A line of the protocol read: a command, nothing (blank or comment), or why it is not one.
struct ParsedLine {
  std::optional<Command> command;
  std::string error;
};

// Reads the lines of the automation protocol. `#` starts a comment that runs to the end of the
// line; words are separated by blanks; numbers are decimal and must be finite.
class CommandParser {
 public:
  static ParsedLine Parse(std::string_view line);
};

}  // namespace engine
