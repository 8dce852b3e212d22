#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunnerProcess.h"

// `aisle-runner simulate`: a bot playing the real game on the headless runner, and the tables
// and plots of the economy it made.
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// economy.csv as rows of named figures.
std::vector<std::map<std::string, int>> Rows(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  std::istringstream header(line);
  for (std::string name; std::getline(header, name, ',');) names.push_back(name);
  std::vector<std::map<std::string, int>> rows;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::map<std::string, int> row;
    size_t i = 0;
    for (std::string cell; std::getline(cells, cell, ',') && i < names.size(); ++i) row[names[i]] = std::stoi(cell);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Simulate, BadCommandLinesStopBeforePlayWithOneLine) {
  RunnerProcess p;
  std::ofstream(p / "table.json") << "{}";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--for", "1m"}, "--out is required"},
      {{"--for", "30s", "--out", "o"}, "--for: '30s' is not a game time"},
      {{"--for", "1d", "--out", "o"}, "--for: '1d' is not a game time"},
      {{"--for", "-5m", "--out", "o"}, "is not a game time"},
      {{"--for", "101h", "--out", "o"}, "is not a game time"},
      {{"--bot", "clever", "--out", "o"}, "--bot: 'clever' is not a bot"},
      {{"--seed", "0x10", "--out", "o"}, "--seed: '0x10' is not a whole number"},
      {{"--economy", "missing.json", "--out", "o"}, "--economy: no file at missing.json"},
      {{"--compare", "table.json", "--out", "o"}, "--compare"},
      {{"--compare", "table.json", "table.json", "--economy", "table.json", "--out", "o"}, "excludes"},
      {{"--out", "table.json"}, "--out: table.json is a file, not a folder"},
      {{"--out", ""}, "--out needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"simulate"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = p.Run(args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(p / "o")) << c.message;
  }
}

TEST(Simulate, GreedyBotEarnsAndMakesItsFirstPurchasesWithinMinutes) {
  RunnerProcess p;
  auto r = p.Run({"simulate", "--for", "8m", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = Rows(ReadFile(p / "out/economy.csv"));
  ASSERT_EQ(rows.size(), 8u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].at("minute"), static_cast<int>(i + 1));
  const auto& last = rows.back();
  EXPECT_GT(last.at("customersServed"), 0);
  int earned = 0;
  for (const auto& row : rows) earned += row.at("coinsEarned");
  // Nothing but what was spent stands between the coins earned and the balance.
  const auto purchases = Lines(ReadFile(p / "out/purchases.csv"));
  ASSERT_GE(purchases.size(), 2u) << "no purchase in 8 minutes";
  EXPECT_EQ(purchases[0], "minute,purchase,price");
  int spent = 0;
  for (size_t i = 1; i < purchases.size(); ++i) spent += std::stoi(purchases[i].substr(purchases[i].rfind(',') + 1));
  EXPECT_EQ(earned - spent, last.at("coins"));
  // The cheapest thing on a new save is the second food shelf.
  EXPECT_NE(purchases[1].find(",Shelf Food,40"), std::string::npos) << purchases[1];
  EXPECT_GE(last.at("shelvesOpen"), 2);
  for (const char* plot : {"coins.svg", "customers.svg", "stock.svg"}) {
    const std::string svg = ReadFile(p / "out" / plot);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u) << plot;
    EXPECT_NE(svg.find("Shelf Food (40)"), std::string::npos) << plot << ": the purchase is not marked";
  }
  EXPECT_NE(r.out.find("first region: "), std::string::npos) << r.out;
}

TEST(Simulate, TheSameSeedBotAndTableGiveTheSameTableByteForByte) {
  RunnerProcess p;
  struct Run {
    const char* bot;
    const char* seed;
    const char* out;
  };
  for (const Run& run : {Run{"greedy", "9", "a"}, Run{"greedy", "9", "b"}, Run{"greedy", "10", "c"}, Run{"random", "9", "d"},
                         Run{"random", "9", "e"}}) {
    auto r = p.Run({"simulate", "--for", "4m", "--bot", run.bot, "--seed", run.seed, "--out", run.out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  const std::string a = ReadFile(p / "a/economy.csv");
  EXPECT_EQ(Rows(a).size(), 4u);
  EXPECT_EQ(a, ReadFile(p / "b/economy.csv"));
  EXPECT_EQ(ReadFile(p / "a/purchases.csv"), ReadFile(p / "b/purchases.csv"));
  EXPECT_EQ(ReadFile(p / "a/coins.svg"), ReadFile(p / "b/coins.svg"));
  EXPECT_NE(a, ReadFile(p / "c/economy.csv")) << "the seed does not reach the play";
  EXPECT_EQ(ReadFile(p / "d/economy.csv"), ReadFile(p / "e/economy.csv"));
}

TEST(Simulate, AnIdleBotServesNoOneItDoesNotStockFor) {
  RunnerProcess p;
  auto r = p.Run({"simulate", "--for", "6m", "--bot", "idle", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = Rows(ReadFile(p / "out/economy.csv"));
  ASSERT_EQ(rows.size(), 6u);
  // No shelf is ever filled: no customer finds anything to pay for.
  EXPECT_EQ(rows.back().at("customersServed"), 0);
  EXPECT_EQ(rows.back().at("stockFood"), 8);
  EXPECT_EQ(Lines(ReadFile(p / "out/purchases.csv")).size(), 1u);
}

TEST(Simulate, NeverTouchesThePlayersOwnSave) {
  RunnerProcess p;
  auto r = p.Run({"simulate", "--for", "1m", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(p.DefaultSave()));
  // A save named on the command line is played on and keeps what was played.
  r = p.Run({"simulate", "--for", "2m", "--save", "s.db", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(p / "s.db"));
}

TEST(Simulate, CompareTablesPlaysBothTheSameWayInOnePlot) {
  RunnerProcess p;
  std::ofstream(p / "base.json") << "{}";
  std::ofstream(p / "base2.json") << "{}";
  auto r = p.Run({"simulate", "--for", "3m", "--compare", "base.json", "base2.json", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Two empty tables are the built-in economy twice: the same play.
  EXPECT_EQ(ReadFile(p / "out/base/economy.csv"), ReadFile(p / "out/base2/economy.csv"));
  const std::string plot = ReadFile(p / "out/compare-coins.svg");
  EXPECT_NE(plot.find(">base<"), std::string::npos);
  EXPECT_NE(plot.find(">base2<"), std::string::npos);
  // A table that changes a price reaches the play, and its run is beside the other in the plot.
  std::ofstream(p / "cheap.json") << R"({"shelves": {"Food": {"second": 20}}})";
  r = p.Run({"simulate", "--for", "3m", "--compare", "base.json", "cheap.json", "--out", "out3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto cheap = Lines(ReadFile(p / "out3/cheap/purchases.csv"));
  ASSERT_GE(cheap.size(), 2u);
  EXPECT_NE(cheap[1].find(",Shelf Food,20"), std::string::npos) << cheap[1];
  EXPECT_NE(ReadFile(p / "out3/base/economy.csv"), ReadFile(p / "out3/cheap/economy.csv"));
  std::ofstream(p / "bad.json") << "{\"nonsense\": 1}";
  r = p.Run({"simulate", "--for", "3m", "--compare", "base.json", "bad.json", "--out", "out2"});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_FALSE(std::filesystem::exists(p / "out2"));
}

TEST(Simulate, TheTraceIsAScriptTheHeadlessRunnerPlaysTheSameWay) {
  RunnerProcess p;
  auto r = p.Run({"simulate", "--for", "3m", "--trace", "bot.txt", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> walksSeen;
  std::string script;
  for (const std::string& line : Lines(ReadFile(p / "bot.txt"))) {
    if (line.rfind("# {\"walk\"", 0) == 0) walksSeen.push_back(line.substr(2));
    script += line + '\n';
  }
  ASSERT_GT(walksSeen.size(), 10u);
  r = p.Run({"--headless", "--save", "fresh.db"}, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> walksReplayed;
  for (const std::string& line : r.OutLines())
    if (line.rfind("{\"walk\"", 0) == 0) walksReplayed.push_back(line);
  // The bot's last walk was cut short by the end of its time; the script's runs on.
  ASSERT_EQ(walksReplayed.size(), walksSeen.size());
  walksSeen.pop_back();
  walksReplayed.pop_back();
  EXPECT_EQ(walksReplayed, walksSeen);
}

// From a new save the greedy bot earns every coin it spends and buys a region, the cashier, a
// worker and every upgrade to its maximum, through the same pop-ups a player answers. Hours of
// game time (about four): too slow under the sanitizers, so it runs in the optimised builds.
TEST(Simulate, GreedyBotBuysARegionTheCashierAWorkerAndEveryUpgradeFromANewSave) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "hours of game time; it runs in the optimised build";
#endif
  RunnerProcess p;
  auto r = p.Run({"simulate", "--for", "5h", "--out", "out"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = Rows(ReadFile(p / "out/economy.csv"));
  ASSERT_EQ(rows.size(), 300u);
  const auto& last = rows.back();
  EXPECT_GE(last.at("regionsOpen"), 1);
  EXPECT_EQ(last.at("cashier"), 1);
  EXPECT_GE(last.at("workers"), 1);
  EXPECT_EQ(last.at("playerStackLevel"), 6);
  EXPECT_EQ(last.at("workerStackLevel"), 5);
  EXPECT_EQ(last.at("playerChargeSpeedLevel"), 6);
  EXPECT_EQ(last.at("workerMoveSpeedLevel"), 5);
  EXPECT_EQ(r.out.find("cashier: not"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("first worker: not"), std::string::npos) << r.out;
}

}  // namespace
