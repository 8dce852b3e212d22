/*
 * Plays clips as voices, either mixed into stereo floats or moved forward in silence. Play and
 * PlayOneShot add voices; Render advances them whenever it is called, AdvanceByGameTime only under
 * the GameTime clock. Both mark ended voices as finished and let SweepFinished drop them. Public
 * calls take mutex_ and the private helpers expect it to be held, so a helper must not call a
 * public method. A voice knows its source by slot index alone, so its voices must be gone before a
 * slot is reused.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {

struct MixParams {
  const int16_t* samples;
  size_t length;     // clip frames
  double step;       // clip frames per output frame
  bool loop;
  float gain;        // at the start of the buffer, of a full-scale sample
  float gainStep;    // per frame, to reach the new gain by the end of the buffer
};

// Adds one voice into `out`, reading the clip with linear interpolation. Returns the frames
// written; fewer than asked when a clip that does not loop ends. `fadeLeft` counts down a
// fade-out when it is not negative.
template <int CH>
size_t MixFrames(const MixParams& p, double& position, int& fadeLeft, float* out, size_t frames) {
  const double length = static_cast<double>(p.length);
  float gain = p.gain;
  for (size_t i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!p.loop) return i;
      // The remainder keeps the fraction of a frame that overshot: in a 100-frame loop, position
      // 100.5 wraps to 0.5, so the loop does not drift.
      position = std::fmod(position, length);
    }
    size_t i0 = static_cast<size_t>(position);
    // The second sample to blend. At position 99.25 of a 100-frame loop, frame 99 counts for 75%
    // and frame 0 for 25%; without looping the last frame is paired with itself, so nothing past
    // the end is read.
    size_t i1 = i0 + 1 < p.length ? i0 + 1 : (p.loop ? 0 : i0);
    float frac = static_cast<float>(position - static_cast<double>(i0));
    gain += p.gainStep;
    float g = gain;
    if (fadeLeft >= 0) {
      // The fade runs from 64/64 down to 1/64. Returning early at zero gives a short count, which
      // is how MixVoice learns that the voice is over.
      if (fadeLeft == 0) return i;
      g *= static_cast<float>(fadeLeft--) / AudioMixer::FADE_FRAMES;
    }
    for (int c = 0; c < 2; ++c) {
      int from = CH == 1 ? 0 : c;
      const float a = p.samples[i0 * CH + from], b = p.samples[i1 * CH + from];
      out[i * 2 + c] += (a + (b - a) * frac) * g;
    }
    position += p.step;
  }
  return frames;
}

}  // namespace

AudioMixer::AudioMixer(World& world) {
  sources_.resize(1);
  world.AddPhaseHook(FramePhase::LateFrame, [this](float dt) { AdvanceByGameTime(dt); });
}

AudioMixer::Source* AudioMixer::Find(AudioSourceId id) {
  if (id.index == 0 || id.index >= sources_.size()) return nullptr;
  Source& s = sources_[id.index];
  // The pointer refers into sources_, which CreateSource may reallocate, so it must not be kept
  // after the lock is released.
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const AudioMixer::Source* AudioMixer::Find(AudioSourceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

AudioSourceId AudioMixer::CreateSource() {
  std::lock_guard lock(mutex_);
  uint32_t index;
  if (!freeSources_.empty()) {
    index = freeSources_.back();
    freeSources_.pop_back();
  } else {
    index = static_cast<uint32_t>(sources_.size());
    sources_.emplace_back();
  }
  Source& s = sources_[index];
  // The generation survives the reset, so old handles stay stale: once {3, 1} is destroyed, slot 3
  // is handed out as {3, 2} and {3, 1} finds nothing.
  uint32_t generation = s.generation;
  s = Source{};
  s.generation = generation;
  s.live = true;
  return {index, generation};
}

void AudioMixer::DestroySource(AudioSourceId id) {
  std::lock_guard lock(mutex_);
  Source* s = Find(id);
  if (!s) return;
  // These voices are removed before the slot is freed; otherwise they would go on playing with the
  // settings of its next owner.
  for (Voice& v : voices_)
    if (v.source == id.index) v.finished = true;
  SweepFinished();
  s->live = false;
  ++s->generation;
  freeSources_.push_back(id.index);
}

void AudioMixer::SetVolume(AudioSourceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->volume = Mathf::Clamp01(volume);
}

void AudioMixer::SetMixGroup(AudioSourceId id, MixGroup group) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->group = group;
}

void AudioMixer::SetGroupVolume(MixGroup group, float volume) {
  std::lock_guard lock(mutex_);
  groupVolumes_[static_cast<size_t>(group)] = Mathf::Clamp01(volume);
}

float AudioMixer::groupVolume(MixGroup group) const {
  std::lock_guard lock(mutex_);
  return groupVolumes_[static_cast<size_t>(group)];
}

void AudioMixer::SetPitch(AudioSourceId id, float pitch) {
  std::lock_guard lock(mutex_);
  // Pitch 0 is allowed and freezes a voice in place: it never reaches the end of its clip and
  // still counts as playing.
  if (Source* s = Find(id)) s->pitch = Mathf::Clamp(pitch, 0.0f, MAX_PITCH);
}

void AudioMixer::SetLoop(AudioSourceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Source* s = Find(id)) s->loop = loop;
}

void AudioMixer::Play(AudioSourceId id, AudioClipRef clip) {
  // An effect heard for the first time is made here, before the lock the sound card waits on.
  const bool sounds = clip && clip->frames() > 0;
  std::lock_guard lock(mutex_);
  if (!Find(id)) return;
  // Runs before AddVoice so that the new voice is not faded too, and before the check on sounds,
  // so playing a null or empty clip still cuts the source's own voice.
  FadeOut(id.index, false);
  if (!sounds) return;
  if (clock_ == AudioClock::Pulled) clip->Want();
  AddVoice(Voice{id.index, std::move(clip)});
}

void AudioMixer::PlayOneShot(AudioSourceId id, AudioClipRef clip, float volumeScale) {
  const bool sounds = clip && clip->frames() > 0;
  std::lock_guard lock(mutex_);
  if (!Find(id) || !sounds) return;
  if (clock_ == AudioClock::Pulled) clip->Want();
  Voice v{id.index, std::move(clip)};
  v.volumeScale = std::max(0.0f, volumeScale);
  v.oneShot = true;
  AddVoice(std::move(v));
}

void AudioMixer::Stop(AudioSourceId id) {
  std::lock_guard lock(mutex_);
  if (Find(id)) FadeOut(id.index, true);
}

bool AudioMixer::IsPlaying(AudioSourceId id) const {
  std::lock_guard lock(mutex_);
  if (!Find(id)) return false;
  // A fading voice does not count, so this is false right after Stop even though the fade can
  // still be heard.
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == id.index && !v.finished && v.fadeLeft < 0; });
}

void AudioMixer::SetListenerVolume(float volume) {
  std::lock_guard lock(mutex_);
  listenerVolume_ = Mathf::Clamp01(volume);
}

float AudioMixer::listenerVolume() const {
  std::lock_guard lock(mutex_);
  return listenerVolume_;
}

void AudioMixer::SetClock(AudioClock clock) {
  std::lock_guard lock(mutex_);
  clock_ = clock;
  pendingFrames_ = 0.0;
  // Someone listens from now on: what plays already must be made to be heard.
  if (clock == AudioClock::Pulled)
    for (const Voice& v : voices_) v.clip->Want();
}

AudioClock AudioMixer::clock() const {
  std::lock_guard lock(mutex_);
  return clock_;
}

size_t AudioMixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::AddVoice(Voice voice) {
  if (voices_.size() >= MAX_VOICES) {
    // Voices are kept in starting order, so the first one-shot found is the oldest. If there is
    // none, the oldest voice of any kind goes, cut without a fade.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
  }
  voices_.push_back(std::move(voice));
}

void AudioMixer::FadeOut(uint32_t source, bool oneShotsToo) {
  // Voices already fading are left alone, since a repeated Stop would otherwise restart their fade
  // at full level.
  for (Voice& v : voices_)
    if (v.source == source && v.fadeLeft < 0 && (oneShotsToo || !v.oneShot)) v.fadeLeft = FADE_FRAMES;
}

void AudioMixer::Render(float* out, size_t frames) {
  std::memset(out, 0, frames * CHANNELS * sizeof(float));
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) MixVoice(v, sources_[v.source], out, frames);
  SweepFinished();
  for (size_t i = 0; i < frames * CHANNELS; ++i) out[i] = Mathf::Clamp(out[i] * listenerVolume_, -1.0f, 1.0f);
}

void AudioMixer::AdvanceByGameTime(float seconds) {
  std::lock_guard lock(mutex_);
  if (clock_ != AudioClock::GameTime) return;
  // The fraction of a frame carries over: if a step comes to 480.48 frames, 480 are played and
  // 0.48 is added to the next step.
  pendingFrames_ += static_cast<double>(seconds) * SAMPLE_RATE;
  auto frames = static_cast<size_t>(pendingFrames_);
  pendingFrames_ -= static_cast<double>(frames);
  for (Voice& v : voices_) SkipVoice(v, sources_[v.source], frames);
  SweepFinished();
}

void AudioMixer::MixVoice(Voice& v, const Source& s, float* out, size_t frames) const {
  // Zero frames must return here because the gain step below divides by frames.
  if (v.finished || frames == 0) return;
  // A clip still rendering sounds as silence but keeps its place, so it comes in on the beat.
  if (!v.clip->ready()) {
    SkipVoice(v, s, frames);
    return;
  }
  float target = s.volume * v.volumeScale * groupVolumes_[static_cast<size_t>(s.group)];
  // A new voice starts at its target gain; later changes are spread over the buffer, so going from
  // 1.0 to 0.5 over 500 frames moves the gain by -0.001 a frame.
  if (v.gain < 0.0f) v.gain = target;
  // The clip's samples are 16-bit: the gain takes them to [-1, 1] on the way.
  constexpr float TO_UNIT = 1.0f / AudioClip::PCM_SCALE;
  MixParams p{v.clip->pcm().data(), v.clip->frames(), s.pitch, s.loop && !v.oneShot, v.gain * TO_UNIT,
              (target - v.gain) * TO_UNIT / static_cast<float>(frames)};
  size_t written = v.clip->channels() == 1 ? MixFrames<1>(p, v.position, v.fadeLeft, out, frames)
                                           : MixFrames<2>(p, v.position, v.fadeLeft, out, frames);
  v.gain = target;
  if (written < frames) v.finished = true;
}

void AudioMixer::SkipVoice(Voice& v, const Source& s, size_t frames) const {
  if (v.finished) return;
  if (v.fadeLeft >= 0) {
    // With 64 fade frames left, skipping 800 ends the voice, while skipping 40 leaves 24.
    if (static_cast<size_t>(v.fadeLeft) <= frames) {
      v.finished = true;
      return;
    }
    v.fadeLeft -= static_cast<int>(frames);
  }
  // Keeps the gain current, so a voice that becomes audible later does not ramp from an outdated
  // level.
  v.gain = s.volume * v.volumeScale * groupVolumes_[static_cast<size_t>(s.group)];
  v.position += static_cast<double>(s.pitch) * static_cast<double>(frames);
  // Never zero, because Play and PlayOneShot turn away clips without frames; the fmod below relies
  // on that.
  double length = static_cast<double>(v.clip->frames());
  if (v.position < length) return;
  if (s.loop && !v.oneShot) v.position = std::fmod(v.position, length);
  else v.finished = true;
}

void AudioMixer::SweepFinished() {
  // remove_if preserves the order of the remaining voices, which AddVoice needs to find the
  // oldest.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.finished; }),
                voices_.end());
}

}  // namespace engine
