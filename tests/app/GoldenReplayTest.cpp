#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/storage/KeyValueStore.h"
#include "tests/app/RunnerProcess.h"

// Committed recordings of whole sessions, replayed by every build that runs the tests (dev,
// asan, release): each must reach the recorded state hash at every snapshot and at its end. A
// build whose hash differs is a fault of that build (undefined behaviour, a float that depends
// on the optimiser, an order that is not fixed), never a reason to record again. A deliberate
// change of the game's behaviour is recorded again with `make golden`, which runs this suite
// with AR_RERECORD=1.
namespace {

struct Golden {
  const char* name;
  std::string script;
  std::string save;  // JSON object of the save the session starts from; empty: a new save
};

const Golden GOLDEN[] = {
    {"demo", std::string(AR_TEST_ASSETS) + "/Scripts/demo.txt", ""},
    {"full-store-minute", std::string(AR_TEST_DATA) + "/golden/full-store-minute.txt",
     std::string(AR_TEST_DATA) + "/golden/full-store-minute.save.json"},
};

std::filesystem::path RecordOf(const Golden& g) {
  return std::filesystem::path(AR_TEST_DATA) / "golden" / (std::string(g.name) + ".jsonl");
}

void WriteSave(const std::filesystem::path& file, const std::string& jsonFile) {
  engine::KeyValueStore save = engine::KeyValueStore::Open(file);
  if (jsonFile.empty()) return;
  const nlohmann::json values = nlohmann::json::parse(RunnerProcess::Read(jsonFile));
  for (auto it = values.begin(); it != values.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& value = it.value();
    if (value.is_number_integer())
      save.SetInt(key, value.get<int>());
    else
      save.SetString(key, value.get<std::string>());
  }
}

void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

// The replay's error line: where it diverged.
std::string ErrorLine(const std::string& out) {
  const size_t at = out.find("{\"error\"");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

class GoldenReplay : public ::testing::TestWithParam<Golden> {};

}  // namespace

TEST_P(GoldenReplay, ReachesTheRecordedStateHashes) {
  const Golden& g = GetParam();
  RunnerProcess p;
  if (std::getenv("AR_RERECORD")) {
    WriteSave(p / "save.db", g.save);
    auto r = p.Run({"--headless", "--save", "save.db", "--script", g.script, "--record", RecordOf(g).string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("\"error\""), std::string::npos) << r.out;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(RecordOf(g))) << RecordOf(g) << ": record it with `make golden`";
  auto r = p.Run({"--headless", "--replay", RecordOf(g).string()});
  EXPECT_EQ(r.exitCode, 0) << r.err << ErrorLine(r.out)
                           << " (a deliberate change of the game's behaviour is recorded again with `make golden`)";
  EXPECT_EQ(ErrorLine(r.out), "");
  EXPECT_FALSE(r.out.empty());
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenReplay, ::testing::ValuesIn(GOLDEN),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });
