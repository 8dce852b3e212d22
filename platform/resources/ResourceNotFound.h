#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A resource that is not under the assets folder. The message is the same for every missing
// resource; the path travels beside it, for a second line of context.
class ResourceNotFound : public std::runtime_error {
 public:
  static constexpr const char* MESSAGE = "...no file found - please check the configuration";

  explicit ResourceNotFound(std::string path);

  const std::string& path() const { return path_; }
  // The message, then the path on a line of its own.
  std::string Describe() const;

 private:
  std::string path_;
};

}  // namespace engine
