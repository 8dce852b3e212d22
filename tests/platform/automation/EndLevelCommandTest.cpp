/*
 * Follows the endlevel command from its text, through the parser and HeadlessRunner, to the host's
 * EndLevel, and from the session record back into a replay. A coin count stays an int on that
 * whole path while the multiplier is a floating-point number. The last test uses a plain
 * SceneHost, which answers the command with an error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/Command.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/SceneHost.h"
#include "platform/automation/SessionRecord.h"

namespace engine {
namespace {

TEST(EndLevelCommand, ReadsTheOutcomeTheCoinsAndTheMultiplier) {
  ParsedLine won = CommandParser::Parse("endlevel win 120 1.5");
  ASSERT_TRUE(won.command) << won.error;
  EXPECT_EQ(won.command->kind, CommandKind::EndLevel);
  EXPECT_EQ(won.command->name, "win");
  EXPECT_EQ(won.command->coins, 120);
  // The multiplier travels in x of the command; the coins have their own integer field.
  EXPECT_DOUBLE_EQ(won.command->x, 1.5);
  ParsedLine lost = CommandParser::Parse("endlevel lose 0 1 # a lost run");
  ASSERT_TRUE(lost.command) << lost.error;
  EXPECT_EQ(lost.command->name, "lose");

  // Covers missing and surplus arguments, an outcome other than win or lose, coins that are
  // negative, fractional or too big for an int, and a multiplier that is negative or not a number.
  for (const char* bad : {"endlevel", "endlevel draw 1 1", "endlevel win 1", "endlevel win -5 1", "endlevel win 2.5 1",
                          "endlevel win 1 -1", "endlevel win 1 nan", "endlevel win 99999999999 1", "endlevel win 1 1 1"}) {
    ParsedLine parsed = CommandParser::Parse(bad);
    EXPECT_FALSE(parsed.command) << bad;
    // rfind with position 0 can only match at the start, so a result of 0 means the error begins
    // with the command's name.
    EXPECT_EQ(parsed.error.rfind("endlevel", 0), 0u) << bad << ": " << parsed.error;
  }
}

TEST(EndLevelCommand, IsRecordedAndReadBack) {
  TimelineEntry entry;
  entry.frame = 50;
  entry.kind = TimelineEntry::Kind::EndLevel;
  entry.name = "win";
  entry.coins = 120;
  // In a timeline entry the multiplier sits in at.y, not in x as in the command. 1.5 is exact in a
  // float, so the text below shows 1.5 with no stray digits.
  entry.at = {0, 1.5f, 0};
  const std::string line = SessionRecord::EntryLine(entry);
  EXPECT_EQ(line, R"({"frame":50,"endlevel":["win",120,1.5]})");

  SessionRecord record;
  std::stringstream text;
  // Read expects the header as the first line, so even a single entry needs one in front of it.
  text << SessionRecord::HeaderLine(record) << '\n' << line << '\n';
  SessionRecord read = SessionRecord::Read(text, "record");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].kind, TimelineEntry::Kind::EndLevel);
  EXPECT_EQ(read.entries[0].name, "win");
  EXPECT_EQ(read.entries[0].coins, 120);
  EXPECT_EQ(read.entries[0].at.y, 1.5f);

  for (const char* bad : {R"({"frame":1,"endlevel":["draw",1,1]})", R"({"frame":1,"endlevel":["win",-1,1]})",
                          R"({"frame":1,"endlevel":"win"})"}) {
    std::stringstream damaged;
    damaged << SessionRecord::HeaderLine(record) << '\n' << bad << '\n';
    EXPECT_ANY_THROW(SessionRecord::Read(damaged, "record")) << bad;
  }
}

// Coins past 2^24 do not fit a float exactly, and 2^31-1 rounds beyond int range.
TEST(EndLevelCommand, TheLargestCoinCountReachesTheGameAndTheRecordExactly) {
  // Takes the place of a game that has an end-level screen and keeps the coin counts in the order
  // they arrive.
  struct Host : SceneHost {
    using SceneHost::SceneHost;
    HostAnswer EndLevel(bool, int coins, float) override {
      seen.push_back(coins);
      return {};
    }
    std::vector<int> seen;
  };
  Host played(1);
  std::stringstream out, recorded;
  HeadlessRunner runner(played, out, {});
  runner.RecordTo(recorded, {});
  // Through a float, 2147483647 would become 2147483648, one more than an int holds, and 16777217
  // would become 16777216. Both counts would then differ in the comparison below.
  runner.Execute("endlevel win 2147483647 1", 1);
  runner.Execute("endlevel lose 16777217 1", 2);
  // Execute is called directly here instead of Run, so the session is finished by hand before its
  // record is read.
  runner.Finish();
  EXPECT_EQ(played.seen, (std::vector<int>{2147483647, 16777217})) << out.str();

  SessionRecord record = SessionRecord::Read(recorded, "record");
  // A fresh host starts with an empty list, so whatever it holds after the replay came from the
  // record alone.
  Host replayed(1);
  HeadlessRunner replayer(replayed, out, {});
  EXPECT_TRUE(replayer.Replay(record)) << out.str();
  EXPECT_EQ(replayed.seen, played.seen);
}

TEST(EndLevelCommand, AGameWithoutAnEndLevelScreenSaysSo) {
  SceneHost host(1);
  std::stringstream out;
  HeadlessRunner runner(host, out, {});
  runner.Execute("endlevel win 10 1", 1);
  EXPECT_NE(out.str().find("endlevel: this game has no end-level screen"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine
