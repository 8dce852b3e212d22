#include "app/AssetsFolder.h"

#include <system_error>

namespace app {

std::optional<std::filesystem::path> FindDefaultAssets() {
  std::error_code ec;
  std::filesystem::path built(AR_DEFAULT_ASSETS);
  if (std::filesystem::is_directory(built, ec)) return built;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "aisle-runner" / "assets";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return std::nullopt;
}

}  // namespace app
