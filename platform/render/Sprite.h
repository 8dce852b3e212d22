#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/reflect/ValueKind.h"
#include "platform/render/SpritePixels.h"

namespace engine {

// A picture loaded by resource path. Pixels are RGBA8, rows from the top; the front end
// uploads them once. Its size is known from the file at once; its pixels are decoded when
// first read (SpritePixels), so a headless run, which never draws, never decodes them.
struct Sprite {
  std::string path;
  int width = 0;
  int height = 0;
  SpritePixels rgba;
  Vector2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top); zero means a plain stretch.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Data files name it by resource path.
template <>
struct ResourceValueKind<SpriteRef> {
  static constexpr bool resource = true;
  static constexpr ValueKind kind = ValueKind::Sprite;
};

}  // namespace engine
