#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

namespace engine {

class World;

enum class FontStyle { Regular, Bold };

// The drawing quad of one laid-out character: corners in the label's local units, texture
// coordinates in the style's atlas ((u0, v0) at the quad's top-left corner).
struct GlyphQuad {
  Vector2 min{}, max{};
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The fonts of one world: DejaVu Sans in two weights, loaded from the font folder on first
// use (metrics at once, the atlas only when the front end asks for it).
class TextService {
 public:
  static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
  static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

  explicit TextService(World& world);

  // The folder holding the font files; the game's assets/Fonts unless told otherwise. Fonts
  // already loaded are dropped, and labels lay themselves out again with the new ones.
  void SetFontDirectory(std::string directory);
  const std::string& fontDirectory() const { return directory_; }

  // Throws std::runtime_error naming the file when it is missing or not a font.
  const Font& GetFont(FontStyle style);
  const FontAtlas& Atlas(FontStyle style) { return GetFont(style).Atlas(); }
  // False for characters without ink or outside the atlas (drawn as nothing).
  bool Quad(const TextCharacter& character, FontStyle style, GlyphQuad& out);

  // Changes whenever the fonts are replaced; labels compare it to know their layout is stale.
  uint64_t fontGeneration() const { return generation_; }

 private:
  std::string directory_;
  std::array<std::unique_ptr<Font>, 2> fonts_;
  uint64_t generation_ = 1;
};

}  // namespace engine
