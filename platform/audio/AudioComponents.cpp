/*
 * Registers SoundSource with five named properties, each tied to a getter and a setter, so values
 * written through the registry pass through the setters. Data files use these strings, so renaming
 * one breaks them.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/SoundSource.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<SoundSource>("SoundSource")
      .Property("clip", &SoundSource::clipPath, &SoundSource::SetClipPath)
      .Property("volume", &SoundSource::volume, &SoundSource::SetVolume)
      .Property("pitch", &SoundSource::pitch, &SoundSource::SetPitch)
      .Property("loop", &SoundSource::loop, &SoundSource::SetLoop)
      .Property("playOnAwake", &SoundSource::playOnAwake, &SoundSource::SetPlayOnAwake);
}

}  // namespace engine
