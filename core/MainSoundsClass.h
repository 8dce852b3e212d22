#pragma once

#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"

namespace game {

// One row of the audio manager's music table, as the scene sets it.
struct MainSoundsClass {
  std::string clipName = "Music Name";
  // The track's resource path ("Audio/Music/MainGame"); empty for a silent entry.
  std::string soundClip;
  float clipVolume = 1.0f;
  engine::Ref<engine::SoundSource> mySource;
  bool autoPlay = true;
  bool loop = true;
  bool alwaysOn = true;
  bool mainMenuOnly = false;
};

}  // namespace game
