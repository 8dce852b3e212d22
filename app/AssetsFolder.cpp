#include "app/AssetsFolder.h"

#include <system_error>

namespace app {

bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / MAIN_SCENE_FILE, ec);
}

std::optional<std::filesystem::path> FindDefaultAssets() {
  std::error_code ec;
  // An installed program uses the data installed with it, even where its source tree is near.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "aisle-runner" / "assets";
    if (HoldsGameData(installed)) return installed;
  }
  std::filesystem::path built(AR_DEFAULT_ASSETS);
  if (HoldsGameData(built)) return built;
  return std::nullopt;
}

}  // namespace app
