/*
 * Reads a TrueType file through stb_truetype and answers with glyph metrics, kerning and a packed
 * atlas, scaled to em units. Load is the way in: it fills the Latin-1 metrics at once, while other
 * glyphs, kerning pairs and the atlas are worked out on first request and kept. Those const
 * lookups write to the caches, so calls from several threads need a lock outside.
 */
#include "platform/text/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace engine {

// The font info points into data, so the bytes must stay put and unchanged once stbtt_InitFont has
// run.
struct Font::Face {
  std::vector<unsigned char> data;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to em
};

namespace {

constexpr size_t LATIN = 256;

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font file " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Defined here because destroying face_ needs the complete Face, which the header only declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::unique_ptr<Font> font(new Font());
  font->path_ = path;
  font->face_ = std::make_unique<Face>();
  Face& face = *font->face_;
  face.data = ReadFile(path);
  // An empty file gets -1 here, so stb never reads from an empty buffer and the check below
  // throws.
  int offset = face.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset))
    throw std::runtime_error("not a TrueType font: " + path);
  face.emScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  font->ascent_ = ascent * face.emScale;
  font->descent_ = descent * face.emScale;
  font->lineGap_ = gap * face.emScale;

  font->latin_.reserve(LATIN);
  for (char32_t c = 0; c < LATIN; ++c) font->latin_.push_back(font->Measure(c));
  // Kerning tells a missing entry by NaN, since 0 is a common real answer.
  font->latinKerning_.assign(LATIN * LATIN, std::numeric_limits<float>::quiet_NaN());
  return font;
}

GlyphMetrics Font::Measure(char32_t codepoint) const {
  GlyphMetrics g;
  g.glyphIndex = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, g.glyphIndex, &advance, &bearing);
  g.advance = advance * face_->emScale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // A blank has no outline, so its box stays at the zeros GlyphMetrics starts with.
  if (!stbtt_IsGlyphEmpty(&face_->info, g.glyphIndex) &&
      stbtt_GetGlyphBox(&face_->info, g.glyphIndex, &x0, &y0, &x1, &y1)) {
    g.x0 = x0 * face_->emScale;
    g.y0 = y0 * face_->emScale;
    g.x1 = x1 * face_->emScale;
    g.y1 = y1 * face_->emScale;
  }
  return g;
}

const GlyphMetrics& Font::Glyph(char32_t codepoint) const {
  if (codepoint < LATIN) return latin_[codepoint];
  auto it = others_.find(codepoint);
  // Map elements do not move when the map grows, so references handed out earlier stay valid;
  // TextLayout holds such pointers while it asks for more glyphs.
  if (it == others_.end()) it = others_.emplace(codepoint, Measure(codepoint)).first;
  return it->second;
}

// The lookup goes by glyph index but the cache by codepoint, so each metrics argument must belong
// to the codepoint beside it.
float Font::Kerning(const GlyphMetrics& left, char32_t leftCodepoint, const GlyphMetrics& right,
                    char32_t rightCodepoint) const {
  auto lookUp = [&] {
    return stbtt_GetGlyphKernAdvance(&face_->info, left.glyphIndex, right.glyphIndex) * face_->emScale;
  };
  if (leftCodepoint < LATIN && rightCodepoint < LATIN) {
    // Row is the left character, column the right: "AV" is 65 * 256 + 86 = 16726.
    float& k = latinKerning_[leftCodepoint * LATIN + rightCodepoint];
    if (std::isnan(k)) k = lookUp();
    return k;
  }
  uint64_t key = (static_cast<uint64_t>(leftCodepoint) << 32) | rightCodepoint;
  auto it = otherKerning_.find(key);
  if (it == otherKerning_.end()) it = otherKerning_.emplace(key, lookUp()).first;
  return it->second;
}

const FontAtlas& Font::Atlas() const {
  if (atlas_) return *atlas_;
  auto atlas = std::make_unique<FontAtlas>();
  atlas->alpha.assign(static_cast<size_t>(atlas->width) * atlas->height, 0);
  constexpr int count = static_cast<int>(FontAtlas::LAST - FontAtlas::FIRST + 1);
  std::vector<stbtt_packedchar> packed(count);

  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, atlas->alpha.data(), atlas->width, atlas->height, 0, 1, nullptr))
    throw std::runtime_error("cannot start packing the atlas of " + path_);
  // Oversampling keeps the glyphs sharp when the front end scales them between pixel sizes.
  stbtt_PackSetOversampling(&pack, 2, 2);
  // STBTT_POINT_SIZE makes stb scale by the em, as emScale does, so quads and metrics agree.
  int ok = stbtt_PackFontRange(&pack, face_->data.data(), 0, STBTT_POINT_SIZE(FontAtlas::PIXELS_PER_EM),
                               static_cast<int>(FontAtlas::FIRST), count, packed.data());
  // Ends the packing before the check, so its working memory is freed on failure too.
  stbtt_PackEnd(&pack);
  if (!ok) throw std::runtime_error("the atlas of " + path_ + " does not fit its texture");

  atlas->glyphs.resize(count);
  for (int i = 0; i < count; ++i) {
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), atlas->width, atlas->height, i, &x, &y, &q, 0);
    // stb's quads run y down from the baseline; ours run y up, in em units.
    AtlasGlyph& g = atlas->glyphs[i];
    // Negating y swaps top and bottom: y0 = -24, y1 = 0 becomes 0 to 24 / 48 = 0.5 em.
    g.quadMin = {q.x0 / FontAtlas::PIXELS_PER_EM, -q.y1 / FontAtlas::PIXELS_PER_EM};
    g.quadMax = {q.x1 / FontAtlas::PIXELS_PER_EM, -q.y0 / FontAtlas::PIXELS_PER_EM};
    g.u0 = q.s0;
    g.v0 = q.t0;
    g.u1 = q.s1;
    g.v1 = q.t1;
  }
  // Stored last, so a throw above leaves atlas_ empty and the next call tries again.
  atlas_ = std::move(atlas);
  return *atlas_;
}

}  // namespace engine
