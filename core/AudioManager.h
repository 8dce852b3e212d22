#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/DuoBehaviour.h"
#include "core/MainSoundsClass.h"
#include "core/SfxClipsClass.h"
#include "platform/audio/SoundSource.h"
#include "platform/tween/Tween.h"

namespace game {

// Plays every music track and sound effect of the game by name. The two tables come from the
// scene; at creation each row gets the sound source it plays on. Effects that need no pitch
// of their own share one source; pitched effects and every track have their own.
class AudioManager : public DuoBehaviour {
 public:
  std::vector<SfxClipsClass> sfxClips;
  std::vector<MainSoundsClass> mainSounds;
  // The rows by name, as they were when the sources were built.
  std::unordered_map<std::string, SfxClipsClass> SfxSources;
  std::unordered_map<std::string, MainSoundsClass> MusicSources;

  // A name that is in neither table is ignored by every call.
  void PlaySfx(const std::string& clipName, float pitch = 1.0f, bool fadeIn = false, float fadeInDuration = 0.5f,
               float volumeMultiplier = 1.0f);
  void PlayMusic(const std::string& musicName, float fadeInDuration = 0.65f);
  void StopMusic(const std::string& musicName, float fadeOutDuration = 0.65f);
  void OnMainMenu();
  void OnLevelStart();

  SoundSource* mainSfxSource() const { return _mainSfxSource.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupSources();
  SoundSource* AddSource();
  // A tween of the source's volume, bound to the source: killing the source's tweens finds it,
  // and it dies with the source.
  Tweener<float> TweenVolume(SoundSource& source, float to, float duration);
  void KillVolumeTweens(SoundSource& source);

  Ref<SoundSource> _mainSfxSource;
};

}  // namespace game
