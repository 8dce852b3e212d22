#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextService.h"

namespace engine {

// A text label, in the world or on the canvas. Font sizes and positions are in the object's
// local units: a size of 1 makes the em one unit tall. The layout follows the text and its
// settings on demand and is cached: asking again with nothing changed costs a comparison.
// Colour and alpha do not touch the layout, so fades are cheap.
class TextLabel : public Component {
 public:
  static constexpr float DEFAULT_FONT_SIZE = 36.0f;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  bool wordWrapping() const { return wordWrapping_; }
  void SetWordWrapping(bool on);
  // The box the text aligns in when the object has no rect transform: size and pivot.
  Vector2 boxSize() const { return boxSize_; }
  void SetBoxSize(Vector2 size);
  Vector2 boxPivot() const { return boxPivot_; }
  void SetBoxPivot(Vector2 pivot);

  // Characters shown from the start (typing effects); negative shows all. Layout ignores it.
  int maxVisibleCharacters = -1;
  // Whether the label catches pointer presses when on the canvas.
  bool raycastTarget = true;

  // Brings the layout up to date now; every query below does so itself as well.
  void ForceMeshUpdate() const;
  const Rect& textBounds() const;
  Vector2 preferredSize() const;
  int characterCount() const;
  const TextCharacter& characterInfo(int index) const;
  const std::vector<TextCharacter>& characters() const;
  const std::vector<TextLine>& lines() const;
  int lineCount() const;
  // Tag colour or the label's colour, times the label's alpha.
  Color CharacterColor(int index) const;
  // Has ink and falls within maxVisibleCharacters.
  bool IsCharacterShown(int index) const;
  // Changes each time the layout is rebuilt, so a renderer knows when to rebuild its mesh.
  uint64_t layoutVersion() const { return layoutVersion_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  template <class>
  friend class RendererList;
  void MarkDirty() { dirty_ = true; }
  TextLayoutSettings CurrentSettings() const;
  TextService& fonts() const;

  std::string text_;
  Color color_ = Color::White();
  float fontSize_ = DEFAULT_FONT_SIZE;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  FontStyle fontStyle_ = FontStyle::Regular;
  bool richText_ = true;
  bool wordWrapping_ = true;
  Vector2 boxSize_{};
  Vector2 boxPivot_{0.5f, 0.5f};

  size_t registryIndex_ = 0;  // its slot in the world's TextLabelRegistry
  // The world's fonts; the service outlives every component of its world.
  mutable TextService* fonts_ = nullptr;
  // The cache: the layout and what it was built from.
  mutable bool dirty_ = true;
  mutable TextLayoutSettings builtSettings_{};
  mutable uint64_t builtGeneration_ = 0;
  mutable uint64_t layoutVersion_ = 0;
  mutable std::vector<StyledChar> styled_;
  mutable RichText parser_;
  mutable TextLayout layout_;
};

}  // namespace engine
