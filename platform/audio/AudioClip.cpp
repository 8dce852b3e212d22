#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

namespace {

int CheckedChannels(const std::string& name, int channels) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2");
  return channels;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(CheckedChannels(name_, channels)), samples_(std::move(samples)), ready_(true) {
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': samples do not fill whole frames");
  frames_ = samples_.size() / static_cast<size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, size_t frames)
    : name_(std::move(name)), channels_(CheckedChannels(name_, channels)), frames_(frames), ready_(false) {}

const std::vector<float>& AudioClip::samples() const {
  static const std::vector<float> NONE;
  return ready() ? samples_ : NONE;
}

void AudioClip::Fill(std::vector<float> samples) {
  if (ready()) throw std::logic_error("audio clip '" + name_ + "': filled twice");
  if (samples.size() != frames_ * static_cast<size_t>(channels_))
    throw std::invalid_argument("audio clip '" + name_ + "': samples do not match its frames");
  samples_ = std::move(samples);
  ready_.store(true, std::memory_order_release);
}

}  // namespace engine
