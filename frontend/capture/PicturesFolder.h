#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace frontend {

// Where screenshots go: the user's pictures folder as the XDG user-dirs define it
// ($XDG_PICTURES_DIR, else the entry in user-dirs.dirs, else ~/Pictures).
class PicturesFolder {
 public:
  // Reads an environment variable; empty when unset. Tests pass their own.
  using Environment = std::function<std::string(const char* name)>;

  static std::filesystem::path Resolve(const Environment& env);
  static std::filesystem::path Resolve();
  // A name no file in `folder` has yet, from the local time: AisleRunner-20250101-120000.png.
  static std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder);

 private:
  static std::string FromUserDirs(const std::filesystem::path& file, const std::string& home);
};

}  // namespace frontend
