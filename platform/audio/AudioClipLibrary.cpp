#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>

#include "platform/audio/AudioSynthesizer.h"
#include "platform/core/FreeMemory.h"
#include "platform/core/ThreadBudget.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(World& world) : world_(world) {}

SoundDefinition AudioClipLibrary::ReadDefinition(const std::string& path) const {
  Resources& resources = world_.GetService<Resources>();
  if (!resources.Exists(path + ".json")) throw ResourceNotFound(path);
  return SoundDefinition::Parse(resources.LoadText(path + ".json"), path);
}

AudioClipRef AudioClipLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  SoundDefinition definition = ReadDefinition(key);
  const size_t loopFrames = AudioSynthesizer::LoopFrames(definition);
  AudioClipRef clip = loopFrames > 0 ? RenderLater(key, std::move(definition), loopFrames)
                                     : AudioSynthesizer::Synthesize(definition, key);
  clips_.emplace(std::move(key), clip);
  return clip;
}

void AudioClipLibrary::Preload(const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, SoundDefinition>> oneShots;
  for (const std::string& path : paths) {
    if (clips_.count(path) || std::any_of(oneShots.begin(), oneShots.end(), [&](auto& o) { return o.first == path; }))
      continue;
    SoundDefinition definition = ReadDefinition(path);
    if (size_t frames = AudioSynthesizer::LoopFrames(definition))
      clips_.emplace(path, RenderLater(path, std::move(definition), frames));
    else
      oneShots.emplace_back(path, std::move(definition));
  }
  std::vector<AudioClipRef> rendered(oneShots.size());
  RunJobs(oneShots.size(), [&](size_t i) {
    rendered[i] = AudioSynthesizer::Synthesize(oneShots[i].second, oneShots[i].first);
  });
  for (size_t i = 0; i < oneShots.size(); ++i) clips_.emplace(std::move(oneShots[i].first), std::move(rendered[i]));
}

AudioClipRef AudioClipLibrary::RenderLater(std::string name, SoundDefinition definition, size_t frames) {
  auto clip = std::make_shared<AudioClip>(std::move(name), definition.IsStereo() ? 2 : 1, frames);
  {
    std::lock_guard lock(mutex_);
    loops_.push_back({clip, std::move(definition)});
  }
  loopQueued_.notify_one();
  if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { RenderLoops(stop); });
  return clip;
}

void AudioClipLibrary::RenderLoops(std::stop_token stop) {
  for (;;) {
    PendingLoop next;
    {
      std::unique_lock lock(mutex_);
      if (!loopQueued_.wait(lock, stop, [&] { return !loops_.empty(); })) return;
      next = std::move(loops_.front());
      loops_.pop_front();
    }
    std::vector<float> samples = AudioSynthesizer::Render(next.definition, stop);
    if (stop.stop_requested()) return;
    next.clip->Fill(std::move(samples));
    // The scratch of a long render stays in this thread's heap arena unless handed back.
    bool last;
    {
      std::lock_guard lock(mutex_);
      last = loops_.empty();
    }
    if (last) ReleaseFreeMemory();
  }
}

}  // namespace engine
