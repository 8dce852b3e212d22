/*
 * Parses a window size given as text, splitting it at the first x and reading a whole number on
 * either side.
 */
#include "frontend/window/WindowOptions.h"

#include <charconv>

namespace frontend {

std::optional<std::pair<int, int>> WindowOptions::ParseSize(std::string_view text) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Text left over is refused: "540x1170x2" fails because its second part stops at the x. Each
    // side may be 1 to 16384.
    if (ec != std::errc{} || end != part.data() + part.size() || value <= 0 || value > 16384) return std::nullopt;
    return value;
  };
  auto w = number(text.substr(0, x));
  auto h = number(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

}  // namespace frontend
