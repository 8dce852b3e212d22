/*
 * Describes the text label and its enums to the component registry, pairing each name with the
 * code that reads and writes it.
 */
#include "platform/text/TextComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/text/TextLabel.h"

namespace engine {

// The strings are the names data files go by, so changing one changes what the data has to say.
void RegisterTextComponents(ComponentRegistry& registry) {
  // A new alignment needs an entry here and a case in both factor switches of TextLayout.cpp,
  // whose defaults mean right and bottom.
  registry.RegisterEnum<TextAlignment>("TextAlignment", {{"TopLeft", TextAlignment::TopLeft},
                                                         {"Top", TextAlignment::Top},
                                                         {"TopRight", TextAlignment::TopRight},
                                                         {"Left", TextAlignment::Left},
                                                         {"Center", TextAlignment::Center},
                                                         {"Right", TextAlignment::Right},
                                                         {"BottomLeft", TextAlignment::BottomLeft},
                                                         {"Bottom", TextAlignment::Bottom},
                                                         {"BottomRight", TextAlignment::BottomRight}});
  registry.RegisterEnum<FontStyle>("FontStyle", {{"Regular", FontStyle::Regular}, {"Bold", FontStyle::Bold}});

  // Properties write through the label's setters, so a changed text or size marks the layout
  // dirty. The two fields are written directly, which works because the layout does not depend on
  // them.
  registry.Register<TextLabel>("TextLabel")
      .Property("text", &TextLabel::text, &TextLabel::SetText)
      .Property("color", &TextLabel::color, &TextLabel::SetColor)
      .Property("fontSize", &TextLabel::fontSize, &TextLabel::SetFontSize)
      .Property("alignment", &TextLabel::alignment, &TextLabel::SetAlignment)
      .Property("fontStyle", &TextLabel::fontStyle, &TextLabel::SetFontStyle)
      .Property("richText", &TextLabel::richText, &TextLabel::SetRichText)
      .Property("wordWrapping", &TextLabel::wordWrapping, &TextLabel::SetWordWrapping)
      .Property("boxSize", &TextLabel::boxSize, &TextLabel::SetBoxSize)
      .Property("boxPivot", &TextLabel::boxPivot, &TextLabel::SetBoxPivot)
      .Field("maxVisibleCharacters", &TextLabel::maxVisibleCharacters)
      .Field("raycastTarget", &TextLabel::raycastTarget);
}

}  // namespace engine
