#include "app/HeadlessSession.h"

#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "app/EconomyFile.h"
#include "app/GameHostFactory.h"
#include "app/GameStart.h"
#include "app/StartFailure.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/SaveSnapshot.h"
#include "platform/storage/KeyValueStore.h"

namespace app {

namespace {

// Set by SIGINT or SIGTERM; the runner ends its frame loops and its reading on it, so an
// interrupted run closes the save like any other end of the input. The one process-wide
// state of the program: a signal has nowhere else to go.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// For the length of a run. No SA_RESTART: a read of standard input that the signal
// interrupts returns at once instead of waiting for the next line.
class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction oldInt_ {}, oldTerm_ {};
};

std::ifstream OpenToRead(const std::filesystem::path& path, const char* what) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw StartFailure{std::string(what) + " " + path.string() + " is a folder, not a file", 2};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StartFailure{std::string("cannot read ") + what + " " + path.string() + ": " + std::strerror(errno), 2};
  return in;
}

std::ofstream OpenToWrite(const std::filesystem::path& path, const char* what) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw StartFailure{std::string("cannot write ") + what + " " + path.string() + ": " + std::strerror(errno), 2};
  return out;
}

// A replay starts from the save as the recorded session found it, in memory: replays never
// read or change the player's own save.
std::shared_ptr<engine::KeyValueStore> SaveOfReplay(const engine::SessionRecord& record) {
  auto store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  for (const engine::StoredEntry& entry : record.save) {
    if (const int* number = std::get_if<int>(&entry.value))
      store->SetInt(entry.key, *number);
    else
      store->SetString(entry.key, std::get<std::string>(entry.value));
  }
  return store;
}

int Run(const RunnerOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  // Everything that can fail on a bad command line is opened before the save is.
  std::optional<std::ifstream> script;
  if (options.script) script = OpenToRead(*options.script, "script");
  std::optional<engine::SessionRecord> replay;
  if (options.replay) {
    std::ifstream file = OpenToRead(*options.replay, "record");
    try {
      replay = engine::SessionRecord::Read(file, options.replay->string());
    } catch (const engine::RecordError& e) {
      throw StartFailure{e.what(), 2};
    }
  }
  std::optional<std::ofstream> record;
  if (options.record) record = OpenToWrite(*options.record, "record");

  // A replay runs on the seed, screen and clock it was recorded with.
  engine::RunnerSettings settings;
  settings.seed = options.seed;
  if (options.screen)
    settings.screen = {static_cast<float>(options.screen->width), static_cast<float>(options.screen->height)};
  if (replay) {
    settings.seed = replay->seed;
    settings.screen = replay->screen;
    settings.frameTime = replay->frameTime;
  }

  // ... and on the economy table of the record: the one it ran on, whatever the file says now.
  std::optional<game::EconomyTable> economy = options.economy;
  if (replay && !replay->economy.empty()) {
    try {
      economy = EconomyTableOf(replay->economy, "record " + options.replay->string() + ": economy");
    } catch (const EconomyFileError& e) {
      throw StartFailure{e.what(), 2};
    }
  }

  std::shared_ptr<engine::KeyValueStore> save = replay ? SaveOfReplay(*replay) : OpenPlayerSave(options, err);
  // The record starts from the save as it was before the game touched it (a start counts a launch).
  std::vector<engine::StoredEntry> initialSave = save->Entries();
  std::unique_ptr<engine::GameHost> host = MakeGameHost({settings.seed, options.assets, save, economy});
  if (!replay) SendAnalyticsToFile(host->world(), err);
  StopSignals signals;
  int status = 0;
  {
    engine::HeadlessRunner runner(*host, out, settings);
    runner.StopWhen(&stopSignal);
    runner.snapshot().Add(engine::SaveSnapshotFields(*save));
    engine::AddSaveToStateHash(host->world(), *save);
    if (replay) {
      status = runner.Replay(*replay) ? 0 : 1;
    } else {
      if (record)
        runner.RecordTo(*record, std::move(initialSave),
                        economy ? economy->ToNumbers() : std::map<std::string, double>{});
      runner.Run(script ? static_cast<std::istream&>(*script) : in);
      if (runner.recordFailed()) {
        err << "aisle-runner: cannot write record " << options.record->string()
            << " (the disk may be full); it is incomplete and will not replay\n";
        status = 1;
      }
      if (runner.inputTooLong()) {
        err << "aisle-runner: a command line is longer than " << engine::Command::MAX_LINE_LENGTH
            << " characters; the session ended there\n";
        status = 2;
      }
    }
    if (runner.stopped()) status = 128 + stopSignal;
  }
  // The game goes first: its last writes reach the save before the save is closed.
  host.reset();
  return replay ? status : CloseSave(*save, err, status);
}

}  // namespace

int RunHeadless(const RunnerOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    return Run(options, in, out, err);
  } catch (const StartFailure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return f.exitCode;
  }
}

}  // namespace app
