#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: float samples at the mixer's rate, mono or stereo interleaved.
class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 48000;

  // `samples` holds frames × channels values; channels is 1 or 2.
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  float length() const { return static_cast<float>(frames()) / SAMPLE_RATE; }
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  std::vector<float> samples_;
};

// Clips are immutable and shared by every source and voice that plays them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
