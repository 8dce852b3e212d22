/*
 * Hands out one GL texture per sprite or font atlas, keyed by the source's key. Get returns the
 * stored texture or has Upload make one, and replaces an entry whose sprite is no longer the one
 * asked for. Sweep drops entries whose sprite has been freed, while atlas entries stay until the
 * destructor. Each of these calls GL, so the context has to be current, in the destructor too.
 */
#include "frontend/render/TextureCache.h"

#include "frontend/render/MipLevels.h"

namespace frontend {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) gl_.DeleteTextures(1, &entry.texture);
}

GLuint TextureCache::Get(const TextureSource& source) {
  auto it = entries_.find(source.Key());
  if (it != entries_.end()) {
    // A freed sprite locks to null, which differs from the sprite now asked for, so a reused key
    // leads to a new upload. Atlas entries are never stale.
    bool stale = it->second.isSprite && it->second.sprite.lock() != source.sprite;
    if (!stale) return it->second.texture;
    gl_.DeleteTextures(1, &it->second.texture);
    entries_.erase(it);
  }
  Entry entry;
  entry.texture = Upload(source);
  entry.isSprite = source.sprite != nullptr;
  entry.sprite = source.sprite;
  entries_.emplace(source.Key(), entry);
  return entry.texture;
}

GLuint TextureCache::Upload(const TextureSource& source) {
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. Under GL's default alignment of 4, an atlas row 5 pixels wide would
  // be read as 8 bytes and the picture would skew.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLint internalFormat = GL_RGBA8;
  GLenum format = GL_RGBA;
  int width = 1, height = 1, channels = 4;
  static const uint8_t WHITE[4] = {255, 255, 255, 255};
  // One white pixel stands in when the size is not positive or the data is too short for it, which
  // keeps TexImage2D from reading past the buffer.
  const uint8_t* pixels = WHITE;
  if (source.sprite) {
    const engine::Sprite& s = *source.sprite;
    if (s.width > 0 && s.height > 0 && s.rgba.size() >= static_cast<size_t>(s.width) * s.height * 4) {
      width = s.width;
      height = s.height;
      pixels = s.rgba.data();
    }
  } else {
    const engine::FontAtlas& a = *source.atlas;
    internalFormat = GL_R8;
    format = GL_RED;
    channels = 1;
    if (a.width > 0 && a.height > 0 && a.alpha.size() >= static_cast<size_t>(a.width) * a.height) {
      width = a.width;
      height = a.height;
      pixels = a.alpha.data();
    }
    // Coverage becomes alpha over white, so text goes through the same shader as sprites.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  gl_.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  // The full picture is level 0; the increment comes first, so the smaller ones start at 1.
  GLint level = 0;
  for (const MipLevels::Level& below : MipLevels::Below(pixels, width, height, channels))
    gl_.TexImage2D(GL_TEXTURE_2D, ++level, internalFormat, below.width, below.height, 0, format, GL_UNSIGNED_BYTE,
                   below.pixels.data());
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.isSprite && it->second.sprite.expired()) {
      gl_.DeleteTextures(1, &it->second.texture);
      // Erasing hands back the next entry, so only the other branch advances.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace frontend
