#include "app/HeadlessSession.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "app/GameHostFactory.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/automation/SaveSnapshot.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/UserFolders.h"

namespace app {

namespace {

struct Failure {
  std::string message;
  int exitCode;
};

std::ifstream OpenToRead(const std::filesystem::path& path, const char* what) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw Failure{std::string(what) + " " + path.string() + " is a folder, not a file", 2};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{std::string("cannot read ") + what + " " + path.string() + ": " + std::strerror(errno), 2};
  return in;
}

std::ofstream OpenToWrite(const std::filesystem::path& path, const char* what) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw Failure{std::string("cannot write ") + what + " " + path.string() + ": " + std::strerror(errno), 2};
  return out;
}

// A replay starts from the save as the recorded session found it, in memory: replays never
// read or change the player's own save.
engine::KeyValueStore SaveOfReplay(const engine::SessionRecord& record) {
  engine::KeyValueStore store = engine::KeyValueStore::InMemory();
  for (const engine::StoredEntry& entry : record.save) {
    if (const int* number = std::get_if<int>(&entry.value))
      store.SetInt(entry.key, *number);
    else
      store.SetString(entry.key, std::get<std::string>(entry.value));
  }
  return store;
}

void SendAnalyticsToFile(engine::World& world, std::ostream& err) {
  try {
    world.GetService<engine::Analytics>().SetSink(
        std::make_shared<engine::JsonLinesAnalyticsSink>(engine::JsonLinesAnalyticsSink::DefaultFile()));
  } catch (const engine::StorageError& e) {
    err << "aisle-runner: analytics are off: " << e.what() << '\n';
  }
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
      throw Failure{e.what(), 2};
    }
  }
  std::optional<std::ofstream> record;
  if (options.record) record = OpenToWrite(*options.record, "record");

  engine::RunnerSettings settings;
  settings.seed = replay ? replay->seed : options.seed;
  settings.screen = replay ? replay->screen
                           : engine::Vector2{static_cast<float>(options.screenWidth),
                                             static_cast<float>(options.screenHeight)};
  if (replay) settings.frameTime = replay->frameTime;

  engine::KeyValueStore save = [&] {
    if (replay) return SaveOfReplay(*replay);
    try {
      return engine::KeyValueStore::Open(options.save ? *options.save : engine::UserFolders::DefaultSaveFile());
    } catch (const engine::StorageError& e) {
      throw Failure{e.what(), 1};
    }
  }();
  if (!save.notice().empty()) err << "aisle-runner: " << save.notice() << '\n';

  std::unique_ptr<engine::GameHost> host = MakeGameHost({settings.seed, options.assets, save});
  if (!replay) SendAnalyticsToFile(host->world(), err);
  engine::HeadlessRunner runner(*host, out, settings);
  runner.snapshot().Add(engine::SaveSnapshotFields(save));

  if (replay) return runner.Replay(*replay) ? 0 : 1;
  if (record) runner.RecordTo(*record, save.Entries());
  runner.Run(script ? static_cast<std::istream&>(*script) : in);
  return 0;
}

}  // namespace

int RunHeadless(const RunnerOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    return Run(options, in, out, err);
  } catch (const Failure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return f.exitCode;
  }
}

}  // namespace app
