#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"

namespace game {

// One row of the audio manager's effect table, as the scene sets it.
struct SfxClipsClass {
  std::string clipName = "SFX Name";
  // The clip's resource path ("Audio/Sfx/Pop"); empty for a silent entry.
  std::string audioClip;
  float clipVolume = 1.0f;
  bool randomizePitch = false;
  bool usingPitch = false;
  float randomizeRange = 0.15f;
  engine::Ref<engine::SoundSource> mySource;
  bool shouldNotSpam = false;

  // The clip of `audioClip`, loaded when the manager builds its sources.
  engine::AudioClipRef clip;
};

}  // namespace game
