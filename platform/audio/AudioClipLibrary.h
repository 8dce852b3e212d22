#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace engine {

class World;

// The clips of a world by resource path: "Audio/Sfx/Pop" is synthesized from
// assets/Audio/Sfx/Pop.json on first use and shared after that.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(World& world);

  // Throws std::runtime_error "...no file found - please check the configuration" (the path
  // on the next line) for a missing file, and a message naming the file and field for a bad one.
  AudioClipRef Load(std::string_view path);
  bool IsLoaded(std::string_view path) const { return clips_.count(std::string(path)) != 0; }

  const std::string& assetsRoot() const { return root_; }
  void SetAssetsRoot(std::string root) { root_ = std::move(root); }

 private:
  std::string root_;
  std::unordered_map<std::string, AudioClipRef> clips_;
};

}  // namespace engine
