#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace engine {

// A component that plays clips through the world's mixer. Play restarts the source's own voice
// (a running play is cut off); PlayOneShot adds a voice on top, so quick repeats overlap.
// Volume and pitch changes reach what is already playing, which is how fades work. A source
// plays only while its object is active: disabling it stops every voice.
class SoundSource : public Component {
 public:
  SoundSource() = default;
  explicit SoundSource(AudioClipRef clip) : clip_(std::move(clip)) {}

  const AudioClipRef& clip() const { return clip_; }
  // The clip the next Play uses; what plays now goes on.
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  // A clip by resource path ("Audio/Music/MainGame"), loaded when the source wakes; the way
  // templates name a source's clip.
  const std::string& clipPath() const { return clipPath_; }
  void SetClipPath(std::string path);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);    // clamped to [0, 3]
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  MixGroup mixGroup() const { return mixGroup_; }
  void SetMixGroup(MixGroup group);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
  void Stop();
  // Any of its voices still sounds (a stop counts at once, even while the fade runs out).
  bool isPlaying() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioClipRef clip_;
  std::string clipPath_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  MixGroup mixGroup_ = MixGroup::Effects;
  AudioMixer* mixer_ = nullptr;  // a service of the world, which outlives every component
  AudioSourceId id_{};
};

}  // namespace engine
