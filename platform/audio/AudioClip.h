#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: float samples at the mixer's rate, mono or stereo interleaved.
// A clip can be handed out before its samples exist (a music loop rendered on a worker): it
// knows its frames at once, and its samples appear, all together, when it becomes ready.
class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 48000;

  // `samples` holds frames × channels values; channels is 1 or 2. The clip is ready at once.
  AudioClip(std::string name, int channels, std::vector<float> samples);
  // A pending clip of `frames` frames; Fill makes it ready.
  AudioClip(std::string name, int channels, size_t frames);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / SAMPLE_RATE; }
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Empty until the clip is ready.
  const std::vector<float>& samples() const;

  // Publishes a pending clip's samples, frames × channels of them, from any thread; once.
  void Fill(std::vector<float> samples);

 private:
  std::string name_;
  int channels_;
  size_t frames_ = 0;
  std::vector<float> samples_;  // written once, before ready_ is set, and never after
  std::atomic<bool> ready_;
};

// Clips are immutable once ready and shared by every source and voice that plays them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
