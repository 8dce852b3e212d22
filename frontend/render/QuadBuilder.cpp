/*
 * Turns quads into triangle vertices and groups them into runs that can each be drawn with one
 * texture bound. Add picks the run first, because a new run starts at the current end of the
 * vertex list.
 */
#include "frontend/render/QuadBuilder.h"

#include <algorithm>

namespace frontend {

// Clamps before scaling, so out-of-range colours don't wrap; 0.5 becomes 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

QuadRun& QuadBuilder::RunFor(int texture) {
  if (!list_.runs.empty()) {
    QuadRun& last = list_.runs.back();
    if (texture < 0 || last.texture == texture) return last;
    // A run of only untextured quads takes the first real texture that follows: textures -1, 3,
    // -1, 5 make two runs, 18 vertices with 3 and 6 with 5.
    if (last.texture < 0) {
      last.texture = texture;
      return last;
    }
  }
  list_.runs.push_back({texture, static_cast<uint32_t>(list_.vertices.size()), 0});
  return list_.runs.back();
}

void QuadBuilder::Add(int texture, const Quad& q) {
  QuadRun& run = RunFor(texture);
  // The flag travels with the shape number: an untextured ROUNDED quad sends 1 + 16 = 17.
  float shape = static_cast<float>(q.shape + (texture < 0 ? UNTEXTURED : 0));
  uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
  engine::Vector2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
  engine::Vector2 local[4] = {q.localMin, {q.localMax.x, q.localMin.y}, q.localMax, {q.localMin.x, q.localMax.y}};
  static constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
  for (int i : ORDER) {
    QuadVertex v{};
    v.x = q.corners[i].x;
    v.y = q.corners[i].y;
    v.z = q.corners[i].z;
    v.u = uv[i].x;
    v.v = uv[i].y;
    v.r = r;
    v.g = g;
    v.b = b;
    v.a = a;
    v.localX = local[i].x;
    v.localY = local[i].y;
    v.shape[0] = shape;
    v.shape[1] = q.shapeParams[0];
    v.shape[2] = q.shapeParams[1];
    v.shape[3] = q.shapeParams[2];
    std::copy(std::begin(q.shapeExtra), std::end(q.shapeExtra), v.shapeExtra);
    list_.vertices.push_back(v);
  }
  run.vertexCount += 6;
}

}  // namespace frontend
