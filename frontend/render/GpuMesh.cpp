#include "frontend/render/GpuMesh.h"

#include <cstddef>

namespace frontend {

GpuMesh::GpuMesh(const GlFunctions& gl, const engine::Mesh& mesh) : gl_(gl) {
  std::vector<float> interleaved;
  interleaved.reserve(mesh.positions.size() * 6);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const engine::Vector3& p = mesh.positions[i];
    engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3::Up();
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  indexCount_ = static_cast<GLsizei>(mesh.indices.size());

  gl.GenVertexArrays(1, &vao_);
  gl.BindVertexArray(vao_);
  gl.GenBuffers(1, &vertices_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(POSITION);
  gl.VertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  gl.EnableVertexAttribArray(NORMAL);
  gl.VertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                         reinterpret_cast<const void*>(3 * sizeof(float)));
  gl.GenBuffers(1, &indices_);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                mesh.indices.data(), GL_STATIC_DRAW);

  gl.GenBuffers(1, &instances_);
  gl.BindBuffer(GL_ARRAY_BUFFER, instances_);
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
  if (instances.size() > instanceCapacity_) instanceCapacity_ = instances.size() * 2;
  // Fresh storage every frame (orphaning), so the driver need not wait for last frame's draws.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  gl_.BindVertexArray(vao_);
  gl_.DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
  return 1;
}

}  // namespace frontend
