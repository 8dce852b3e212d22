#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

struct SoundDefinition;
class World;

// The clips of a world by resource path: "Audio/Sfx/Pop" is synthesized from
// Audio/Sfx/Pop.json of the world's Resources on first use and shared after that.
//
// A loop (music) is long to synthesize but its length is known beforehand, so it is handed out
// at once as a pending clip and rendered on a worker thread of its own; the mixer plays it as
// silence, in step, until it is ready. One-shot effects are synthesized before Load returns.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(World& world);
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;
  // Stops the loops still rendering and waits for their workers.
  ~AudioClipLibrary();

  // Throws ResourceNotFound for a missing file and DataError naming the file and the field for
  // a bad one; both before any worker starts.
  AudioClipRef Load(std::string_view path);
  // Loads many clips, as Load would, without synthesizing the effects one after another: the
  // one-shots render side by side on helper threads and are all ready when it returns.
  void Preload(const std::vector<std::string>& paths);
  bool IsLoaded(std::string_view path) const { return clips_.count(std::string(path)) != 0; }

 private:
  SoundDefinition ReadDefinition(const std::string& path) const;
  AudioClipRef RenderLater(std::string name, SoundDefinition definition, size_t frames);

  World& world_;
  std::unordered_map<std::string, AudioClipRef> clips_;
  std::vector<std::jthread> workers_;
};

}  // namespace engine
