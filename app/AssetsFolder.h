#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Where the game's assets are when the command line names none: the ones installed beside the
// program (<prefix>/share/aisle-runner/assets for <prefix>/bin/aisle-runner), else the assets/
// of the source tree it was built from. Empty when neither holds the game's data.
std::optional<std::filesystem::path> FindDefaultAssets();

// The file every assets folder of the game holds: the main scene.
inline constexpr const char* MAIN_SCENE_FILE = "Scenes/Main.json";
// Whether `folder` holds the game's data rather than being any folder at all.
bool HoldsGameData(const std::filesystem::path& folder);

}  // namespace app
