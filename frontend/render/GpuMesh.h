#pragma once

#include <vector>

#include "frontend/gl/GlFunctions.h"
#include "frontend/render/FrameData.h"

namespace frontend {

// The normals an outline hull is pushed out along, one per corner (see GpuMesh).
std::vector<engine::Vector3> OutlineNormals(const engine::Mesh& mesh);

// One mesh on the GPU with its own instance buffer: positions, normals and outline normals per
// vertex, a model matrix, a colour and an outline width per instance, so every instance of the
// mesh is one draw call. The outline normal of a corner is the average of the normals of every
// corner at the same place, so a flat-shaded shape's hull pushed out along it stays closed.
class GpuMesh {
 public:
  enum Attribute : GLuint {
    POSITION = 0,
    NORMAL = 1,
    MODEL = 2 /* 2..5 */,
    COLOR = 6,
    OUTLINE_NORMAL = 7,
    OUTLINE_WIDTH = 8
  };
  static constexpr int FLOATS_PER_VERTEX = 9;

  GpuMesh(const GlFunctions& gl, const engine::Mesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads the instances and draws them; returns the number of draw calls made (0 or 1).
  int Draw(const std::vector<MeshInstance>& instances);
  size_t TriangleCount() const { return static_cast<size_t>(indexCount_) / 3; }

 private:
  const GlFunctions& gl_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
  size_t instanceCapacity_ = 0;
};

}  // namespace frontend
