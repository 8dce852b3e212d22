#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class World;

// A sound source as the mixer knows it. Index from 1 plus a generation, so zero is "none" and
// a handle to a released source is recognised and ignored.
struct AudioSourceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const AudioSourceId&) const = default;
};

// What a source plays, for the two volumes a player sets apart.
enum class MixGroup : uint8_t { Effects, Music };

// Who moves playback forward.
enum class AudioClock {
  GameTime,  // each world frame advances every voice by the frame's time, silently (headless)
  Pulled,    // only Render does: a sound card's callback or a test pulls the samples
};

// The software mixer of a world: every playing voice of every sound source, rendered into an
// interleaved stereo float buffer at 48 kHz, with pitch by resampling. The game thread posts
// plays and stops while an audio thread pulls samples, so every call takes one lock; Render
// holds it for the length of one mix, a few tens of microseconds.
class AudioMixer {
 public:
  static constexpr int SAMPLE_RATE = AudioClip::SAMPLE_RATE;
  static constexpr int CHANNELS = 2;
  // Past this many voices the oldest one-shot gives way to a new voice.
  static constexpr size_t MAX_VOICES = 64;
  // A cut or stopped voice fades out over this many frames (1.3 ms) rather than clicking.
  static constexpr int FADE_FRAMES = 64;
  static constexpr float MAX_PITCH = 3.0f;

  explicit AudioMixer(World& world);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  AudioSourceId CreateSource();
  // Silences the source's voices at once and forgets it.
  void DestroySource(AudioSourceId source);
  // Volume in [0, 1] and pitch in [0, MAX_PITCH] apply at once to what the source plays.
  void SetVolume(AudioSourceId source, float volume);
  void SetPitch(AudioSourceId source, float pitch);
  void SetLoop(AudioSourceId source, bool loop);

  // The source's own voice starts over with `clip`, cutting the one it had; its one-shots go on.
  // A clip that is not ready yet plays as silence, its position moving as if it sounded.
  void Play(AudioSourceId source, AudioClipRef clip);
  // Another voice on top of whatever the source plays; never loops.
  void PlayOneShot(AudioSourceId source, AudioClipRef clip, float volumeScale = 1.0f);
  // Every voice of the source: its own and its one-shots.
  void Stop(AudioSourceId source);
  bool IsPlaying(AudioSourceId source) const;

  // Sources play as effects until told otherwise; each group has its own gain in [0, 1].
  void SetMixGroup(AudioSourceId source, MixGroup group);
  void SetGroupVolume(MixGroup group, float volume);
  float groupVolume(MixGroup group) const;

  // The global gain of the mix, in [0, 1]; 0 silences everything while voices keep moving.
  void SetListenerVolume(float volume);
  float listenerVolume() const;

  void SetClock(AudioClock clock);
  AudioClock clock() const;

  // Mixes the next `frames` stereo frames into `out` (frames × 2 floats, overwritten).
  void Render(float* out, size_t frames);
  size_t VoiceCount() const;

 private:
  struct Source {
    uint32_t generation = 1;
    bool live = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    MixGroup group = MixGroup::Effects;
  };
  struct Voice {
    uint32_t source = 0;
    AudioClipRef clip;
    double position = 0.0;    // in clip frames
    float volumeScale = 1.0f;
    float gain = -1.0f;       // gain reached at the end of the last mix; negative before the first
    bool oneShot = false;
    int fadeLeft = -1;        // frames left of a fade-out; -1 while not fading
    bool finished = false;
  };

  Source* Find(AudioSourceId id);
  const Source* Find(AudioSourceId id) const;
  void AddVoice(Voice voice);
  void FadeOut(uint32_t source, bool oneShotsToo);
  void AdvanceByGameTime(float seconds);
  void MixVoice(Voice& voice, const Source& source, float* out, size_t frames) const;
  void SkipVoice(Voice& voice, const Source& source, size_t frames) const;
  void SweepFinished();

  mutable std::mutex mutex_;
  std::vector<Source> sources_;  // slot 0 unused
  std::vector<uint32_t> freeSources_;
  std::vector<Voice> voices_;    // in the order they started
  float listenerVolume_ = 1.0f;
  float groupVolumes_[2] = {1.0f, 1.0f};
  AudioClock clock_ = AudioClock::GameTime;
  double pendingFrames_ = 0.0;   // game time not yet turned into whole frames
};

}  // namespace engine
