#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Where the game's assets are when the command line names none: the assets/ of the source tree
// the program was built from, else the one installed beside it (<prefix>/share/aisle-runner/assets
// for <prefix>/bin/aisle-runner). Empty when neither exists.
std::optional<std::filesystem::path> FindDefaultAssets();

}  // namespace app
