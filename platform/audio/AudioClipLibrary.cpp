#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/AudioSynthesizer.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(World& world) : world_(world) {}

AudioClipRef AudioClipLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  Resources& resources = world_.GetService<Resources>();
  if (!resources.Exists(key + ".json")) throw ResourceNotFound(key);
  AudioClipRef clip = AudioSynthesizer::FromJson(resources.LoadText(key + ".json"), key);
  clips_.emplace(std::move(key), clip);
  return clip;
}

}  // namespace engine
