/*
 * Holds a sound as 16-bit samples and controls when they come into being. Publish alone writes
 * pcm_, then sets ready_ with release order, so a thread that sees ready() return true also sees
 * the finished samples. It is reached from the first constructor, from Fill for a pending clip, or
 * from MakeDeferred, which frames() and pcm() run first whenever render_ is set.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

int CheckedChannels(const std::string& name, int channels) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': channels must be 1 or 2");
  return channels;
}

int16_t ToPcm(float sample) {
  // Clamping comes before the cast because 2.0 scales to 32768, one past what int16_t holds; it is
  // stored as 32767, while 0.5 becomes 8192.
  const float scaled = std::clamp(sample * AudioClip::PCM_SCALE, -32768.0f, 32767.0f);
  return static_cast<int16_t>(std::lrint(scaled));
}

}  // namespace

// The channel check reads name_, not the moved-from parameter; this works because name_ is
// declared before channels_.
AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples)
    : name_(std::move(name)), channels_(CheckedChannels(name_, channels)), ready_(false) {
  frames_ = FramesOf(samples);
  Publish(samples);
}

AudioClip::AudioClip(std::string name, int channels, size_t frames)
    : name_(std::move(name)), channels_(CheckedChannels(name_, channels)), frames_(frames), ready_(false) {}

AudioClip::AudioClip(std::string name, int channels, Render render)
    : name_(std::move(name)), channels_(CheckedChannels(name_, channels)), ready_(false), render_(std::move(render)) {
  if (!render_) throw std::invalid_argument("audio clip '" + name_ + "': nothing to make it from");
}

size_t AudioClip::FramesOf(const std::vector<float>& samples) const {
  if (samples.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': samples do not fill whole frames");
  return samples.size() / static_cast<size_t>(channels_);
}

void AudioClip::Publish(const std::vector<float>& samples) const {
  pcm_.resize(samples.size());
  std::transform(samples.begin(), samples.end(), pcm_.begin(), ToPcm);
  ready_.store(true, std::memory_order_release);
}

void AudioClip::MakeDeferred() const {
  // Threads asking at the same time wait for one render. If render_ or FramesOf throws, the flag
  // stays unset and the next request tries again.
  std::call_once(made_, [this] {
    const std::vector<float> samples = render_();
    frames_ = FramesOf(samples);
    Publish(samples);
  });
}

size_t AudioClip::frames() const {
  if (render_) MakeDeferred();
  return frames_;
}

const std::vector<int16_t>& AudioClip::pcm() const {
  static const std::vector<int16_t> NONE;
  if (render_) MakeDeferred();
  return ready() ? pcm_ : NONE;
}

std::vector<float> AudioClip::samples() const {
  const std::vector<int16_t>& pcm = this->pcm();
  std::vector<float> out(pcm.size());
  std::transform(pcm.begin(), pcm.end(), out.begin(), [](int16_t s) { return static_cast<float>(s) / PCM_SCALE; });
  return out;
}

void AudioClip::Want() const {
  // The exchange lets one caller through, so onWanted_ runs at most once however many threads ask.
  if (ready() || render_ || wanted_.exchange(true, std::memory_order_acq_rel)) return;
  if (onWanted_) onWanted_();
}

void AudioClip::Fill(const std::vector<float>& samples) {
  if (ready()) throw std::logic_error("audio clip '" + name_ + "': filled twice");
  if (render_) throw std::logic_error("audio clip '" + name_ + "': made from its own recipe");
  if (samples.size() != frames_ * static_cast<size_t>(channels_))
    throw std::invalid_argument("audio clip '" + name_ + "': samples do not match its frames");
  Publish(samples);
}

}  // namespace engine
