#pragma once

#include <memory>
#include <unordered_map>

#include "frontend/gl/GlFunctions.h"
#include "frontend/render/FrameData.h"

namespace frontend {

// GPU copies of sprites and font atlases, uploaded the first time a frame uses them. A sprite
// is remembered through a weak pointer, so a freed sprite whose address gets reused is never
// mistaken for the old picture; textures not used for a while are freed.
class TextureCache {
 public:
  explicit TextureCache(const GlFunctions& gl) : gl_(gl) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint Get(const TextureSource& source);
  // Frees textures of sprites that are gone; call once a frame.
  void Sweep();

 private:
  struct Entry {
    GLuint texture = 0;
    std::weak_ptr<const engine::Sprite> sprite;
    bool isSprite = false;
  };
  GLuint Upload(const TextureSource& source);

  const GlFunctions& gl_;
  std::unordered_map<const void*, Entry> entries_;
};

}  // namespace frontend
