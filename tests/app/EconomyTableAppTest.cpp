#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/KeyValueStore.h"
#include "tests/app/RunnerProcess.h"

// The economy table on the command line: the default file is the game as it is, a table's
// figures survive a record and its replay, and a table the game cannot use stops the start.
namespace {

const std::string DEFAULT_TABLE = std::string(AR_TEST_ASSETS) + "/Economy/Default.json";

// A save made from the JSON object of `jsonFile` (an empty name: a new save).
void WriteSave(const std::filesystem::path& file, const std::string& jsonFile) {
  engine::KeyValueStore save = engine::KeyValueStore::Open(file);
  if (jsonFile.empty()) return;
  const nlohmann::json values = nlohmann::json::parse(RunnerProcess::Read(jsonFile));
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it.value().is_number_integer())
      save.SetInt(it.key(), it.value().get<int>());
    else
      save.SetString(it.key(), it.value().get<std::string>());
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

// Both committed sessions, a new player's first minutes and a minute of the full store with its
// customers and cashier, play to the same snapshots and state hashes on the default table.
TEST(EconomyTableApp, TheDefaultTablePlaysExactlyAsTheBuiltInNumbers) {
  const std::pair<std::string, std::string> sessions[] = {
      {std::string(AR_TEST_ASSETS) + "/Scripts/demo.txt", ""},
      {std::string(AR_TEST_DATA) + "/golden/full-store-minute.txt",
       std::string(AR_TEST_DATA) + "/golden/full-store-minute.save.json"},
  };
  for (const auto& [script, saveJson] : sessions) {
    SCOPED_TRACE(script);
    RunnerProcess p;
    WriteSave(p / "builtin.db", saveJson);
    WriteSave(p / "table.db", saveJson);
    auto builtIn = p.Run({"--headless", "--save", "builtin.db", "--script", script, "--record", "builtin.jsonl"});
    auto table = p.Run({"--headless", "--save", "table.db", "--script", script, "--record", "table.jsonl", "--economy",
                        DEFAULT_TABLE});
    ASSERT_EQ(builtIn.exitCode, 0) << builtIn.err;
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.err, builtIn.err);
    ASSERT_NE(builtIn.out.find("\"hash\""), std::string::npos);
    EXPECT_EQ(table.out, builtIn.out);
    // The timelines match hash for hash; only the header tells the table was there.
    auto a = Lines(RunnerProcess::Read(p / "builtin.jsonl"));
    auto b = Lines(RunnerProcess::Read(p / "table.jsonl"));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(std::vector<std::string>(a.begin() + 1, a.end()), std::vector<std::string>(b.begin() + 1, b.end()));
    EXPECT_FALSE(nlohmann::json::parse(a[0]).contains("economy"));
    EXPECT_EQ(nlohmann::json::parse(b[0])["economy"]["customers.basePause"], 9);
  }
}

TEST(EconomyTableApp, ARecordKeepsItsTableAndReplaysOnIt) {
  RunnerProcess p;
  RunnerProcess::Write(p / "cheap.json", R"({"startingCrateStock": 3, "products": {"Food": {"price": 2}}})");
  RunnerProcess::Write(p / "play.txt", "frames 2\ntap StartButton\nwait 2\nstate\nwalk -7.4 79.5\nwait 3\nstate\n");
  auto made = p.Run({"--headless", "--save", "s.db", "--script", "play.txt", "--record", "r.jsonl", "--economy", "cheap.json"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(made.out.find("\"storageType\":\"Food\",\"isActivated\":true,\"count\":"), std::string::npos);

  // The table file may change or go: the record holds what was played.
  std::filesystem::remove(p / "cheap.json");
  auto replay = p.Run({"--headless", "--replay", "r.jsonl"});
  EXPECT_EQ(replay.exitCode, 0) << replay.err << replay.out;
  EXPECT_EQ(replay.out.find("\"error\""), std::string::npos) << replay.out;

  // Without its table the same timeline reaches other states: the table is part of the session.
  auto lines = Lines(RunnerProcess::Read(p / "r.jsonl"));
  nlohmann::json header = nlohmann::json::parse(lines.at(0));
  EXPECT_EQ(header["economy"], nlohmann::json::parse(R"({"products.Food.price": 2, "startingCrateStock": 3})"));
  auto rewrite = [&](const nlohmann::json& head) {
    std::string text = head.dump() + "\n";
    for (size_t i = 1; i < lines.size(); ++i) text += lines[i] + "\n";
    RunnerProcess::Write(p / "edited.jsonl", text);
  };
  header.erase("economy");
  rewrite(header);
  EXPECT_EQ(p.Run({"--headless", "--replay", "edited.jsonl"}).exitCode, 1);

  header["economy"] = {{"startingCrateStock", 99}};
  rewrite(header);
  auto damaged = p.Run({"--headless", "--replay", "edited.jsonl"});
  EXPECT_EQ(damaged.exitCode, 2);
  EXPECT_EQ(damaged.err,
            "aisle-runner: record edited.jsonl: economy: startingCrateStock: 99 is out of range (0 to 30)\n");

  auto both = p.Run({"--headless", "--replay", "r.jsonl", "--economy", DEFAULT_TABLE});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_NE(both.err.find("--replay excludes --economy"), std::string::npos) << both.err;
}

TEST(EconomyTableApp, ATableTheGameCannotUseStopsTheStartWithOneLineNamingTheKey) {
  struct Case {
    const char* text;  // null: no file at all
    std::string says;
  };
  const Case cases[] = {
      {nullptr, "aisle-runner: --economy: cannot read t.json: No such file or directory"},
      {R"({"customers": {"minPause": 4,}})", "aisle-runner: --economy: t.json: invalid JSON: parse error at line 1, column 30"},
      {R"({"regions": {"Meat": {"price": -120}}})", "aisle-runner: --economy: t.json: regions.Meat.price: -120 is out of range (0 to 1000000)"},
      {R"({"customers": {"minPause": 0}})", "aisle-runner: --economy: t.json: customers.minPause: 0 is out of range (2 to 600)"},
      {R"({"upgrades": {"UpgradeChargeSpeed": {"reqBaseGold": 12.5}}})",
       "aisle-runner: --economy: t.json: upgrades.UpgradeChargeSpeed.reqBaseGold: 12.5 is not a whole number"},
      {R"({"cashier": {"price": 300}})", "aisle-runner: --economy: t.json: cashier.price: not a key of the economy table"},
      {R"({"products": {"Food": {"price": "6"}}})", R"(aisle-runner: --economy: t.json: products.Food.price: "6" is not a number)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    RunnerProcess p;
    if (c.text) RunnerProcess::Write(p / "t.json", c.text);
    for (bool headless : {true, false}) {
      std::vector<std::string> args = {"--economy", "t.json"};
      if (headless) args.insert(args.begin(), "--headless");
      auto r = p.Run(args, "state\n");
      EXPECT_EQ(r.exitCode, 2);
      ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
      EXPECT_EQ(r.ErrLines()[0].rfind(c.says, 0), 0u) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(std::filesystem::exists(p.DefaultSave()));
    }
  }
}
