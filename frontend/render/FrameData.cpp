/*
 * Empties, sorts and counts the lists that make up one frame. Clear makes the frame ready for
 * gathering, TextureIndex hands out texture numbers while quads are gathered, and SortFlat belongs
 * between the last AddFlat and the drawing. A mesh batch can sit in primitives, midDetail,
 * lowDetail, tinySpheres or customs, so a new place for batches has to be added to Clear, SortFlat
 * and both counts.
 */
#include "frontend/render/FrameData.h"

#include <algorithm>
#include <numeric>

namespace frontend {

void FrameData::Clear() {
  for (MeshBatch& batch : primitives) batch.Clear();
  for (MeshBatch& batch : midDetail) batch.Clear();
  for (MeshBatch& batch : lowDetail) batch.Clear();
  tinySpheres.Clear();
  // Custom meshes come and go with slicing; forget the ones no renderer drew last frame.
  for (auto it = customs.begin(); it != customs.end();) {
    // The entry is a pair of MeshRef and batch, so erasing it also gives up this frame's hold on
    // the mesh.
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
  // Goes together with `textures`: a key left here would return an index into the emptied list.
  textureIndex_.clear();
  world.Clear();
  screen.Clear();
}

int FrameData::TextureIndex(const TextureSource& source) {
  // The size before the push is the index the new entry will get; for a known key emplace changes
  // nothing and the old index comes back. With two textures held, a third gets 2, and gets 2 again
  // when asked for later.
  auto [it, added] = textureIndex_.emplace(source.Key(), static_cast<int>(textures.size()));
  if (added) textures.push_back(source);
  return it->second;
}

void MeshBatch::SortFlat() {
  if (flat.size() < 2) return;
  // Sorts indices, because `flat` and `flatTops` run in parallel and must be reordered alike. Tops
  // of 0, 0.2 and 0.2 give the order 1, 2, 0.
  std::vector<uint32_t> order(flat.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return flatTops[a] > flatTops[b]; });
  std::vector<MeshInstance> sorted;
  std::vector<float> tops;
  sorted.reserve(flat.size());
  tops.reserve(flat.size());
  for (uint32_t i : order) {
    sorted.push_back(flat[i]);
    tops.push_back(flatTops[i]);
  }
  flat.swap(sorted);
  flatTops.swap(tops);
}

void FrameData::SortFlat() {
  for (MeshBatch& b : primitives) b.SortFlat();
  for (MeshBatch& b : midDetail) b.SortFlat();
  for (MeshBatch& b : lowDetail) b.SortFlat();
  tinySpheres.SortFlat();
  for (auto& [key, entry] : customs) entry.second.SortFlat();
}

size_t FrameData::MeshInstanceCount() const {
  size_t n = 0;
  auto count = [&n](const MeshBatch& b) { n += b.opaque.size() + b.flat.size() + b.transparent.size(); };
  for (const MeshBatch& b : primitives) count(b);
  for (const MeshBatch& b : midDetail) count(b);
  for (const MeshBatch& b : lowDetail) count(b);
  count(tinySpheres);
  for (auto& [key, entry] : customs) count(entry.second);
  return n;
}

size_t FrameData::OutlineCount() const {
  size_t n = 0;
  for (const MeshBatch& b : primitives) n += b.outlines.size();
  for (const MeshBatch& b : midDetail) n += b.outlines.size();
  for (const MeshBatch& b : lowDetail) n += b.outlines.size();
  n += tinySpheres.outlines.size();
  for (auto& [key, entry] : customs) n += entry.second.outlines.size();
  return n;
}

}  // namespace frontend
