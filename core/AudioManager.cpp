/*
 * Builds the sound sources from the two scene tables and then plays by name. SetupSources runs in
 * Awake, loads the effects' clips, gives each row its source and copies the finished rows into the
 * two name maps, which PlaySfx, PlayMusic and StopMusic read. Volume fades are tweens bound to a
 * source, and each of these calls kills the source's running fade before starting its own work.
 * OnMainMenu and OnLevelStart choose the tracks for those moments from the rows' flags.
 */
#include "core/AudioManager.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
constexpr float MENU_FADE = 0.65f;
constexpr float LEVEL_START_FADE = 0.25f;
}  // namespace

void AudioManager::Awake() {
  // Registered in Awake so that components calling LoadManagers in their Start can find it.
  RootManager::Of(GetWorld()).Register(&RootManager::audioManager, this);
  SetupSources();
}

void AudioManager::Start() { LoadManagers(); }

void AudioManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::audioManager, this); }

SoundSource* AudioManager::AddSource() { return gameObject().AddComponent<SoundSource>(); }

void AudioManager::SetupSources() {
  AudioClipLibrary& clips = GetWorld().GetService<AudioClipLibrary>();
  std::vector<std::string> paths;
  for (const SfxClipsClass& sfx : sfxClips)
    if (!sfx.audioClip.empty()) paths.push_back(sfx.audioClip);
  for (const MainSoundsClass& music : mainSounds)
    if (!music.soundClip.empty()) paths.push_back(music.soundClip);
  // All the paths are handed over together before the first single Load below.
  clips.Preload(paths);
  _mainSfxSource = AddSource();
  for (SfxClipsClass& sfx : sfxClips) {
    if (!sfx.audioClip.empty()) sfx.clip = clips.Load(sfx.audioClip);
    // Pitch is set on the source, so on the shared source a pitched effect would also change the
    // effects played after it.
    if (sfx.randomizePitch || sfx.usingPitch) {
      SoundSource* own = AddSource();
      own->SetClip(sfx.clip);
      own->SetVolume(sfx.clipVolume);
      sfx.mySource = own;
    } else {
      sfx.mySource = _mainSfxSource;
    }
    // The map takes a copy, so this must come after the clip and source are set, and later changes
    // to sfxClips do not reach PlaySfx. If two rows share a name, the later one wins.
    SfxSources.insert_or_assign(sfx.clipName, sfx);
  }
  for (MainSoundsClass& music : mainSounds) {
    SoundSource* own = AddSource();
    own->SetMixGroup(engine::MixGroup::Music);
    own->SetClipPath(music.soundClip);
    own->SetLoop(music.loop);
    own->SetVolume(music.clipVolume);
    own->SetPlayOnAwake(music.autoPlay);
    music.mySource = own;
    MusicSources.insert_or_assign(music.clipName, music);
    // An autoplay track starts at its full clipVolume, without the fade PlayMusic gives.
    if (music.autoPlay) own->Play();
  }
}

// Reads and writes go through a Ref, so a step taken after the source is gone reads 0 and writes
// nothing.
Tweener<float> AudioManager::TweenVolume(SoundSource& source, float to, float duration) {
  Ref<SoundSource> ref(&source);
  return GetWorld()
      .GetService<TweenService>()
      .To<float>([ref] { return ref ? ref->volume() : 0.0f; },
                 [ref](float volume) {
                   if (ref) ref->SetVolume(volume);
                 },
                 to, duration)
      .SetTarget(source);
}

void AudioManager::KillVolumeTweens(SoundSource& source) { GetWorld().GetService<TweenService>().KillTarget(source); }

void AudioManager::PlaySfx(const std::string& clipName, float pitch, bool fadeIn, float fadeInDuration,
                           float volumeMultiplier) {
  auto it = SfxSources.find(clipName);
  if (it == SfxSources.end()) return;
  const SfxClipsClass& sfx = it->second;
  SoundSource* source = sfx.mySource.Get();
  if (!source) return;

  // A fade still running from an earlier play would keep overwriting the volume set below.
  KillVolumeTweens(*source);
  source->SetClip(sfx.clip);
  source->SetVolume(sfx.clipVolume * volumeMultiplier);
  if (fadeIn) {
    source->SetVolume(0.0f);
    TweenVolume(*source, sfx.clipVolume, fadeInDuration);
  }
  // The random pitch takes precedence over the caller's: a randomizeRange of 0.1 gives a pitch
  // between 0.9 and 1.1. A row with neither option ignores the pitch argument.
  if (sfx.randomizePitch)
    source->SetPitch(GetWorld().random().Range(1.0f - sfx.randomizeRange, 1.0f + sfx.randomizeRange));
  else if (sfx.usingPitch)
    source->SetPitch(pitch);

  // Cutting off keeps rapid repeats from piling up; overlapping keeps short ones crisp.
  if (sfx.shouldNotSpam) source->Play();
  else source->PlayOneShot(sfx.clip);
}

void AudioManager::PlayMusic(const std::string& musicName, float fadeInDuration) {
  auto it = MusicSources.find(musicName);
  if (it == MusicSources.end()) return;
  const MainSoundsClass& music = it->second;
  SoundSource* source = music.mySource.Get();
  if (!source) return;

  // A fade-out begun by StopMusic would otherwise go on pulling the volume down and stop the track
  // when it completed.
  KillVolumeTweens(*source);
  // Silenced before Play, so the track is not heard at its old volume for a moment before the
  // fade.
  source->SetVolume(0.0f);
  source->Play();
  // The target comes from the table row and not from the source, whose volume an earlier StopMusic
  // may have left at 0.
  TweenVolume(*source, music.clipVolume, fadeInDuration);
}

void AudioManager::StopMusic(const std::string& musicName, float fadeOutDuration) {
  auto it = MusicSources.find(musicName);
  if (it == MusicSources.end()) return;
  SoundSource* source = it->second.mySource.Get();
  if (!source) return;

  KillVolumeTweens(*source);
  Ref<SoundSource> ref(source);
  // The source keeps playing while it fades and is stopped only when the volume has reached 0.
  TweenVolume(*source, 0.0f, fadeOutDuration).OnComplete([ref] {
    if (ref) ref->Stop();
  });
}

void AudioManager::OnMainMenu() {
  for (const MainSoundsClass& music : mainSounds) {
    // The menu flag is tested first, so a row that is both mainMenuOnly and alwaysOn is started. A
    // row that is only alwaysOn is left as it is, and the rest fade out.
    if (music.mainMenuOnly) PlayMusic(music.clipName, MENU_FADE);
    else if (!music.alwaysOn) StopMusic(music.clipName, MENU_FADE);
  }
}

void AudioManager::OnLevelStart() {
  for (const MainSoundsClass& music : mainSounds)
    if (music.mainMenuOnly) StopMusic(music.clipName, MENU_FADE);
  // Overlaps with the menu's fade-out: the game track is at full volume after 0.25 s, while the
  // menu tracks take 0.65 s to go silent. Without a row of this name nothing starts.
  PlayMusic("MainGame", LEVEL_START_FADE);
}

}  // namespace game
