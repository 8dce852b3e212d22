/*
 * Sorts SDL events, one at a time, into two places. Pointer, key, text and stick input goes
 * straight to the router, while matters for the main loop, such as quitting, a screenshot or a
 * newly attached pad, are recorded in the events structure. TranslateSdlEvent picks the path by
 * event type and hands window, key and pad events to helpers; other types are dropped.
 */
#include "frontend/input/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace frontend {

namespace {

void TranslateWindowEvent(const SDL_WindowEvent& e, PlatformEvents& events) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The two focus flags exclude each other, so when both events are read into the same
      // structure the later one wins.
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
  // A held key repeats, and a repeated F11 would ask for the fullscreen switch again. Both
  // function keys still go on to the router below.
  if (down && !e.repeat) {
    if (e.keysym.sym == SDLK_F11) events.toggleFullscreen = true;
    if (e.keysym.sym == SDLK_F12) events.screenshot = true;
  }
  const char* name = SDL_GetKeyName(e.keysym.sym);
  if (name && *name) input.Key(down, e.repeat != 0, name);
}

// Stick axes come as -32768..32767, y down; the router wants [-1, 1], y up.
float Axis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

void TranslatePad(const SDL_Event& event, InputRouter& input, PlatformEvents& events) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL gives a device index for an added pad but an instance id for a removed one, so the two
      // lists hold different kinds of number.
      events.padsAdded.push_back(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      events.padsRemoved.push_back(event.cdevice.which);
      // No more axis events will come from the removed pad, so its last lean would otherwise keep
      // steering.
      input.Stick(0, 0);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.StickX(Axis(event.caxis.value));
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.StickY(-Axis(event.caxis.value));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      // The string is SDL's own button name, such as "a" or "dpup", which is what PadButton
      // compares against.
      if (name) input.PadButton(event.type == SDL_CONTROLLERBUTTONDOWN, name);
      break;
    }
    default:
      break;
  }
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
      // A press made from a touch could otherwise claim the pointer first and lock out the finger
      // itself.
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
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      TranslatePad(event, input, events);
      break;
    default:
      break;
  }
}

}  // namespace frontend
