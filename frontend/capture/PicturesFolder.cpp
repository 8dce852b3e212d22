/*
 * Picks the screenshot folder by falling through ever weaker sources, where an empty string means
 * "not found, try the next", then builds a timestamped file name in it. Nothing here creates the
 * folder or the file.
 */
#include "frontend/capture/PicturesFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace frontend {

namespace {
constexpr const char* KEY = "XDG_PICTURES_DIR=";
}

std::filesystem::path PicturesFolder::Resolve(const Environment& env) {
  std::string home = env("HOME");
  if (std::string direct = env("XDG_PICTURES_DIR"); !direct.empty()) return direct;
  std::string config = env("XDG_CONFIG_HOME");
  std::filesystem::path configDir = config.empty() ? std::filesystem::path(home) / ".config" : std::filesystem::path(config);
  if (std::string listed = FromUserDirs(configDir / "user-dirs.dirs", home); !listed.empty()) return listed;
  return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path PicturesFolder::Resolve() {
  return Resolve([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  });
}

// The file holds shell assignments such as XDG_PICTURES_DIR="$HOME/Pictures"; only $HOME is
// ever expanded in it.
std::string PicturesFolder::FromUserDirs(const std::filesystem::path& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Matches only at the start of the line, so commented-out entries are skipped; the first match
    // decides the result.
    if (line.rfind(KEY, 0) != 0) continue;
    std::string value = line.substr(std::char_traits<char>::length(KEY));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home /home/user, "$HOME/Pictures" loses its first 5 characters and becomes
    // /home/user/Pictures.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A folder equal to home means "not set up" in the user-dirs convention.
    if (value.empty() || value == home || value == home + "/") return {};
    return value;
  }
  return {};
}

std::filesystem::path PicturesFolder::NewScreenshotPath(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path path = folder / ("AisleRunner-" + std::string(stamp) + ".png");
  // The stamp is only exact to the second, so a second picture within it gets "-2", a third "-3".
  for (int n = 2; std::filesystem::exists(path); ++n)
    path = folder / ("AisleRunner-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  return path;
}

}  // namespace frontend
