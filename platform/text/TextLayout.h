#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/text/RichText.h"

namespace engine {

class Font;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One character after layout, in the label's local units (y up, origin at the label's pivot).
struct TextCharacter {
  char32_t character = 0;
  uint32_t sourceIndex = 0;  // byte offset in the label's text
  int line = 0;
  Vector2 origin{};  // the pen on the baseline
  float advance = 0;
  float fontSize = 0;
  // The ink box; both corners sit on the origin for blanks.
  Vector2 bottomLeft{}, topRight{};
  Color color{};
  bool hasColor = false;  // from a colour tag; otherwise the label's colour applies
  bool isVisible = false;  // has ink to draw

  Vector2 topLeft() const { return {bottomLeft.x, topRight.y}; }
  Vector2 bottomRight() const { return {topRight.x, bottomLeft.y}; }
};

struct TextLine {
  int firstCharacter = 0;
  int characterCount = 0;
  float width = 0;     // pen extent of its last non-blank character
  float baseline = 0;  // y of the baseline
  float ascender = 0;  // largest ascent of its characters, above the baseline
  float descender = 0; // largest descent, below the baseline (positive)
};

struct TextLayoutSettings {
  TextAlignment alignment = TextAlignment::TopLeft;
  Vector2 boxSize{};  // the rectangle aligned within; zero collapses it onto the pivot
  Vector2 pivot{0.5f, 0.5f};
  bool wordWrapping = true;  // only with a box width
  bool operator==(const TextLayoutSettings&) const = default;
};

// The positions of a label's characters: line breaking (new lines, and words that do not fit
// the box width), vertical metrics per line from the largest size on it, kerning, alignment in
// the box. Reused from layout to layout so that laying out allocates nothing once warm.
class TextLayout {
 public:
  void Build(const std::vector<StyledChar>& chars, const Font& font, const TextLayoutSettings& settings);

  const std::vector<TextCharacter>& characters() const { return characters_; }
  const std::vector<TextLine>& lines() const { return lines_; }
  // The union of the ink boxes of the visible characters; empty at the alignment point when
  // nothing is visible.
  const Rect& bounds() const { return bounds_; }
  // Widest line by advance, and the height of all lines.
  Vector2 preferredSize() const { return preferredSize_; }

 private:
  void BreakLines(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings);
  void MeasureLines(const std::vector<StyledChar>& chars, const Font& font);
  void Place(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings);

  struct Pen {
    const struct GlyphMetrics* glyph = nullptr;
    float advance = 0;
    float kerning = 0;  // to the previous character, applied when both share a line
    float x = 0;        // pen x within its line
  };
  std::vector<Pen> pens_;
  std::vector<TextCharacter> characters_;
  std::vector<TextLine> lines_;
  Rect bounds_{};
  Vector2 preferredSize_{};
};

}  // namespace engine
