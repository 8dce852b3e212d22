#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/storage/KeyValueStore.h"
#include "tests/app/RunnerProcess.h"

// The game killed with SIGKILL at random moments of scripted play on a save on disk, start-up
// and close included, start after start on the same save as a player's machine would see it.
// After every kill the save must open sound (no damage, no row failing its checksum), the
// balance must not be negative, the level and the launch count must never go back, and no
// write older than the write-behind window may be missing. AR_KILL_RUNS sets the number of
// kills (200 by default; `make soak` runs 10 000), spread over AR_KILL_CHAINS saves killed side
// by side (4), from AR_KILL_SEED (1). The largest loss seen is printed at the end.
namespace {

using Clock = std::chrono::steady_clock;

// The chains share one process: a game forked by one chain would take with it, until its exec,
// the descriptor of a save another chain has open, and with it that save's lock. So no save is
// open in this process while a game is being started, and a start waits for its exec.
std::mutex forkGuard;

// A save of a chain opened by the test itself, under the guard.
struct GuardedSave {
  std::lock_guard<std::mutex> guard{forkGuard};
  engine::KeyValueStore store;
  explicit GuardedSave(const std::filesystem::path& file) : store(engine::KeyValueStore::Open(file)) {}
};

// Writes reach the file within 50 ms of being made; a loaded machine may hold the writer's
// thread back for a while, so the check allows more, and the figure printed is the real one.
constexpr double WRITE_BEHIND_ALLOWANCE_MS = 250;
// Kills fall anywhere from the start to this long after the game's first snapshot (measured
// once per save, so a slow sanitizer build is killed at play as often as a fast one).
constexpr int PLAY_MS = 1000;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// Crates, shelves, the desk and where its coins land: errands that sell and collect, and
// never pass a purchase zone, so the balance only grows while the game runs; long enough that
// no run ends before its kill.
std::string Script() {
  std::string s = "frames 2\nstate\ntap StartButton\nstate\n";
  const char* errands[] = {"-7.4 79.5", "-4.3 77.6", "-7.4 75.5", "-4.45 94.2", "-4.5 92.1", "-4.45 94.2",
                           "-7.4 81.5", "-4.3 78.5", "-4.45 94.2", "-4.5 92.1"};
  for (int round = 0; round < 40; ++round)
    for (const char* place : errands) {
      s += std::string("walk ") + place + " 3\nstate\n";
      for (int i = 0; i < 3; ++i) s += "frames 20\nstate\n";
    }
  return s;
}

struct Snapshot {
  Clock::time_point seen;
  int64_t frame = 0;
  int coins = 0;
};

struct Figures {
  std::mutex mutex;
  int kills = 0;
  int killedBeforeFirstSnapshot = 0;
  int largestCoinLoss = 0;
  int64_t largestFrameLoss = 0;
  double longestUnsavedMs = 0;  // age of the oldest snapshot whose coins the file lacked
};

class KilledGame {
 public:
  KilledGame(const std::filesystem::path& dir, const std::string& script)
      : dir_(dir), script_(dir / "script.txt") {
    RunnerProcess::Write(script_, script);
    errors_ = dir / "stderr.txt";
    args_ = {AR_RUNNER, "--headless", "--save", (dir / "save.db").string(), "--script", script_.string()};
    env_ = {"HOME=" + dir.string(), "XDG_DATA_HOME=" + (dir / "data").string(),
            "XDG_STATE_HOME=" + (dir / "state").string(), "LC_ALL=C.UTF-8"};
  }

  // Starts the game, kills it after `lifetime` and returns the snapshots it printed.
  // `endedByItself` says the game was gone before the kill: it failed to start or to play. With
  // `untilSnapshots`, the kill comes as soon as that many snapshots are in, if sooner.
  std::vector<Snapshot> RunAndKill(std::chrono::milliseconds lifetime, Clock::time_point& killedAt, bool& endedByItself,
                                   size_t untilSnapshots = 0) {
    std::vector<char*> argv, envp;
    ending_.clear();
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Close-on-exec, so no other chain's game holds this one's pipe.
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int errors = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::unique_lock guard(forkGuard);
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(devNull, 0);
      dup2(out[1], 1);
      dup2(errors, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(out[1]);
    close(devNull);
    close(errors);
    // The status pipe closes on the exec: from then on the game holds nothing of this process.
    close(started[1]);
    char ignored;
    while (read(started[0], &ignored, 1) > 0) {
    }
    close(started[0]);
    guard.unlock();
    std::vector<Snapshot> snapshots;
    std::string pending;
    const auto deadline = Clock::now() + lifetime;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || (untilSnapshots > 0 && snapshots.size() >= untilSnapshots)) break;
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[65536];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;  // it ended by itself
      pending.append(buffer, static_cast<size_t>(n));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        if (line.rfind("{\"frame\"", 0) != 0) continue;
        auto json = nlohmann::json::parse(line);
        snapshots.push_back({Clock::now(), json["frame"].get<int64_t>(), json["coins"].get<int>()});
      }
    }
    killedAt = Clock::now();
    int status = 0;
    endedByItself = waitpid(pid, &status, WNOHANG) == pid;
    if (endedByItself)
      ending_ = "status " + std::to_string(status) + ", stderr: " + RunnerProcess::Read(errors_).substr(0, 2000);
    if (!endedByItself) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    return snapshots;
  }
  // How the last run ended by itself, when it did.
  const std::string& ending() const { return ending_; }

 private:
  std::string ending_;
  std::filesystem::path dir_, script_, errors_;
  std::vector<std::string> args_, env_;
};

void WriteStartingSave(const std::filesystem::path& file) {
  GuardedSave guarded(file);
  engine::KeyValueStore& save = guarded.store;
  const nlohmann::json values =
      nlohmann::json::parse(RunnerProcess::Read(std::string(AR_TEST_DATA) + "/golden/full-store-minute.save.json"));
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it.value().is_number_integer())
      save.SetInt(it.key(), it.value().get<int>());
    else
      save.SetString(it.key(), it.value().get<std::string>());
  }
}

void RunChain(int chain, int runs, uint32_t seed, Figures& figures) {
  RunnerProcess folder;
  const auto saveFile = folder / "save.db";
  WriteStartingSave(saveFile);
  KilledGame game(folder.dir(), Script());
  std::mt19937 random(seed * 7919u + static_cast<uint32_t>(chain));
  const auto started = Clock::now();
  Clock::time_point calibrated;
  bool ended = false;
  const auto first = game.RunAndKill(std::chrono::seconds(60), calibrated, ended, 1);
  ASSERT_FALSE(first.empty() || ended) << "the game printed no snapshot within a minute";
  const int startMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(first[0].seen - started).count());
  std::uniform_int_distribution<int> lifetime(0, startMs + PLAY_MS);
  int level = 1, launches = 0, coins = 0;
  {
    GuardedSave guarded(saveFile);
    engine::KeyValueStore& save = guarded.store;
    coins = save.GetInt("coin");
    launches = save.GetInt("launch_count");
    level = save.GetInt("level", 1);
  }
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("chain " + std::to_string(chain) + ", run " + std::to_string(run));
    Clock::time_point killedAt;
    bool endedByItself = false;
    const auto snapshots = game.RunAndKill(std::chrono::milliseconds(lifetime(random)), killedAt, endedByItself);
    ASSERT_FALSE(endedByItself) << "the game ended before it was killed (" << game.ending() << ")";

    int savedCoins = 0, savedLevel = 0, savedLaunches = 0;
    {
      GuardedSave guarded(saveFile);
      ASSERT_TRUE(guarded.store.notice().empty()) << guarded.store.notice();
      savedCoins = guarded.store.GetInt("coin", -1);
      savedLevel = guarded.store.GetInt("level", 1);
      savedLaunches = guarded.store.GetInt("launch_count");
    }
    EXPECT_GE(savedCoins, 0);
    EXPECT_GE(savedLevel, level);
    EXPECT_GE(savedLaunches, launches);
    EXPECT_LE(savedLaunches, launches + 1);
    // Within a run the balance only grows (the errands buy nothing), so a snapshot printed well
    // before the kill whose balance the file lacks is a lost write.
    int coinLoss = 0;
    int64_t frameLoss = 0;
    double unsavedMs = 0;
    for (const Snapshot& s : snapshots) {
      if (s.coins <= savedCoins) continue;
      const double age = std::chrono::duration<double, std::milli>(killedAt - s.seen).count();
      EXPECT_LT(age, WRITE_BEHIND_ALLOWANCE_MS)
          << "the file has " << savedCoins << " coins; frame " << s.frame << " had " << s.coins;
      unsavedMs = std::max(unsavedMs, age);
      coinLoss = std::max(coinLoss, s.coins - savedCoins);
      frameLoss = std::max(frameLoss, snapshots.back().frame - s.frame + 1);
    }
    EXPECT_GE(savedCoins, coins);
    {
      std::lock_guard lock(figures.mutex);
      ++figures.kills;
      if (snapshots.empty()) ++figures.killedBeforeFirstSnapshot;
      figures.largestCoinLoss = std::max(figures.largestCoinLoss, coinLoss);
      figures.largestFrameLoss = std::max(figures.largestFrameLoss, frameLoss);
      figures.longestUnsavedMs = std::max(figures.longestUnsavedMs, unsavedMs);
    }
    level = savedLevel;
    launches = savedLaunches;
    coins = savedCoins;
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace

TEST(KillSuite, KilledAtRandomMomentsTheSaveStaysSoundAndLosesOnlyTheWriteBehindWindow) {
  const int runs = EnvInt("AR_KILL_RUNS", 200);
  const int chains = std::max(1, EnvInt("AR_KILL_CHAINS", 4));
  const uint32_t seed = static_cast<uint32_t>(EnvInt("AR_KILL_SEED", 1));
  Figures figures;
  std::vector<std::thread> threads;
  for (int c = 0; c < chains; ++c)
    threads.emplace_back([&, c] { RunChain(c, runs / chains + (c < runs % chains ? 1 : 0), seed, figures); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(figures.kills, runs);
  std::printf(
      "kill suite: %d kills (%d before the first snapshot), 0 damaged saves; largest loss %d coins, %lld frames "
      "(%.2f s of game time); oldest unsaved snapshot %.0f ms before its kill\n",
      figures.kills, figures.killedBeforeFirstSnapshot, figures.largestCoinLoss,
      static_cast<long long>(figures.largestFrameLoss), static_cast<double>(figures.largestFrameLoss) / 60.0,
      figures.longestUnsavedMs);
}
