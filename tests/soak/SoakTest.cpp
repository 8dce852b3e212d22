#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/simulate/Simulator.h"
#include "platform/storage/KeyValueStore.h"

// The random bot plays the real game on a save on disk for AR_SOAK_MINUTES game minutes (5 by
// default; `make soak` plays 600, ten hours) from AR_SOAK_SEED (1): walks to crates, shelves,
// the desk, coins, zones and boards, random answers to pop-ups, runs. Nothing may crash and, in
// the sanitizer build, nothing may be reported; and the resident memory, sampled at every game
// minute, must stay flat once warmed up: no sample after the warm-up more than
// GROWTH_ALLOWANCE_MB above the highest one during it. The warm-up is the first tenth of the
// play, two minutes at least: the store fills, the pools and caches reach their sizes, the
// sanitizer's quarantine of freed memory fills up. The figures are printed each game hour (each
// minute with AR_SOAK_VERBOSE set) and at the end.

// Freed memory is held back by the address sanitizer to catch late uses of it; its default 256 MB
// takes half an hour of play to fill and would read as growth. 16 MB of it still catches a use
// soon after the free, which is where they happen.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

constexpr double GROWTH_ALLOWANCE_MB = 32;
constexpr int MIN_WARMUP_MINUTES = 2;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ar-soak-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

TEST(Soak, RandomPlayRunsForHoursWithResidentMemoryFlatAfterWarmUp) {
  const int minutes = std::max(MIN_WARMUP_MINUTES + 1, EnvInt("AR_SOAK_MINUTES", 5));
  const int warmup = std::max(MIN_WARMUP_MINUTES, minutes / 10);
  TempFolder folder;
  std::vector<double> resident;
  int lastLevel = 0, errors = 0;
  {
    app::simulate::SimulationSettings settings;
    settings.assets = AR_TEST_ASSETS;
    settings.seed = static_cast<uint64_t>(EnvInt("AR_SOAK_SEED", 1));
    settings.bot = app::simulate::BotKind::Random;
    settings.save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(folder.path / "save.db"));
    app::simulate::Simulator simulator(settings);
    simulator.Play(minutes, [&](const app::simulate::MinuteRow& row, const app::simulate::StoreView&) {
      resident.push_back(ResidentMb());
      EXPECT_GE(row.coins, 0) << "minute " << row.minute;
      lastLevel = row.level;
      if (row.minute % 60 == 0 || std::getenv("AR_SOAK_VERBOSE")) {
        std::printf("soak: minute %d, level %d, %d coins, %.1f MB resident\n", row.minute, row.level, row.coins,
                    resident.back());
        std::fflush(stdout);  // `make soak` shows how far it is
      }
    });
    errors = simulator.errors();
  }
  ASSERT_EQ(resident.size(), static_cast<size_t>(minutes));
  const double warm = *std::max_element(resident.begin(), resident.begin() + warmup);
  const auto peakAt = std::max_element(resident.begin() + warmup, resident.end());
  std::printf(
      "soak: %d game minutes, level %d reached, %d commands refused; resident %.1f MB after %d minutes of warm-up, "
      "%.1f MB at most after (minute %d), %.1f MB at the end\n",
      minutes, lastLevel, errors, warm, warmup, *peakAt, static_cast<int>(peakAt - resident.begin()) + 1,
      resident.back());
  EXPECT_LE(*peakAt - warm, GROWTH_ALLOWANCE_MB)
      << "resident memory grew from " << warm << " MB to " << *peakAt << " MB after the warm-up";
}
