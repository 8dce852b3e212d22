/*
 * Maps resource paths to shared clips and renders music loops on one worker thread. Load parses a
 * definition and Make chooses: a non-zero LoopFrames gives a pending clip put in the queue,
 * anything else a deferred clip that carries its own definition. Want on a pending clip sets its
 * flag and signals the queue, and RenderLoops then takes the first wanted loop, renders it and
 * fills the clip. The queue has a mutex, but clips_ and worker_ have none, so calls to Load must
 * not overlap.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>

#include "platform/audio/AudioSynthesizer.h"
#include "platform/core/FreeMemory.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(World& world) : world_(world) {}

AudioClipLibrary::~AudioClipLibrary() {
  // The loops left in the queue hold their clips, which others may still hold: let them go
  // before anything else, once the worker is gone.
  if (worker_.joinable()) {
    // The worker waits with its stop token, so this request also wakes it when it is idle.
    worker_.request_stop();
    worker_.join();
  }
  std::lock_guard lock(queue_->mutex);
  queue_->loops.clear();
}

SoundDefinition AudioClipLibrary::ReadDefinition(const std::string& path) const {
  Resources& resources = world_.GetService<Resources>();
  if (!resources.Exists(path + ".json")) throw ResourceNotFound(path);
  return SoundDefinition::Parse(resources.LoadText(path + ".json"), path);
}

AudioClipRef AudioClipLibrary::Make(const std::string& path, SoundDefinition definition) {
  if (const size_t loopFrames = AudioSynthesizer::LoopFrames(definition))
    return RenderWhenWanted(path, std::move(definition), loopFrames);
  // Read before the call because the lambda moves definition away, and the order in which
  // arguments are evaluated is not fixed.
  const int channels = definition.IsStereo() ? 2 : 1;
  return std::make_shared<const AudioClip>(
      path, channels, [definition = std::move(definition)] { return AudioSynthesizer::Render(definition); });
}

AudioClipRef AudioClipLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  // A definition that throws leaves nothing in clips_, so a later Load reads the file again.
  AudioClipRef clip = Make(key, ReadDefinition(key));
  clips_.emplace(std::move(key), clip);
  return clip;
}

void AudioClipLibrary::Preload(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) Load(path);
}

AudioClipRef AudioClipLibrary::RenderWhenWanted(std::string name, SoundDefinition definition, size_t frames) {
  auto clip = std::make_shared<AudioClip>(std::move(name), definition.IsStereo() ? 2 : 1, frames);
  // The mixer asks with its own lock held: the queue's lock is only ever taken after it.
  clip->SetWanted([queue = std::weak_ptr<LoopQueue>(queue_)] {
    // The clip's wanted flag is set outside the queue's mutex. Taking and dropping that mutex
    // before notifying keeps the signal from falling between the worker's check and its sleep,
    // where it would be lost.
    if (std::shared_ptr<LoopQueue> q = queue.lock()) {
      { std::lock_guard lock(q->mutex); }
      q->wanted.notify_one();
    }
  });
  {
    std::lock_guard lock(queue_->mutex);
    queue_->loops.push_back({clip, std::move(definition)});
  }
  if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { RenderLoops(stop); });
  return clip;
}

void AudioClipLibrary::RenderLoops(std::stop_token stop) {
  LoopQueue& queue = *queue_;
  auto firstWanted = [&] {
    return std::find_if(queue.loops.begin(), queue.loops.end(), [](const PendingLoop& p) { return p.clip->wanted(); });
  };
  for (;;) {
    PendingLoop next;
    {
      std::unique_lock lock(queue.mutex);
      if (!queue.wanted.wait(lock, stop, [&] { return firstWanted() != queue.loops.end(); })) return;
      auto it = firstWanted();
      next = std::move(*it);
      queue.loops.erase(it);
    }
    std::vector<float> samples = AudioSynthesizer::Render(next.definition, stop);
    // A stopped render returns no samples, which Fill would reject as a size mismatch, so the stop
    // is checked first.
    if (stop.stop_requested()) return;
    next.clip->Fill(samples);
    samples = {};
    // The scratch of a long render stays in this thread's heap arena unless handed back.
    bool more;
    {
      std::lock_guard lock(queue.mutex);
      more = firstWanted() != queue.loops.end();
    }
    if (!more) ReleaseFreeMemory();
  }
}

}  // namespace engine
