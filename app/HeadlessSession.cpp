#include "app/HeadlessSession.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "app/GameHostFactory.h"
#include "app/GameStart.h"
#include "app/StartFailure.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/SaveSnapshot.h"
#include "platform/storage/KeyValueStore.h"

namespace app {

namespace {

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

  std::shared_ptr<engine::KeyValueStore> save = replay ? SaveOfReplay(*replay) : OpenPlayerSave(options, err);
  // The record starts from the save as it was before the game touched it (a start counts a launch).
  std::vector<engine::StoredEntry> initialSave = save->Entries();
  std::unique_ptr<engine::GameHost> host = MakeGameHost({settings.seed, options.assets, save});
  if (!replay) SendAnalyticsToFile(host->world(), err);
  engine::HeadlessRunner runner(*host, out, settings);
  runner.snapshot().Add(engine::SaveSnapshotFields(*save));
  engine::AddSaveToStateHash(host->world(), *save);

  if (replay) return runner.Replay(*replay) ? 0 : 1;
  if (record) runner.RecordTo(*record, std::move(initialSave));
  runner.Run(script ? static_cast<std::istream&>(*script) : in);
  return 0;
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
