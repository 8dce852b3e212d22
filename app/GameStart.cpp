#include "app/GameStart.h"

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/StartFailure.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/core/World.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/UserFolders.h"

namespace app {

namespace {

// Every SQLite database starts with these 16 bytes. An empty file is no one's data yet.
bool CouldBeADatabase(const std::filesystem::path& file) {
  static constexpr std::array<char, 16> MAGIC{'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0) return true;
  std::array<char, 16> head{};
  std::ifstream in(file, std::ios::binary);
  return in.read(head.data(), head.size()) && head == MAGIC;
}

}  // namespace

std::shared_ptr<engine::KeyValueStore> OpenPlayerSave(const RunnerOptions& options, std::ostream& err) {
  // A file named on the command line may be a mistyped path to someone's document: a damaged
  // save is set aside only in the game's own data folder, never elsewhere.
  if (options.save && !CouldBeADatabase(*options.save))
    throw StartFailure{"--save: " + options.save->string() + " is not a save (not an SQLite database); it is left as it is",
                       1};
  try {
    auto save = std::make_shared<engine::KeyValueStore>(
        engine::KeyValueStore::Open(options.save ? *options.save : engine::UserFolders::DefaultSaveFile()));
    std::istringstream notice(save->notice());
    for (std::string line; std::getline(notice, line);) err << "aisle-runner: " << line << '\n';
    // The stream outlives the save: both are the session's, and the save goes first.
    save->OnWriteTrouble([&err](const std::string& line) { err << "aisle-runner: " << line << '\n' << std::flush; });
    return save;
  } catch (const engine::StorageError& e) {
    throw StartFailure{e.what(), 1};
  }
}

int CloseSave(engine::KeyValueStore& save, std::ostream& err, int status) {
  if (save.Flush()) return status;
  err << "aisle-runner: save file " << save.path().string() << ": " << save.UnwrittenCount()
      << " changes could not be written (" << save.lastError() << "); the save keeps what it had before them\n";
  return 1;
}

void SendAnalyticsToFile(engine::World& world, std::ostream& err) {
  try {
    world.GetService<engine::Analytics>().SetSink(
        std::make_shared<engine::JsonLinesAnalyticsSink>(engine::JsonLinesAnalyticsSink::DefaultFile()));
  } catch (const engine::StorageError& e) {
    err << "aisle-runner: analytics are off: " << e.what() << '\n';
  }
}

}  // namespace app
