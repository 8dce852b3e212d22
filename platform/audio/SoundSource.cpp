/*
 * Keeps a component's sound settings in its own fields and mirrors them to a mixer source that
 * exists from Awake to OnDestroy. A setter called before Awake only stores its value; Awake
 * creates the source and sends the stored settings over. While mixer_ is null, playing and
 * stopping do nothing and isPlaying is false.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace engine {

void SoundSource::SetClipPath(std::string path) {
  clipPath_ = std::move(path);
  // An empty path leaves the current clip in place.
  if (mixer_ && !clipPath_.empty()) clip_ = GetWorld().GetService<AudioClipLibrary>().Load(clipPath_);
}

void SoundSource::SetVolume(float volume) {
  volume_ = Mathf::Clamp01(volume);
  if (mixer_) mixer_->SetVolume(id_, volume_);
}

void SoundSource::SetPitch(float pitch) {
  pitch_ = Mathf::Clamp(pitch, 0.0f, AudioMixer::MAX_PITCH);
  if (mixer_) mixer_->SetPitch(id_, pitch_);
}

void SoundSource::SetLoop(bool loop) {
  loop_ = loop;
  if (mixer_) mixer_->SetLoop(id_, loop_);
}

void SoundSource::Play() {
  if (mixer_ && isActiveAndEnabled()) mixer_->Play(id_, clip_);
}

void SoundSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (mixer_ && isActiveAndEnabled()) mixer_->PlayOneShot(id_, clip, volumeScale);
}

void SoundSource::Stop() {
  if (mixer_) mixer_->Stop(id_);
}

void SoundSource::SetMixGroup(MixGroup group) {
  mixGroup_ = group;
  if (mixer_) mixer_->SetMixGroup(id_, group);
}

bool SoundSource::isPlaying() const { return mixer_ && mixer_->IsPlaying(id_); }

void SoundSource::Awake() {
  mixer_ = &GetWorld().GetService<AudioMixer>();
  id_ = mixer_->CreateSource();
  mixer_->SetVolume(id_, volume_);
  mixer_->SetPitch(id_, pitch_);
  mixer_->SetLoop(id_, loop_);
  mixer_->SetMixGroup(id_, mixGroup_);
  // A path wins over a clip set directly, since the load replaces clip_.
  if (!clipPath_.empty()) clip_ = GetWorld().GetService<AudioClipLibrary>().Load(clipPath_);
}

void SoundSource::OnEnable() {
  if (playOnAwake_) Play();
}

void SoundSource::OnDisable() { Stop(); }

void SoundSource::OnDestroy() {
  if (mixer_) mixer_->DestroySource(id_);
  // Later calls on this component then skip the destroyed id.
  mixer_ = nullptr;
}

}  // namespace engine
