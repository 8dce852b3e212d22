/*
 * Loads each font style when it is first requested and turns a laid-out character into a textured
 * quad. Lookups go through GetFont, so changing the folder only has to empty the slots.
 */
#include "platform/text/TextService.h"

namespace engine {

TextService::TextService(World& /*world*/) : directory_(std::string(AR_DEFAULT_ASSETS) + "/Fonts") {}

void TextService::SetFontDirectory(std::string directory) {
  if (directory == directory_) return;
  directory_ = std::move(directory);
  // Destroys the loaded fonts, so references returned earlier by GetFont or Atlas must not be kept
  // across this call.
  for (auto& font : fonts_) font.reset();
  ++generation_;
}

const Font& TextService::GetFont(FontStyle style) {
  auto& slot = fonts_[static_cast<size_t>(style)];
  if (!slot) slot = Font::Load(directory_ + "/" + (style == FontStyle::Bold ? BOLD_FILE : REGULAR_FILE));
  return *slot;
}

bool TextService::Quad(const TextCharacter& character, FontStyle style, GlyphQuad& out) {
  if (!character.isVisible) return false;
  const AtlasGlyph* glyph = Atlas(style).Find(character.character);
  if (!glyph) return false;
  // Glyph bounds scale with the font size: a bound of 0.5 at size 20 lies 10 units from the
  // origin.
  out.min = character.origin + glyph->quadMin * character.fontSize;
  out.max = character.origin + glyph->quadMax * character.fontSize;
  out.u0 = glyph->u0;
  out.v0 = glyph->v0;
  out.u1 = glyph->u1;
  out.v1 = glyph->v1;
  return true;
}

}  // namespace engine
