#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundDefinition.h"

namespace engine {

class World;

// The clips of a world by resource path: "Audio/Sfx/Pop" is synthesized from
// Audio/Sfx/Pop.json of the world's Resources on first use and shared after that.
//
// A loop (music) is long to synthesize but its length is known beforehand, so it is handed out
// at once as a pending clip and rendered later on the library's worker thread, one loop after
// another, in the order they were loaded; the mixer plays a pending clip as silence, in step,
// until it is ready. One worker keeps the rest of the start-up's cores free on a busy machine.
// One-shot effects are synthesized before Load returns.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(World& world);
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // Throws ResourceNotFound for a missing file and DataError naming the file and the field for
  // a bad one.
  AudioClipRef Load(std::string_view path);
  // Loads many clips, as Load would, without synthesizing the effects one after another: the
  // one-shots render side by side on helper threads and are all ready when it returns.
  void Preload(const std::vector<std::string>& paths);
  bool IsLoaded(std::string_view path) const { return clips_.count(std::string(path)) != 0; }

 private:
  struct PendingLoop {
    std::shared_ptr<AudioClip> clip;
    SoundDefinition definition;
  };

  SoundDefinition ReadDefinition(const std::string& path) const;
  AudioClipRef RenderLater(std::string name, SoundDefinition definition, size_t frames);
  void RenderLoops(std::stop_token stop);

  World& world_;
  std::unordered_map<std::string, AudioClipRef> clips_;
  std::mutex mutex_;  // guards loops_
  std::condition_variable_any loopQueued_;
  std::deque<PendingLoop> loops_;
  // Started with the first loop. Last, so it is the first to go: its stop is requested (the
  // loop in hand gives up at its next layer) and it is joined before the queue it reads dies.
  std::jthread worker_;
};

}  // namespace engine
