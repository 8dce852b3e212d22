#include "frontend/render/FrameData.h"

namespace frontend {

void FrameData::Clear() {
  for (MeshBatch& batch : primitives) batch.Clear();
  for (MeshBatch& batch : lowDetail) batch.Clear();
  tinySpheres.Clear();
  // Custom meshes come and go with slicing; forget the ones no renderer drew last frame.
  for (auto it = customs.begin(); it != customs.end();) {
    MeshBatch& batch = it->second.second;
    if (batch.Empty()) {
      it = customs.erase(it);
    } else {
      batch.Clear();
      ++it;
    }
  }
  shadows.clear();
  textures.clear();
  textureIndex_.clear();
  world.Clear();
  screen.Clear();
}

int FrameData::TextureIndex(const TextureSource& source) {
  auto [it, added] = textureIndex_.emplace(source.Key(), static_cast<int>(textures.size()));
  if (added) textures.push_back(source);
  return it->second;
}

size_t FrameData::MeshInstanceCount() const {
  size_t n = 0;
  for (const MeshBatch& b : primitives) n += b.opaque.size() + b.transparent.size();
  for (const MeshBatch& b : lowDetail) n += b.opaque.size() + b.transparent.size();
  n += tinySpheres.opaque.size() + tinySpheres.transparent.size();
  for (auto& [key, entry] : customs) n += entry.second.opaque.size() + entry.second.transparent.size();
  return n;
}

size_t FrameData::OutlineCount() const {
  size_t n = 0;
  for (const MeshBatch& b : primitives) n += b.outlines.size();
  for (const MeshBatch& b : lowDetail) n += b.outlines.size();
  n += tinySpheres.outlines.size();
  for (auto& [key, entry] : customs) n += entry.second.outlines.size();
  return n;
}

}  // namespace frontend
