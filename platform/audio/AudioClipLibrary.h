#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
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

// The clips of a world by resource path: "Audio/Sfx/Pop" is read from Audio/Sfx/Pop.json of
// the world's Resources on first use and shared after that.
//
// Nothing is synthesized before it is needed: the start-up of a game must not pay for sound
// nobody hears yet, and a game without a listener (headless) never hears any.
// - An effect is made the first time it is played (or its samples or length are asked for):
//   a few hundred microseconds, once.
// - A loop (music) is long to synthesize but its length is known beforehand, so it is handed
//   out at once as a pending clip; once something wants to hear it (the mixer, when it plays
//   to a listener) it is rendered on the library's worker thread, wanted loops one after
//   another, and the mixer plays it as silence, in step, until it is ready. One worker keeps
//   the other cores free on a busy machine.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(World& world);
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;
  ~AudioClipLibrary();

  // Throws ResourceNotFound for a missing file and DataError naming the file and the field for
  // a bad one.
  AudioClipRef Load(std::string_view path);
  // Loads many clips, as Load would: every file is read and checked now, so a bad one stops
  // the start, and none is synthesized yet.
  void Preload(const std::vector<std::string>& paths);
  bool IsLoaded(std::string_view path) const { return clips_.count(std::string(path)) != 0; }

 private:
  struct PendingLoop {
    std::shared_ptr<AudioClip> clip;
    SoundDefinition definition;
  };
  // What the worker shares with the clips it may render; they hold it weakly, so a clip that
  // outlives its library asks nobody.
  struct LoopQueue {
    std::mutex mutex;
    std::condition_variable_any wanted;
    std::deque<PendingLoop> loops;  // in the order they were loaded
  };

  SoundDefinition ReadDefinition(const std::string& path) const;
  AudioClipRef Make(const std::string& path, SoundDefinition definition);
  AudioClipRef RenderWhenWanted(std::string name, SoundDefinition definition, size_t frames);
  void RenderLoops(std::stop_token stop);

  World& world_;
  std::unordered_map<std::string, AudioClipRef> clips_;
  std::shared_ptr<LoopQueue> queue_ = std::make_shared<LoopQueue>();
  // Started with the first loop. Last, so it is the first to go: its stop is requested (the
  // loop in hand gives up at its next layer) and it is joined before the queue it reads dies.
  std::jthread worker_;
};

}  // namespace engine
