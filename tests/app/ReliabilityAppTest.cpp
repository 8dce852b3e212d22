#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/GameStart.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/app/FullDisk.h"
#include "tests/app/RunnerProcess.h"

using app::test::FullDisk;

// The program against saves, inputs and machines that work against it: values out of range in
// the save, a save another copy holds, signals, full disks and endless input.
namespace {

nlohmann::json LastSnapshot(const RunnerProcess::Result& r) {
  auto lines = r.OutLines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->rfind("{\"frame\"", 0) == 0) return nlohmann::json::parse(*it);
  return {};
}

void Store(const std::filesystem::path& file, const std::vector<engine::StoredEntry>& entries) {
  engine::KeyValueStore store = engine::KeyValueStore::Open(file);
  for (const auto& e : entries) {
    if (const int* n = std::get_if<int>(&e.value))
      store.SetInt(e.key, *n);
    else
      store.SetString(e.key, std::get<std::string>(e.value));
  }
}

// The runner started directly, so the test can signal it; standard input stays open until
// closed, as a bot's pipe would.
struct LiveRunner {
  pid_t pid = -1;
  int input = -1;
  LiveRunner(const RunnerProcess& p, const std::vector<std::string>& args) {
    int in[2];
    if (pipe(in) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      close(in[1]);
      const int out = open((p / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open((p / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      if (chdir(p.dir().c_str()) != 0) _exit(127);
      setenv("HOME", p.dir().c_str(), 1);
      setenv("XDG_DATA_HOME", (p / "data").c_str(), 1);
      setenv("XDG_STATE_HOME", (p / "state").c_str(), 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      std::vector<char*> argv{const_cast<char*>(AR_RUNNER)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(AR_RUNNER, argv.data());
      _exit(127);
    }
    close(in[0]);
    input = in[1];
  }
  void Send(const std::string& text) const { (void)!write(input, text.data(), text.size()); }
  // Waits (up to a generous limit, so a hang fails instead of blocking) and gives the raw status.
  int Wait() {
    for (int i = 0; i < 3000; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
    return -1;
  }
  ~LiveRunner() {
    if (input >= 0) close(input);
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

bool WaitForText(const std::filesystem::path& file, const std::string& text) {
  for (int i = 0; i < 1000; ++i) {
    if (RunnerProcess::Read(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

// Before the counts were held to their containers, the food crate's 100 000 took 35 s and 732 MB
// to load and the meat crate's 2^31-1 would take days: the time limit on the run turns such a
// start into a failure (exit 124) instead of a hung test.
TEST(Reliability, StoredValuesOutOfRangeReachTheWorldClamped) {
  RunnerProcess p;
  Store(p / "save.db", {{"storage_status", std::string("0-5-100000,1-0-2147483647")},
                        {"shelf_status", std::string("0-5-2147483647,2-0-100000")},
                        {"upgrade_status", std::string("2147483647,2147483647,2147483647,2147483647")},
                        {"launch_count", INT_MAX},
                        {"level", INT_MAX},
                        {"coin", INT_MAX}});
  auto r = p.Run({"--headless", "--save", "save.db"}, "frames 3\ntap StartButton\nframes 3\nstate\n", "timeout 120");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = LastSnapshot(r);
  for (const auto& storage : s["storages"]) EXPECT_LE(storage["count"].get<int>(), 30) << storage;
  for (const auto& shelf : s["shelves"]) EXPECT_LE(shelf["count"].get<int>(), 8) << shelf;
  EXPECT_EQ(s["storages"][2]["storageType"], "Food");
  EXPECT_EQ(s["storages"][2]["count"], 30);
  for (const char* field : {"playerStackCapacity", "workerStackCapacity"}) {
    EXPECT_GE(s[field].get<int>(), 1) << field;
    EXPECT_LE(s[field].get<int>(), 200) << field;
  }
  EXPECT_GT(s["chargeDuration"].get<double>(), 0.0);
  EXPECT_LT(s["workerSpeed"].get<double>(), 100.0);
  EXPECT_EQ(s["prefs"]["launch_count"], INT_MAX);
  EXPECT_EQ(s["coins"], INT_MAX);
  EXPECT_EQ(s["level"], INT_MAX);
}

// Coins collected with the balance near the top of int: the stored balance, the preferences and
// the counter counting up on screen all stop at the top (the sanitizer build stops at any
// signed overflow on the way), and the next start reads the balance as it was left.
TEST(Reliability, ABalanceAtTheTopOfIntStaysThereThroughAPlayAndTheNextStart) {
  RunnerProcess p;
  Store(p / "save.db", {{"storage_status", std::string("0-5-30,1-0-30,2-1-30,3-2-30,4-3-30,5-4-30")},
                        {"shelf_status", std::string("0-5-8,1-5-8,2-0-8,3-0-8,4-1-8,5-1-8")},
                        {"region_status", std::string("0,1")},
                        {"interaction_status", std::string("0")},
                        {"coin", INT_MAX - 3}});
  std::string script = "frames 2\ntap StartButton\n";
  for (int i = 0; i < 6; ++i) script += "walk -4.45 94.2 5\nwalk -4.5 92.1 5\nwait 5\nstate\n";
  auto r = p.Run({"--headless", "--save", "save.db"}, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto s = LastSnapshot(r);
  ASSERT_GT(s["numCoins"].get<int>(), 3) << "the play collected too few coins to reach the top";
  EXPECT_EQ(s["coins"], INT_MAX);
  EXPECT_EQ(s["save"]["coin"], INT_MAX);
  auto next = p.Run({"--headless", "--save", "save.db"}, "frames 2\nstate\n");
  EXPECT_EQ(LastSnapshot(next)["coins"], INT_MAX);
}

TEST(Reliability, ASaveAnotherCopyOfTheGameHoldsIsRefusedWithOneLineAndLeftAlone) {
  RunnerProcess p;
  auto held = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::Open(p / "save.db"));
  held->SetInt("coin", 40);
  ASSERT_TRUE(held->Flush());
  auto r = p.Run({"--headless", "--save", "save.db"}, "state\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.empty()) << r.out;
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_NE(r.err.find("another copy of the game is using it"), std::string::npos) << r.err;
  held.reset();
  auto after = p.Run({"--headless", "--save", "save.db"}, "state\n");
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(LastSnapshot(after)["coins"], 40);
}

TEST(Reliability, SigtermAndSigintEndAHeadlessRunCleanlyAndCloseTheSave) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    RunnerProcess p;
    LiveRunner game(p, {"--headless", "--save", "save.db"});
    // Running frames the signal has to cut short, then waiting on its input.
    game.Send("state\nframes 216000\nframes 216000\nframes 216000\n");
    ASSERT_TRUE(WaitForText(p / "stdout.txt", "\"frame\":0"));
    kill(game.pid, signal);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    // Closed as at any end: the journal is folded back and gone, the lock released.
    EXPECT_FALSE(std::filesystem::exists(p / "save.db-wal"));
    engine::KeyValueStore save = engine::KeyValueStore::Open(p / "save.db");
    EXPECT_EQ(save.GetInt("launch_count"), 1);
    EXPECT_TRUE(save.notice().empty()) << save.notice();
  }
}

TEST(Reliability, ARecordThatCannotBeWrittenIsReportedAndTheExitSaysSo) {
  RunnerProcess p;
  auto r = p.Run({"--headless", "--save", "save.db", "--record", "/dev/full"}, "frames 3\npress 1 1\nstate\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write record /dev/full"), std::string::npos) << r.err;
  EXPECT_EQ(LastSnapshot(r)["frame"], 3);
}

TEST(Reliability, AScriptWithoutLineBreaksEndsWithAClearErrorInsteadOfFillingTheMemory) {
  RunnerProcess p;
  auto r = p.Run({"--headless", "--save", "save.db", "--script", "/dev/zero"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("line 1: longer than 4096 characters"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("longer than 4096 characters"), std::string::npos) << r.err;
}

TEST(Reliability, ARecordAskingForAnEndlessReplayIsRefusedAtTheStart) {
  RunnerProcess p;
  RunnerProcess::Write(p / "huge.jsonl",
                       R"({"record":"aisle-runner","version":1,"seed":1,"screen":[1080,2340],"frameTime":1e15,"save":{}})"
                       "\n");
  auto r = p.Run({"--headless", "--replay", "huge.jsonl"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("a frame time from 0.001 to 0.1 seconds"), std::string::npos) << r.err;
}

TEST(Reliability, WritesStillRefusedAtQuitAreReportedAndTheExitStatusSaysSo) {
  RunnerProcess p;
  engine::KeyValueStore save = engine::KeyValueStore::Open(p / "save.db");
  std::ostringstream err;
  EXPECT_EQ(app::CloseSave(save, err, 0), 0);
  EXPECT_TRUE(err.str().empty());
  {
    FullDisk full;
    save.SetInt("coin", 12);
    save.SetInt("level", 2);
    EXPECT_EQ(app::CloseSave(save, err, 0), 1);
  }
  EXPECT_NE(err.str().find("2 changes could not be written"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find((p / "save.db").string()), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
  // Once the disk takes writes again, the same close succeeds and keeps them.
  EXPECT_EQ(app::CloseSave(save, err, 0), 0);
}
