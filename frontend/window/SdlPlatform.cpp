#include "frontend/window/SdlPlatform.h"

#include <SDL.h>

#include "frontend/input/SdlEventTranslator.h"

namespace frontend {

PlatformEvents SdlPlatform::PollEvents(InputRouter& input) {
  PlatformEvents events;
  SyncMetrics(input);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT) SyncMetrics(input);
    TranslateSdlEvent(event, input, events);
  }
  return events;
}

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
