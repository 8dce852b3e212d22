#pragma once

#include "frontend/render/QuadBuilder.h"
#include "platform/render/Matrix4x4.h"

namespace engine {
class TextLabel;
class TextService;
}  // namespace engine

namespace frontend {

// One atlas quad per shown character of `label`, placed through `m`, for world and canvas text alike.
void AddLabelGlyphs(QuadBuilder& builder, int texture, const engine::TextLabel& label, engine::TextService& text,
                    const engine::Matrix4x4& m);

}  // namespace frontend
