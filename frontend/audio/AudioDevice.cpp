#include "frontend/audio/AudioDevice.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace frontend {

namespace {

// Points the process's standard error at /dev/null for as long as it lives.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Source source, std::string& notice) {
  Close();
  source_ = std::move(source);
  std::string reason;
  {
    // Sound libraries (ALSA above all) write their own complaints to stderr while a driver is
    // probed on a machine without a card; what matters reaches the player in one line below.
    QuietStderr quiet;
    for (const std::string& driver : DriversToTry())
      if (OpenOnDriver(driver, reason)) return true;
    // The dummy driver pulls at the real rate, so the game's sound clock runs the same.
    if (OpenOnDriver("dummy", reason)) {
      silent_ = true;
      notice = "no sound device (" + reason + "); playing silently";
      return true;
    }
  }
  notice = "no audio device could be opened (" + reason + "); sound is off";
  return false;
}

std::vector<std::string> AudioDevice::DriversToTry() {
  // A driver the person asked for is the only one worth trying.
  if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) return {asked};
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    if (name != "dummy" && name != "disk") drivers.push_back(name);
  }
  return drivers;
}

bool AudioDevice::OpenOnDriver(const std::string& driver, std::string& reason) {
  // Over any SDL_AUDIODRIVER in the environment, so each driver in turn is the one tried.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenOnCurrentDriver()) return true;
  if (reason.empty()) reason = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool AudioDevice::OpenOnCurrentDriver() {
  SDL_AudioSpec want{};
  want.freq = SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = CHANNELS;
  want.samples = 512;  // about 11 ms: short enough for footsteps to sound on time
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the card wants, the mixer always sees 48k.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  silent_ = false;
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  int frames = bytes / static_cast<int>(sizeof(float) * CHANNELS);
  auto* out = reinterpret_cast<float*>(stream);
  if (device->source_) {
    device->source_(out, frames);
  } else {
    std::memset(stream, 0, static_cast<size_t>(bytes));
  }
  device->framesPulled_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace frontend
