/*
 * Checks that level starts and finishes become named events with typed values and the game time,
 * and that the sinks keep them. A test gives the world's Analytics service a sink first, then
 * reports levels and runs frames between the calls to move the game time. The memory sink is read
 * back directly, while the file sink writes into a temporary folder and its lines are parsed again
 * as JSON.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/analytics/MemoryAnalyticsSink.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Gives a test a folder with a unique name and removes it with everything in it when the test's
// scope ends, so no run sees files of another.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string
    // rather than a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "ar-analytics-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

// A line that is not valid JSON throws and fails the calling test; a file that cannot be opened
// gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace

TEST(Analytics, LevelEventsCarryTheirValuesAndTheGameTime) {
  World world;
  auto sink = std::make_shared<MemoryAnalyticsSink>();
  world.GetService<Analytics>().SetSink(sink);
  world.GetService<Analytics>().LevelStarted("3");
  // 30 frames of 1/60 s put the finish events at 0.5 s of game time.
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  world.GetService<Analytics>().LevelFinished(true, 1.0f, "3");
  world.GetService<Analytics>().LevelFinished(false, 0.0f, "4");

  const auto& events = sink->events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, Analytics::LEVEL_STARTED);
  // std::get throws when the value holds another type, so these checks cover the stored type as
  // well as the value.
  EXPECT_EQ(std::get<std::string>(*events[0].Find("level")), "3");
  EXPECT_EQ(events[0].gameTime, 0.0);
  EXPECT_EQ(events[1].name, Analytics::LEVEL_FINISHED);
  EXPECT_EQ(std::get<bool>(*events[1].Find("completed")), true);
  EXPECT_EQ(std::get<double>(*events[1].Find("score")), 1.0);
  EXPECT_EQ(std::get<std::string>(*events[1].Find("level")), "3");
  EXPECT_NEAR(events[1].gameTime, 0.5, 1e-6);
  EXPECT_EQ(std::get<bool>(*events[2].Find("completed")), false);
  EXPECT_EQ(events[2].Find("extra"), nullptr);
}

TEST(JsonLinesAnalyticsSink, AppendsOneJsonObjectPerLineAcrossSessions) {
  TempFolder dir;
  const auto file = dir.path / "state/aisle-runner/analytics.jsonl";
  for (int session = 0; session < 2; ++session) {
    // Each session has a world and a sink of its own on the same path. Two events in each of two
    // sessions must give four lines, so the second sink may not cut the file short.
    World world;
    world.GetService<Analytics>().SetSink(std::make_shared<JsonLinesAnalyticsSink>(file));
    world.GetService<Analytics>().LevelStarted(std::to_string(session + 1));
    world.Frame(0.25f);
    world.GetService<Analytics>().LevelFinished(session == 0, session == 0 ? 1.0f : 0.0f, std::to_string(session + 1));
  }
  std::vector<nlohmann::json> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "level_started");
  EXPECT_EQ(lines[0]["level"], "1");
  EXPECT_EQ(lines[1]["event"], "level_finished");
  EXPECT_EQ(lines[1]["completed"], true);
  EXPECT_EQ(lines[1]["score"], 1.0);
  // 0.25 has an exact binary form, so it can be compared without a tolerance.
  EXPECT_EQ(lines[1]["time"], 0.25);
  EXPECT_EQ(lines[3]["completed"], false);
  EXPECT_EQ(lines[3]["level"], "2");
  EXPECT_TRUE(lines[3]["utc"].is_string());
}

TEST(JsonLinesAnalyticsSink, CreatesNoFileUntilTheFirstEvent) {
  TempFolder dir;
  const auto file = dir.path / "state/analytics.jsonl";
  { JsonLinesAnalyticsSink sink(file); }
  EXPECT_FALSE(std::filesystem::exists(dir.path / "state"));
}

TEST(JsonLinesAnalyticsSink, AFileThatCannotBeWrittenDropsEventsWithoutStoppingTheGame) {
  TempFolder dir;
  // A regular file stands where the folder should be, so the path cannot be opened whatever the
  // permissions are.
  std::ofstream(dir.path / "not-a-folder") << "x";
  JsonLinesAnalyticsSink sink(dir.path / "not-a-folder/analytics.jsonl");
  testing::internal::CaptureStderr();
  sink.Record({"level_started", {{"level", std::string("1")}}});
  sink.Record({"level_started", {{"level", std::string("2")}}});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write analytics"), std::string::npos);
  // The first and the last match are at the same place only if the message appears once, although
  // two events were dropped.
  EXPECT_EQ(err.find("cannot write analytics"), err.rfind("cannot write analytics")) << "said more than once";
}

TEST(JsonLinesAnalyticsSink, TheDefaultFileIsInTheStateFolder) {
  setenv("XDG_STATE_HOME", "/var/tmp/xdg-state", 1);
  EXPECT_EQ(JsonLinesAnalyticsSink::DefaultFile(), "/var/tmp/xdg-state/aisle-runner/analytics.jsonl");
}
