/*
 * Walks a label's characters in text order, skips those that are hidden or yield no quad, and adds
 * the rest to the builder.
 */
#include "frontend/render/LabelGlyphs.h"

#include "platform/text/TextLabel.h"
#include "platform/text/TextService.h"

namespace frontend {

void AddLabelGlyphs(QuadBuilder& builder, int texture, const engine::TextLabel& label, engine::TextService& text,
                    const engine::Matrix4x4& m) {
  const auto& characters = label.characters();
  for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
    if (!label.IsCharacterShown(i)) continue;
    engine::GlyphQuad g;
    if (!text.Quad(characters[static_cast<size_t>(i)], label.fontStyle(), g)) continue;
    QuadBuilder::Quad quad;
    // The corners go round from (min, min) by way of (max, min), in the label's own plane at z =
    // 0.
    quad.corners[0] = m.MultiplyPoint({g.min.x, g.min.y, 0});
    quad.corners[1] = m.MultiplyPoint({g.max.x, g.min.y, 0});
    quad.corners[2] = m.MultiplyPoint({g.max.x, g.max.y, 0});
    quad.corners[3] = m.MultiplyPoint({g.min.x, g.max.y, 0});
    // The v values swap places: v1 belongs to the edge at min.y, v0 to the one at max.y.
    quad.uvMin = {g.u0, g.v1};
    quad.uvMax = {g.u1, g.v0};
    quad.color = label.CharacterColor(i);
    builder.Add(texture, quad);
  }
}

}  // namespace frontend
