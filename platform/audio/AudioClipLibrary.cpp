#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/AudioSynthesizer.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(World& world) : world_(world) {}

AudioClipLibrary::~AudioClipLibrary() {
  // Every worker hears the stop before the first join, so they wind down together.
  for (std::jthread& worker : workers_) worker.request_stop();
}

AudioClipRef AudioClipLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  Resources& resources = world_.GetService<Resources>();
  if (!resources.Exists(key + ".json")) throw ResourceNotFound(key);
  SoundDefinition definition = SoundDefinition::Parse(resources.LoadText(key + ".json"), key);
  const size_t loopFrames = AudioSynthesizer::LoopFrames(definition);
  AudioClipRef clip = loopFrames > 0 ? RenderLater(key, std::move(definition), loopFrames)
                                     : AudioSynthesizer::Synthesize(definition, key);
  clips_.emplace(std::move(key), clip);
  return clip;
}

AudioClipRef AudioClipLibrary::RenderLater(std::string name, SoundDefinition definition, size_t frames) {
  auto clip = std::make_shared<AudioClip>(std::move(name), definition.IsStereo() ? 2 : 1, frames);
  // The worker shares the clip, so a clip dropped by everyone else is still alive to be filled.
  workers_.emplace_back([clip, definition = std::move(definition)](std::stop_token stop) {
    std::vector<float> samples = AudioSynthesizer::Render(definition, stop);
    if (!stop.stop_requested()) clip->Fill(std::move(samples));
  });
  return clip;
}

}  // namespace engine
