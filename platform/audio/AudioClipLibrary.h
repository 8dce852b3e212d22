#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace engine {

class World;

// The clips of a world by resource path: "Audio/Sfx/Pop" is synthesized from
// Audio/Sfx/Pop.json of the world's Resources on first use and shared after that.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(World& world);

  // Throws ResourceNotFound for a missing file and DataError naming the file and the field for
  // a bad one.
  AudioClipRef Load(std::string_view path);
  bool IsLoaded(std::string_view path) const { return clips_.count(std::string(path)) != 0; }

 private:
  World& world_;
  std::unordered_map<std::string, AudioClipRef> clips_;
};

}  // namespace engine
