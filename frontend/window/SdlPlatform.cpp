/*
 * Drains SDL's event queue into the input router and a PlatformEvents result, keeping game pads
 * and window metrics up to date on the way. The window is borrowed and has to outlive this object.
 */
#include "frontend/window/SdlPlatform.h"

#include <SDL.h>

#include "frontend/input/SdlEventTranslator.h"

namespace frontend {

SdlPlatform::SdlPlatform(SdlWindow& window) : window_(window) {
  // Without pad support the rest still works; the flag keeps the destructor from quitting a
  // subsystem that never started.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPlatform::~SdlPlatform() {
  for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PlatformEvents SdlPlatform::PollEvents(InputRouter& input) {
  PlatformEvents events;
  // Metrics go first, so the events below are translated against the current window size.
  SyncMetrics(input);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT) SyncMetrics(input);
    TranslateSdlEvent(event, input, events);
  }
  PlugPads(events);
  return events;
}

void SdlPlatform::PlugPads(const PlatformEvents& events) {
  for (int index : events.padsAdded)
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) pads_.push_back(pad);
  for (int instance : events.padsRemoved) {
    // Removals carry an instance id, whereas additions carry a device index.
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(instance);
    if (!gone) continue;
    std::erase(pads_, static_cast<void*>(gone));
    SDL_GameControllerClose(gone);
  }
}

// With a null event SDL leaves what arrived in the queue for the next PollEvents.
void SdlPlatform::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

double SdlPlatform::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::SyncMetrics(InputRouter& input) {
  int m[4];
  window_.WindowSize(m[0], m[1]);
  window_.DrawableSize(m[2], m[3]);
  if (std::equal(std::begin(m), std::end(m), std::begin(metrics_))) return;
  std::copy(std::begin(m), std::end(m), std::begin(metrics_));
  input.SetMetrics(m[0], m[1], m[2], m[3]);
}

}  // namespace frontend
