#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// How the game window opens; the command line of the game fills it in.
struct WindowOptions {
  int width = 540;   // window points; portrait, the shape of a phone
  int height = 1170;
  bool fullscreen = false;
  bool vsync = true;
  int msaaSamples = 4;  // 0 turns anti-aliasing off
  std::string title = "Aisle Runner";

  // "540x1170" (or with an upper-case X); nothing for malformed or non-positive sizes.
  static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};

}  // namespace frontend
