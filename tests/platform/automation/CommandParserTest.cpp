/*
 * Checks how CommandParser::Parse turns one line of script text into a ParsedLine, which ends in
 * one of three ways: a command, an error text, or neither for a line with nothing to do. Each test
 * walks a table of lines through the static call, with no world or runner behind it. The offending
 * line is printed with a failed expectation, as one loop covers many inputs.
 */
#include <gtest/gtest.h>

#include "platform/automation/Command.h"

using namespace engine;

TEST(CommandParser, ReadsEveryCommandOfTheProtocol) {
  struct Case {
    const char* line;
    CommandKind kind;
    double x, y, z, seconds;
    uint64_t frames;
    const char* name;
  };
  // The zeros and empty names count, since each field is compared: a command must leave what it
  // does not use at its default. "walk 4 -2" puts its second number in z, keeps y at 0 and takes
  // the default time-out; a third number, 3.5, replaces that time-out.
  const Case cases[] = {
      {"frames 10", CommandKind::Frames, 0, 0, 0, 0, 10, ""},
      {"  frames   0  ", CommandKind::Frames, 0, 0, 0, 0, 0, ""},
      {"wait 1.5", CommandKind::Wait, 0, 0, 0, 1.5, 0, ""},
      {"press 540 300", CommandKind::Press, 540, 300, 0, 0, 0, ""},
      {"drag -10.5 2e3", CommandKind::Drag, -10.5, 2000, 0, 0, 0, ""},
      {"release", CommandKind::Release, 0, 0, 0, 0, 0, ""},
      {"key Escape", CommandKind::Key, 0, 0, 0, 0, 0, "Escape"},
      {"tap Start Button   # the menu", CommandKind::Tap, 0, 0, 0, 0, 0, "Start Button"},
      {"teleport 1 0.5 -3", CommandKind::Teleport, 1, 0.5, -3, 0, 0, ""},
      {"walk 4 -2", CommandKind::Walk, 4, 0, -2, Command::DEFAULT_WALK_TIMEOUT, 0, ""},
      {"walk 4 -2 3.5", CommandKind::Walk, 4, 0, -2, 3.5, 0, ""},
      {"state\r", CommandKind::State, 0, 0, 0, 0, 0, ""},
      {"quit # done", CommandKind::Quit, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    ParsedLine parsed = CommandParser::Parse(c.line);
    // The command is dereferenced next, so a line that fails to parse has to end the test here;
    // the cases after it are then not run.
    ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
    const Command& cmd = *parsed.command;
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.x, c.x) << c.line;
    EXPECT_EQ(cmd.y, c.y) << c.line;
    EXPECT_EQ(cmd.z, c.z) << c.line;
    EXPECT_EQ(cmd.seconds, c.seconds) << c.line;
    EXPECT_EQ(cmd.frames, c.frames) << c.line;
    EXPECT_EQ(cmd.name, c.name) << c.line;
  }
}

TEST(CommandParser, BlankLinesAndCommentsAreNothing) {
  // The last entry stands for a blank line whose carriage return is still attached, which must
  // count as white space.
  for (const char* line : {"", "   ", "# a comment", "   # indented comment", "\t\r"}) {
    ParsedLine parsed = CommandParser::Parse(line);
    EXPECT_FALSE(parsed.command) << line;
    EXPECT_TRUE(parsed.error.empty()) << line;
  }
}

TEST(CommandParser, LinesThatAreNotCommandsSayWhy) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Command names are case-sensitive, so "Frames" is unknown. The limits differ by command: wait
  // refuses only negative seconds, while walk refuses a time-out of 0 too.
  const Case cases[] = {
      {"jump", "unknown command 'jump'"},
      {"Frames 10", "unknown command 'Frames'"},
      {"frames", "frames needs one whole number"},
      {"frames -1", "frames needs one whole number"},
      {"frames 2.5", "frames needs one whole number"},
      {"frames 10 20", "frames needs one whole number"},
      {"wait", "wait needs S"},
      {"wait -1", "not negative"},
      {"wait nan", "'nan' is not a finite number"},
      {"press 10", "press needs X Y"},
      {"press 10 abc", "'abc' is not a finite number"},
      {"drag 1 inf", "'inf' is not a finite number"},
      {"teleport 1 2", "teleport needs X Y Z"},
      {"walk 1", "walk needs X Z [TIMEOUT]"},
      {"walk 1 2 3 4", "walk needs X Z [TIMEOUT]"},
      {"walk 1 2 0", "time-out of more than 0"},
      {"key", "key needs one key name"},
      {"key Left Shift", "key needs one key name"},
      {"tap", "tap needs the name"},
      {"tap   # nothing", "tap needs the name"},
      {"state now", "state takes no arguments"},
      {"release 1 2", "release takes no arguments"},
  };
  for (const Case& c : cases) {
    ParsedLine parsed = CommandParser::Parse(c.line);
    EXPECT_FALSE(parsed.command) << c.line;
    // A substring is enough, so the message may say more than the table does.
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.line << " -> " << parsed.error;
  }
}
