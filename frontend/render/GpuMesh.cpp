/*
 * Copies a mesh into GPU buffers once and then draws it for a whole list of instances at a time.
 * The constructor works out the outline normals, interleaves them with positions and normals, and
 * records the attribute layout in the vertex array; Draw only refills the instance buffer and
 * issues the call. The buffer names stay the same for the object's life, which keeps the recorded
 * layout valid. Construction, drawing and destruction all need the GL context to be current.
 */
#include "frontend/render/GpuMesh.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace frontend {

// The first pass gives each distinct position a group and adds up the normals found there; the
// second hands every corner its group's sum, normalized. Where three faces of a box meet with
// normals (1,0,0), (0,1,0) and (0,0,1), the sum (1,1,1) gives all three corners about (0.58, 0.58,
// 0.58).
std::vector<engine::Vector3> OutlineNormals(const engine::Mesh& mesh) {
  // Positions are matched by their bits, so only exactly equal ones share a group; corners a
  // rounding step apart stay separate.
  struct Key {
    uint32_t bits[3];
    bool operator==(const Key& o) const { return std::memcmp(bits, o.bits, sizeof(bits)) == 0; }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return (static_cast<size_t>(k.bits[0]) * 73856093u) ^ (static_cast<size_t>(k.bits[1]) * 19349663u) ^
             (static_cast<size_t>(k.bits[2]) * 83492791u);
    }
  };
  const size_t n = mesh.positions.size();
  std::unordered_map<Key, size_t, Hash> place;
  place.reserve(n);
  std::vector<size_t> group(n);
  std::vector<engine::Vector3> sums;
  for (size_t i = 0; i < n; ++i) {
    Key key;
    std::memcpy(key.bits, &mesh.positions[i], sizeof(key.bits));
    // The size of `sums` is the next free group number, taken only when the position is new.
    auto [it, added] = place.emplace(key, sums.size());
    if (added) sums.push_back({});
    group[i] = it->second;
    sums[it->second] += i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3::Up();
  }
  std::vector<engine::Vector3> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = sums[group[i]].Normalized();
  return out;
}

GpuMesh::GpuMesh(const GlFunctions& gl, const engine::Mesh& mesh) : gl_(gl) {
  std::vector<engine::Vector3> outline = OutlineNormals(mesh);
  std::vector<float> interleaved;
  interleaved.reserve(mesh.positions.size() * FLOATS_PER_VERTEX);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const engine::Vector3& p = mesh.positions[i];
    // A mesh with fewer normals than positions gets up for the rest, the same fallback
    // OutlineNormals uses.
    engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3::Up();
    const engine::Vector3& o = outline[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, o.x, o.y, o.z});
  }
  indexCount_ = static_cast<GLsizei>(mesh.indices.size());

  gl.GenVertexArrays(1, &vao_);
  gl.BindVertexArray(vao_);
  gl.GenBuffers(1, &vertices_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(POSITION);
  // Nine floats make 36 bytes a vertex, with the normal at byte 12 and the outline normal at byte
  // 24; the order must match the insert above.
  constexpr GLsizei STRIDE = FLOATS_PER_VERTEX * sizeof(float);
  gl.VertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
  gl.EnableVertexAttribArray(NORMAL);
  gl.VertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl.EnableVertexAttribArray(OUTLINE_NORMAL);
  gl.VertexAttribPointer(OUTLINE_NORMAL, 3, GL_FLOAT, GL_FALSE, STRIDE,
                         reinterpret_cast<const void*>(6 * sizeof(float)));
  gl.GenBuffers(1, &indices_);
  // The vertex array remembers the index buffer bound while it is bound itself, so this one must
  // stay bound until the array is released below.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                mesh.indices.data(), GL_STATIC_DRAW);

  gl.GenBuffers(1, &instances_);
  gl.BindBuffer(GL_ARRAY_BUFFER, instances_);
  // A matrix attribute takes four locations of four floats each, here 2 to 5, starting 16 bytes
  // apart. The divisor of 1 moves them on once per instance instead of once per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    gl.EnableVertexAttribArray(MODEL + c);
    gl.VertexAttribPointer(MODEL + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                           reinterpret_cast<const void*>(offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
    gl.VertexAttribDivisor(MODEL + c, 1);
  }
  gl.EnableVertexAttribArray(COLOR);
  gl.VertexAttribPointer(COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                         reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
  gl.VertexAttribDivisor(COLOR, 1);
  gl.EnableVertexAttribArray(OUTLINE_WIDTH);
  gl.VertexAttribPointer(OUTLINE_WIDTH, 1, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                         reinterpret_cast<const void*>(offsetof(MeshInstance, outlineWidth)));
  gl.VertexAttribDivisor(OUTLINE_WIDTH, 1);
  gl.BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  gl_.DeleteBuffers(1, &instances_);
  gl_.DeleteBuffers(1, &indices_);
  gl_.DeleteBuffers(1, &vertices_);
  gl_.DeleteVertexArrays(1, &vao_);
}

int GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
  if (instances.empty() || indexCount_ == 0) return 0;
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
  // Capacity grows to twice the need and does not shrink: 100 instances make room for 200, so the
  // size then holds until a frame brings more than that.
  if (instances.size() > instanceCapacity_) instanceCapacity_ = instances.size() * 2;
  // Fresh storage every frame (orphaning), so the driver need not wait for last frame's draws.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
  // Fills only the part in use; the rest of the storage is undefined, and the instance count below
  // keeps the draw out of it.
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  gl_.BindVertexArray(vao_);
  gl_.DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
  return 1;
}

}  // namespace frontend
