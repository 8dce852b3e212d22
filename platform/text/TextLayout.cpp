/*
 * Places styled characters in a box, in passes that must run in order. Build first finds each
 * glyph, advance and kerning; BreakLines splits the text and sets each pen's x; MeasureLines
 * stacks the baselines down from a block top of 0; Place moves the block into the box and writes
 * the characters and bounds. The passes share pens_, indexed like the input, and lines_.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/text/Font.h"

namespace engine {

namespace {

// Absorbs rounding, so text in a box of its own preferred width does not wrap.
constexpr float WRAP_TOLERANCE = 1e-3f;

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == '\n' || c < 32; }
// A no-break space is blank but missing here, so it never offers a line break.
bool IsBreakable(char32_t c) { return c == ' ' || c == '\t'; }

// The share of the free width left of the line: a line of 4 in a box of 10, centred, starts 3 in.
float HorizontalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft: case TextAlignment::Left: case TextAlignment::BottomLeft: return 0.0f;
    case TextAlignment::Top: case TextAlignment::Center: case TextAlignment::Bottom: return 0.5f;
    default: return 1.0f;
  }
}

// 0 puts the block's top at the box's top, 1 its bottom at the box's bottom.
float VerticalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft: case TextAlignment::Top: case TextAlignment::TopRight: return 0.0f;
    case TextAlignment::Left: case TextAlignment::Center: case TextAlignment::Right: return 0.5f;
    default: return 1.0f;
  }
}

}  // namespace

void TextLayout::Build(const std::vector<StyledChar>& chars, const Font& font, const TextLayoutSettings& settings) {
  // Advances and kerning of every character, as if all shared one line.
  pens_.resize(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    Pen& p = pens_[i];
    bool control = c.codepoint < 32;
    // Control characters borrow the space's glyph, so Place can rely on a glyph pointer for each
    // pen.
    p.glyph = &font.Glyph(control ? U' ' : c.codepoint);
    p.advance = control ? 0.0f : p.glyph->advance * c.fontSize;
    p.kerning = i > 0 && !control && chars[i - 1].codepoint >= 32
                    ? font.Kerning(*pens_[i - 1].glyph, chars[i - 1].codepoint, *p.glyph, c.codepoint) * c.fontSize
                    : 0.0f;
  }
  BreakLines(chars, settings);
  MeasureLines(chars, font);
  Place(chars, settings);
}

// Fills each line greedily. With advances of 2 and a width of 10, "ab cdef" overflows at "e"
// (right edge 12), goes back to the blank and restarts at "c". The blank stays on the first line,
// whose width is 4.
void TextLayout::BreakLines(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings) {
  lines_.clear();
  const size_t n = chars.size();
  const bool wrap = settings.wordWrapping && settings.boxSize.x > 0;
  size_t start = 0;
  while (start < n) {
    size_t next = n;  // first character of the following line
    size_t lastBreak = n;
    float widthAtBreak = 0;  // the line's width if it ends at lastBreak
    float x = 0, width = 0;
    for (size_t i = start; i < n; ++i) {
      char32_t cp = chars[i].codepoint;
      if (cp == '\n') {
        pens_[i].x = x;
        next = i + 1;
        break;
      }
      // The first character of a line has no neighbour on it, so its kerning is dropped.
      float left = x + (i > start ? pens_[i].kerning : 0.0f);
      float right = left + pens_[i].advance;
      // Blanks may hang past the edge. Requiring i > start leaves at least one character per line,
      // so the loop advances even in a box narrower than a glyph.
      if (wrap && !IsBlank(cp) && i > start && right > settings.boxSize.x + WRAP_TOLERANCE) {
        // The word goes down whole when a blank before it allows, else it breaks here.
        if (lastBreak < n) {
          // Pens already set beyond the blank are overwritten when the next line starts there.
          next = lastBreak + 1;
          width = widthAtBreak;
        } else {
          next = i;
        }
        break;
      }
      pens_[i].x = left;
      x = right;
      if (IsBreakable(cp)) {
        lastBreak = i;
        // Leaves out this blank and any run of blanks before it.
        widthAtBreak = width;
      }
      if (!IsBlank(cp)) width = right;
    }
    TextLine line;
    line.firstCharacter = static_cast<int>(start);
    line.characterCount = static_cast<int>(next - start);
    line.width = width;
    lines_.push_back(line);
    start = next;
  }
  // A closing new line opens one more, empty line, as an editor shows it.
  if (n > 0 && chars[n - 1].codepoint == '\n') {
    TextLine line;
    line.firstCharacter = static_cast<int>(n);
    lines_.push_back(line);
  }
}

void TextLayout::MeasureLines(const std::vector<StyledChar>& chars, const Font& font) {
  float y = 0;  // the block's top
  float previousBottom = 0;
  for (size_t k = 0; k < lines_.size(); ++k) {
    TextLine& line = lines_[k];
    float ascent = 0, descent = 0, gap = 0;
    auto take = [&](float size) {
      ascent = std::max(ascent, size * font.ascent());
      // The font's descent is negative; lines store it as a positive depth.
      descent = std::max(descent, -size * font.descent());
      gap = std::max(gap, size * font.lineGap());
    };
    // The new line ending a line does not count; an empty line is as tall as its new line,
    // or, last of all, as the new line that opened it.
    bool measured = false;
    for (int i = 0; i < line.characterCount; ++i) {
      const StyledChar& c = chars[line.firstCharacter + i];
      if (c.codepoint == '\n') continue;
      take(c.fontSize);
      measured = true;
    }
    if (!measured) {
      // A line with no characters is the one after a closing new line, so the index before it
      // exists.
      int at = line.characterCount > 0 ? line.firstCharacter : line.firstCharacter - 1;
      take(chars[at].fontSize);
    }
    line.ascender = ascent;
    line.descender = descent;
    // With ascent 8, descent 2 and gap 1, the baselines are -8 and -19.
    y = k == 0 ? -ascent : previousBottom - ascent;
    line.baseline = y;
    previousBottom = y - descent - gap;
  }
}

void TextLayout::Place(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings) {
  const Vector2 box = settings.boxSize;
  // The pivot is the origin: with pivot x 0.25 and width 10, the left edge is at -2.5.
  const float left = -settings.pivot.x * box.x;
  const float top = (1.0f - settings.pivot.y) * box.y;
  const float h = HorizontalFactor(settings.alignment);
  const float v = VerticalFactor(settings.alignment);

  float height = 0, widest = 0;
  // Ends at the last descender, so the last line's gap adds no height.
  if (!lines_.empty()) height = -(lines_.back().baseline - lines_.back().descender);
  for (const TextLine& line : lines_) widest = std::max(widest, line.width);
  // A block taller than the box has negative free space, so it sticks out at the bottom, on both
  // sides or at the top, by alignment.
  const float blockTop = top - (box.y - height) * v;
  // Makes the baselines local to the label; a second run without MeasureLines would shift them
  // twice.
  for (TextLine& line : lines_) line.baseline += blockTop;

  // Old entries are reused. The lines cover each character once and the loop sets each field, so
  // nothing stale remains.
  characters_.resize(chars.size());
  bool any = false;
  Vector2 lo{}, hi{};
  for (size_t k = 0; k < lines_.size(); ++k) {
    const TextLine& line = lines_[k];
    const float lineX = left + (box.x - line.width) * h;
    for (int j = 0; j < line.characterCount; ++j) {
      const size_t i = static_cast<size_t>(line.firstCharacter + j);
      const StyledChar& c = chars[i];
      const Pen& pen = pens_[i];
      TextCharacter& out = characters_[i];
      out.character = c.codepoint;
      out.sourceIndex = c.sourceIndex;
      out.line = static_cast<int>(k);
      out.origin = {lineX + pen.x, line.baseline};
      out.advance = pen.advance;
      out.fontSize = c.fontSize;
      out.color = c.color;
      out.hasColor = c.hasColor;
      out.isVisible = !IsBlank(c.codepoint) && pen.glyph->HasInk();
      if (!out.isVisible) {
        out.bottomLeft = out.topRight = out.origin;
        continue;
      }
      out.bottomLeft = out.origin + Vector2{pen.glyph->x0, pen.glyph->y0} * c.fontSize;
      out.topRight = out.origin + Vector2{pen.glyph->x1, pen.glyph->y1} * c.fontSize;
      // Starts from the first ink box, as starting from zero would pull the origin into the
      // bounds.
      if (!any) {
        lo = out.bottomLeft;
        hi = out.topRight;
        any = true;
      }
      lo = {std::min(lo.x, out.bottomLeft.x), std::min(lo.y, out.bottomLeft.y)};
      hi = {std::max(hi.x, out.topRight.x), std::max(hi.y, out.topRight.y)};
    }
  }
  // With no ink the bounds shrink to a point: the alignment position across, the block's middle in
  // height.
  if (!any) lo = hi = {left + box.x * h, blockTop - height * 0.5f};
  bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  preferredSize_ = {widest, height};
}

}  // namespace engine
