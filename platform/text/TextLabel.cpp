/*
 * Keeps a label's settings and rebuilds its layout when a query needs it. Setters that affect
 * layout raise a dirty flag if the value really changes; queries go through ForceMeshUpdate, which
 * parses the text into styled characters and lays them out. Awake enters the label in its world's
 * registry and OnDestroy takes it out.
 */
#include "platform/text/TextLabel.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/text/TextLabelRegistry.h"
#include "platform/text/TextRectSource.h"

namespace engine {

void TextLabel::Awake() { GetWorld().GetService<TextLabelRegistry>().Add(*this); }

void TextLabel::OnDestroy() {
  // Unlike Awake this allows for a world without the registry, where there is nothing to leave.
  if (auto* registry = GetWorld().FindService<TextLabelRegistry>()) registry->Remove(*this);
}

void TextLabel::SetText(std::string text) {
  // Setting the same text again, as per-frame code may do, keeps the cached layout.
  if (text == text_) return;
  text_ = std::move(text);
  MarkDirty();
}

void TextLabel::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkDirty();
}

void TextLabel::SetAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  MarkDirty();
}

void TextLabel::SetFontStyle(FontStyle style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  MarkDirty();
}

void TextLabel::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  MarkDirty();
}

void TextLabel::SetWordWrapping(bool on) {
  if (on == wordWrapping_) return;
  wordWrapping_ = on;
  MarkDirty();
}

void TextLabel::SetBoxSize(Vector2 size) {
  if (size == boxSize_) return;
  boxSize_ = size;
  MarkDirty();
}

void TextLabel::SetBoxPivot(Vector2 pivot) {
  if (pivot == boxPivot_) return;
  boxPivot_ = pivot;
  MarkDirty();
}

TextLayoutSettings TextLabel::CurrentSettings() const {
  TextLayoutSettings s;
  s.alignment = alignment_;
  s.wordWrapping = wordWrapping_;
  // A TextRectSource on the object overrides the label's own box size and pivot.
  if (auto* rect = GetComponent<TextRectSource>()) {
    s.boxSize = rect->TextRectSize();
    s.pivot = rect->TextRectPivot();
  } else {
    s.boxSize = boxSize_;
    s.pivot = boxPivot_;
  }
  return s;
}

TextService& TextLabel::fonts() const {
  if (!fonts_) fonts_ = &GetWorld().GetService<TextService>();
  return *fonts_;
}

void TextLabel::ForceMeshUpdate() const {
  // The rectangle can change under the label (a resized parent), so it is compared, not flagged.
  TextLayoutSettings settings = CurrentSettings();
  TextService& fonts = this->fonts();
  // Three things can outdate the layout: a setter, a different rectangle, or a new font
  // generation. The version moves only past this point.
  if (!dirty_ && settings == builtSettings_ && builtGeneration_ == fonts.fontGeneration()) return;
  parser_.Parse(text_, fontSize_, richText_, styled_);
  layout_.Build(styled_, fonts.GetFont(fontStyle_), settings);
  builtSettings_ = settings;
  builtGeneration_ = fonts.fontGeneration();
  // The record of what was built is updated after the build, so if parsing or layout throws, the
  // next query tries again.
  dirty_ = false;
  ++layoutVersion_;
}

const Rect& TextLabel::textBounds() const {
  ForceMeshUpdate();
  return layout_.bounds();
}

Vector2 TextLabel::preferredSize() const {
  // The size comes from the current layout, so with wrapping on it depends on the box width.
  ForceMeshUpdate();
  return layout_.preferredSize();
}

int TextLabel::characterCount() const {
  ForceMeshUpdate();
  return static_cast<int>(layout_.characters().size());
}

// The reference points into the cached layout, so do not keep it past a change to the label: a
// rebuild overwrites or moves the characters.
const TextCharacter& TextLabel::characterInfo(int index) const {
  ForceMeshUpdate();
  const auto& chars = layout_.characters();
  if (index < 0 || static_cast<size_t>(index) >= chars.size())
    throw std::out_of_range("character " + std::to_string(index) + " of a label with " +
                            std::to_string(chars.size()) + " characters");
  return chars[static_cast<size_t>(index)];
}

const std::vector<TextCharacter>& TextLabel::characters() const {
  ForceMeshUpdate();
  return layout_.characters();
}

const std::vector<TextLine>& TextLabel::lines() const {
  ForceMeshUpdate();
  return layout_.lines();
}

int TextLabel::lineCount() const { return static_cast<int>(lines().size()); }

Color TextLabel::CharacterColor(int index) const {
  const TextCharacter& c = characterInfo(index);
  if (!c.hasColor) return color_;
  // Red, green and blue come from the tag alone, but alphas multiply, so fading the label fades
  // tagged text: 0.5 * 0.5 = 0.25.
  return {c.color.r, c.color.g, c.color.b, c.color.a * color_.a};
}

bool TextLabel::IsCharacterShown(int index) const {
  const TextCharacter& c = characterInfo(index);
  // The limit counts blanks too: 3 allows indexes 0 to 2, and 0 shows nothing.
  return c.isVisible && (maxVisibleCharacters < 0 || index < maxVisibleCharacters);
}

}  // namespace engine
