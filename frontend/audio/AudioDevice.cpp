#include "frontend/audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace frontend {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Source source, std::string& notice) {
  Close();
  source_ = std::move(source);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenOnCurrentDriver()) return true;
  std::string reason = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Over any SDL_AUDIODRIVER in the environment: that driver is the one that just failed.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenOnCurrentDriver()) {
    notice = "No audio device could be opened (" + reason + "); sound is off.";
    return false;
  }
  silent_ = true;
  notice = "No sound device (" + reason + "); running silently.";
  return true;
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
