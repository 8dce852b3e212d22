#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

// Metrics of one glyph in em units (1 = the font size), y up from the baseline.
struct GlyphMetrics {
  int glyphIndex = 0;
  float advance = 0;
  // The ink box; all zero for blanks.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool HasInk() const { return x1 > x0 && y1 > y0; }
};

// Where a glyph sits in the font atlas and the quad that shows it, in em units relative to the
// pen on the baseline (y up). Texture coordinates run from the top-left of the atlas: the
// quad's top-left corner samples (u0, v0), its bottom-right (u1, v1).
struct AtlasGlyph {
  Vector2 quadMin{}, quadMax{};
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A coverage bitmap of Latin-1 rendered once, for the front end to upload as one texture.
struct FontAtlas {
  static constexpr int SIZE = 1024;
  static constexpr float PIXELS_PER_EM = 48.0f;
  static constexpr char32_t FIRST = 32, LAST = 255;

  int width = SIZE, height = SIZE;
  std::vector<uint8_t> alpha;  // one byte per pixel, rows from the top
  std::vector<AtlasGlyph> glyphs;  // FIRST..LAST

  const AtlasGlyph* Find(char32_t codepoint) const {
    if (codepoint < FIRST || codepoint > LAST) return nullptr;
    return &glyphs[codepoint - FIRST];
  }
};

// One TrueType face: metrics for layout (always loaded) and the atlas for drawing (built on
// first request, since headless runs never draw). Characters it lacks show its missing glyph.
class Font {
 public:
  // Throws std::runtime_error naming the file when it cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // Vertical metrics in em units: ascent above the baseline, descent below it (negative).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  const GlyphMetrics& Glyph(char32_t codepoint) const;
  // Extra advance between two glyphs, in em units.
  float Kerning(const GlyphMetrics& left, char32_t leftCodepoint, const GlyphMetrics& right,
                char32_t rightCodepoint) const;

  const FontAtlas& Atlas() const;

 private:
  struct Face;
  Font() = default;
  GlyphMetrics Measure(char32_t codepoint) const;

  std::string path_;
  std::unique_ptr<Face> face_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::vector<GlyphMetrics> latin_;  // codepoints 0..255, looked up on every character
  mutable std::unordered_map<char32_t, GlyphMetrics> others_;
  // Latin-1 pairs, filled on first use; NaN marks a pair not asked for yet.
  mutable std::vector<float> latinKerning_;
  mutable std::unordered_map<uint64_t, float> otherKerning_;
  mutable std::unique_ptr<FontAtlas> atlas_;
};

}  // namespace engine
