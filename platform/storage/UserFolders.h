#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files on the player's machine, after the XDG base directory rules:
// a variable that is unset, empty or not an absolute path falls back to its default under $HOME.
class UserFolders {
 public:
  // $XDG_DATA_HOME, else ~/.local/share. Throws StorageError when neither can be found.
  static std::filesystem::path DataHome();
  // $XDG_STATE_HOME, else ~/.local/state.
  static std::filesystem::path StateHome();

  static std::filesystem::path DefaultSaveFile();       // <data home>/aisle-runner/save.db
  static std::filesystem::path DefaultAnalyticsFile();  // <state home>/aisle-runner/analytics.jsonl
};

}  // namespace engine
