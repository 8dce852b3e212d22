#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

// One character of a label's text once its markup is taken out.
struct StyledChar {
  char32_t codepoint = 0;
  uint32_t sourceIndex = 0;  // byte offset in the label's text
  float fontSize = 0;
  Color color{};
  bool hasColor = false;  // a colour tag applies; otherwise the label's colour does
};

// Reads a label's text with the markup labels understand: <size=N> (also N%, +N, -N) and
// <color=#RRGGBB[AA]> (also <#RRGGBB>), each closed by </size> or </color> and nestable. Tags it
// does not recognise, and closing tags with nothing open, stay in the text as written, so a
// stray "<" never swallows characters.
class RichText {
 public:
  // Replaces `out` with the characters of `text`; `richText` false takes every byte literally.
  void Parse(std::string_view text, float baseSize, bool richText, std::vector<StyledChar>& out);

 private:
  bool TryTag(std::string_view tag, float baseSize);

  std::vector<float> sizes_;
  std::vector<Color> colors_;
};

}  // namespace engine
