#include "frontend/input/SdlEventTranslator.h"

#include <SDL.h>

namespace frontend {

namespace {

void TranslateWindowEvent(const SDL_WindowEvent& e, PlatformEvents& events) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      events.focusLost = true;
      events.focusGained = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      events.focusGained = true;
      events.focusLost = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      events.quit = true;
      break;
    default:
      break;
  }
}

void TranslateKey(const SDL_KeyboardEvent& e, InputRouter& input, PlatformEvents& events) {
  bool down = e.type == SDL_KEYDOWN;
  if (down && !e.repeat) {
    if (e.keysym.sym == SDLK_F11) events.toggleFullscreen = true;
    if (e.keysym.sym == SDLK_F12) events.screenshot = true;
  }
  const char* name = SDL_GetKeyName(e.keysym.sym);
  if (name && *name) input.Key(down, e.repeat != 0, name);
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, InputRouter& input, PlatformEvents& events) {
  switch (event.type) {
    case SDL_QUIT:
      events.quit = true;
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, events);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.MouseButton(event.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(event.button.x),
                        static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.MouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_FINGERDOWN:
      input.TouchDown(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERMOTION:
      input.TouchMove(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERUP:
      input.TouchUp(event.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, input, events);
      break;
    case SDL_TEXTINPUT:
      input.Text(event.text.text);
      break;
    default:
      break;
  }
}

}  // namespace frontend
