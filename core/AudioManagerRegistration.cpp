/*
 * Describes the audio manager and the rows of its two tables to the engine's registry, so that
 * both tables can be filled from scene data.
 */
#include "core/AudioManagerRegistration.h"

#include "core/AudioManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterAudioManager(engine::ComponentRegistry& registry) {
  // The row types are registered ahead of the manager whose tables are made of them. The loaded
  // clip has no field here, because SetupSources fetches it from the audioClip path.
  registry.RegisterStruct<SfxClipsClass>("SfxClipsClass")
      .Field("clipName", &SfxClipsClass::clipName)
      .Field("audioClip", &SfxClipsClass::audioClip)
      .Field("clipVolume", &SfxClipsClass::clipVolume)
      .Field("randomizePitch", &SfxClipsClass::randomizePitch)
      .Field("usingPitch", &SfxClipsClass::usingPitch)
      .Field("randomizeRange", &SfxClipsClass::randomizeRange)
      .Field("mySource", &SfxClipsClass::mySource)
      .Field("shouldNotSpam", &SfxClipsClass::shouldNotSpam);
  // A mySource value given in a scene does not last: SetupSources assigns the source of every row
  // in both tables.
  registry.RegisterStruct<MainSoundsClass>("MainSoundsClass")
      .Field("clipName", &MainSoundsClass::clipName)
      .Field("soundClip", &MainSoundsClass::soundClip)
      .Field("clipVolume", &MainSoundsClass::clipVolume)
      .Field("mySource", &MainSoundsClass::mySource)
      .Field("autoPlay", &MainSoundsClass::autoPlay)
      .Field("loop", &MainSoundsClass::loop)
      .Field("alwaysOn", &MainSoundsClass::alwaysOn)
      .Field("mainMenuOnly", &MainSoundsClass::mainMenuOnly);
  // Only the two tables are exposed; the maps by name and the shared effects source are built from
  // them in Awake.
  registry.Register<AudioManager>("AudioManager")
      .Field("sfxClips", &AudioManager::sfxClips)
      .Field("mainSounds", &AudioManager::mainSounds);
}

}  // namespace game
