#include "platform/audio/AudioClipLibrary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/audio/AudioSynthesizer.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(World& /*world*/) : root_(AR_DEFAULT_ASSETS) {}

AudioClipRef AudioClipLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::ifstream file(root_ + "/" + key + ".json", std::ios::binary);
  if (!file) throw std::runtime_error("...no file found - please check the configuration\n" + key);
  std::ostringstream text;
  text << file.rdbuf();
  AudioClipRef clip = AudioSynthesizer::FromJson(text.str(), key);
  clips_.emplace(std::move(key), clip);
  return clip;
}

}  // namespace engine
