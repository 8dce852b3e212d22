#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class CommandKind { Frames, Wait, Press, Drag, Release, Key, Tap, Teleport, Walk, EndLevel, State, Quit };

// One command of the automation protocol, parsed from its line.
struct Command {
  static constexpr double DEFAULT_WALK_TIMEOUT = 20.0;
  // The most one command may run, so a mistyped number cannot run for ever: an hour of game
  // time at the headless clock's 60 frames a second.
  static constexpr uint64_t MAX_FRAMES = 216000;
  static constexpr double MAX_WAIT = 3600.0;
  static constexpr double MAX_WALK_TIMEOUT = 600.0;
  // Longer lines are not commands: the reader stops storing them there.
  static constexpr size_t MAX_LINE_LENGTH = 4096;

  CommandKind kind = CommandKind::State;
  uint64_t frames = 0;        // frames
  double x = 0, y = 0, z = 0; // press, drag (x, y); teleport (x, y, z); walk (x, z)
  double seconds = 0;         // wait; walk's time-out
  std::string name;           // key; tap (the rest of the line, so names may hold spaces); endlevel: win or lose
  int coins = 0;              // endlevel: the coins collected in the level (x holds its multiplier)
};

// A line of the protocol read: a command, nothing (blank or comment), or why it is not one.
struct ParsedLine {
  std::optional<Command> command;
  std::string error;
};

// Reads the lines of the automation protocol. `#` starts a comment that runs to the end of the
// line; words are separated by blanks; numbers are decimal and must be finite, and coordinates
// must fit the game's single-precision floats.
class CommandParser {
 public:
  static ParsedLine Parse(std::string_view line);
};

}  // namespace engine
