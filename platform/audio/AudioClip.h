#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: 16-bit samples at the mixer's rate, mono or stereo interleaved, half
// what float samples take and still finer than anything a phone speaker plays.
//
// Nothing is made before someone needs it:
// - a pending clip (a music loop) knows its frames at once; its samples are rendered, on a
//   worker, only once something wants to hear it (Want), and they appear all together;
// - a deferred clip (an effect) knows nothing until it is first asked for its frames or its
//   samples, and is synthesized then, on the spot, once.
class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  // A stored sample is the float value times this, clipped to the 16-bit range: ±2.0 fits,
  // since a layer panned hard to one side carries √2 of its level there, and a step of 1/16384
  // is still far below anything audible.
  static constexpr float PCM_SCALE = 16384.0f;

  // Interleaved samples, mono or stereo; what synthesizing or rendering a clip gives.
  using Render = std::function<std::vector<float>()>;

  // `samples` holds frames × channels values; channels is 1 or 2. The clip is ready at once.
  AudioClip(std::string name, int channels, const std::vector<float>& samples);
  // A pending clip of `frames` frames; Fill makes it ready.
  AudioClip(std::string name, int channels, size_t frames);
  // A deferred clip: `render` runs the first time its frames or samples are asked for.
  AudioClip(std::string name, int channels, Render render);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // A deferred clip is made by this.
  size_t frames() const;
  float length() const { return static_cast<float>(frames()) / SAMPLE_RATE; }
  // Its samples exist. A deferred clip not yet asked for is not ready; a pending one becomes
  // ready, from another thread, some time after Want.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Empty while a pending clip is not ready; a deferred clip is made by this.
  const std::vector<int16_t>& pcm() const;
  // The same as floats in [-1, 1]: a copy, for tools and tests.
  std::vector<float> samples() const;

  // Asks for a pending clip's samples: its library renders them on its worker. Anything that
  // is about to be heard asks (the mixer, when it plays to a listener); nothing else does, so a
  // game played without a listener never renders its music at all. Harmless on other clips.
  void Want() const;
  bool wanted() const { return wanted_.load(std::memory_order_acquire); }
  // What Want calls on a pending clip, set by whoever renders it (once, before it is shared).
  void SetWanted(std::function<void()> onWanted) { onWanted_ = std::move(onWanted); }

  // Publishes a pending clip's samples, frames × channels of them, from any thread; once.
  void Fill(const std::vector<float>& samples);

 private:
  size_t FramesOf(const std::vector<float>& samples) const;
  void Publish(const std::vector<float>& samples) const;
  void MakeDeferred() const;

  std::string name_;
  int channels_;
  // Written once, before ready_ is set, and never after (a deferred clip's when it is made).
  mutable size_t frames_ = 0;
  mutable std::vector<int16_t> pcm_;
  mutable std::atomic<bool> ready_;
  mutable std::atomic<bool> wanted_{false};
  std::function<void()> onWanted_;
  // A deferred clip's recipe, used once under `made_`.
  Render render_;
  mutable std::once_flag made_;
};

// Clips are immutable once ready and shared by every source and voice that plays them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
