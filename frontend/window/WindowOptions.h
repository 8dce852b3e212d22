#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/input/KeyBindings.h"

namespace frontend {

// How the game window opens; the command line of the game fills it in.
struct WindowOptions {
  int width = 540;   // window points; portrait, the shape of a phone
  int height = 1170;
  // The default window: the size above is replaced by the tallest phone-shaped window the
  // display holds.
  bool fitToDisplay = false;
  // Where the window was last left (top-left corner, screen points); else centred.
  std::optional<std::pair<int, int>> position;
  bool fullscreen = false;
  bool vsync = true;
  int msaaSamples = 4;  // 0 turns anti-aliasing off
  // For a player who has not chosen yet (a first start): anti-aliasing then follows the
  // renderer (off on a software one, see RenderQuality) and the game is told what it got.
  bool antiAliasingByRenderer = false;
  std::string title = "Aisle Runner";
  KeyBindings keys;

  // "540x1170" (or with an upper-case X); nothing for malformed or non-positive sizes.
  static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};

}  // namespace frontend
