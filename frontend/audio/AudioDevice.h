#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace frontend {

// The sound card end of the engine's mixer: an SDL device at 48 kHz, stereo float, whose
// callback pulls the mixer's samples on the audio thread. SDL's drivers are tried in turn,
// quietly; with no usable device (machines without a sound card, CI) it opens on SDL's dummy
// driver, which still pulls at the real rate, so timing and the pull path behave the same,
// only silently.
class AudioDevice {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  static constexpr int CHANNELS = 2;
  // Fills `frames` interleaved stereo frames. Runs on the audio thread.
  using Source = std::function<void(float* interleaved, int frames)>;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts pulling from `source`. Returns false only when not even the dummy driver opens.
  // `notice` gets one line for the person at the keyboard when the device fell back.
  bool Open(Source source, std::string& notice);
  void Close();

  bool IsOpen() const { return device_ != 0; }
  bool IsSilent() const { return silent_; }
  const std::string& driver() const { return driver_; }
  uint64_t FramesPulled() const { return framesPulled_.load(std::memory_order_relaxed); }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  // SDL's drivers that could reach a sound card, in SDL's order of preference.
  static std::vector<std::string> DriversToTry();
  bool OpenOnDriver(const std::string& driver, std::string& reason);
  bool OpenOnCurrentDriver();

  Source source_;
  uint32_t device_ = 0;
  bool silent_ = false;
  std::string driver_;
  std::atomic<uint64_t> framesPulled_{0};
};

}  // namespace frontend
