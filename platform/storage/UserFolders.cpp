/*
 * Works out default file paths from environment variables, falling back to HOME. It computes paths
 * and creates no folders.
 */
#include "platform/storage/UserFolders.h"

#include <cstdlib>
#include <string>

#include "platform/storage/StorageError.h"

namespace engine {

namespace {

constexpr const char* GAME_FOLDER = "aisle-runner";

std::filesystem::path BaseFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value && *value) {
    std::filesystem::path p(value);
    // A relative value falls through like an empty one: XDG_DATA_HOME=data with HOME=/home/player
    // gives /home/player/.local/share.
    if (p.is_absolute()) return p;
  }
  // Looked up after the variable was turned down, so a missing HOME does not matter when that
  // variable holds an absolute path.
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    throw StorageError(std::string("neither $") + variable + " nor $HOME is set; pass --save PATH");
  return std::filesystem::path(home) / fallbackUnderHome;
}

}  // namespace

std::filesystem::path UserFolders::DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserFolders::StateHome() { return BaseFolder("XDG_STATE_HOME", ".local/state"); }

std::filesystem::path UserFolders::DefaultSaveFile() { return DataHome() / GAME_FOLDER / "save.db"; }

std::filesystem::path UserFolders::DefaultAnalyticsFile() {
  return StateHome() / GAME_FOLDER / "analytics.jsonl";
}

}  // namespace engine
