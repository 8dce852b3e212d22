/*
 * Uploads a quad list into one streaming vertex buffer and draws it run by run, in list order,
 * with blending and no depth writes. Init builds the program and records the vertex layout, and
 * must succeed before Draw. The run's texture number is an index into the frame's textures, which
 * the texture cache turns into a GL texture.
 */
#include "frontend/render/QuadPass.h"

#include <cstddef>

#include "frontend/render/Shaders.h"

namespace frontend {

namespace {
enum : GLuint { POSITION = 0, UV = 1, COLOR = 2, LOCAL = 3, SHAPE = 4, SHAPE_EXTRA = 5 };
}

QuadPass::~QuadPass() {
  // Still zero when Init wasn't called or its program failed to build, so there is nothing to
  // delete.
  if (!vao_) return;
  gl_.DeleteBuffers(1, &vertices_);
  gl_.DeleteVertexArrays(1, &vao_);
}

bool QuadPass::Init(std::string& error) {
  if (!program_.Build(gl_, Shaders::QUAD_VERTEX, Shaders::QUAD_FRAGMENT,
                      {{POSITION, "aPosition"}, {UV, "aUv"}, {COLOR, "aColor"}, {LOCAL, "aLocal"}, {SHAPE, "aShape"},
                       {SHAPE_EXTRA, "aShapeExtra"}},
                      error))
    return false;
  gl_.GenVertexArrays(1, &vao_);
  gl_.BindVertexArray(vao_);
  gl_.GenBuffers(1, &vertices_);
  // VertexAttribPointer records the buffer bound at that moment, so this must come before the
  // calls below.
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
  // With a buffer bound, GL reads the pointer argument as a byte offset into it.
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  GLsizei stride = sizeof(QuadVertex);
  gl_.EnableVertexAttribArray(POSITION);
  gl_.VertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, x)));
  gl_.EnableVertexAttribArray(UV);
  gl_.VertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, u)));
  gl_.EnableVertexAttribArray(COLOR);
  // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
  gl_.VertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, r)));
  gl_.EnableVertexAttribArray(LOCAL);
  gl_.VertexAttribPointer(LOCAL, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, localX)));
  gl_.EnableVertexAttribArray(SHAPE);
  gl_.VertexAttribPointer(SHAPE, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, shape)));
  gl_.EnableVertexAttribArray(SHAPE_EXTRA);
  gl_.VertexAttribPointer(SHAPE_EXTRA, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, shapeExtra)));
  gl_.BindVertexArray(0);
  return true;
}

int QuadPass::Draw(const FrameData& frame, const QuadList& list, const engine::Matrix4x4& matrix, bool depthTested) {
  if (list.runs.empty()) return 0;
  gl_.BindVertexArray(vao_);
  // The vertex array doesn't remember this binding, and the uploads below go to whatever is bound
  // here.
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
  // Grows to twice the need, so 100 vertices reserve room for 200 and slightly longer lists keep
  // the same size.
  if (list.vertices.size() > capacity_) capacity_ = list.vertices.size() * 2;
  // Fresh storage each time lets the driver leave the old contents to draws still in flight
  // instead of waiting for them.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(QuadVertex)),
                    list.vertices.data());

  program_.Use();
  gl_.UniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, matrix.m);
  gl_.Uniform1i(program_.Uniform("uTexture"), 0);
  if (depthTested) {
    gl_.Enable(GL_DEPTH_TEST);
  } else {
    gl_.Disable(GL_DEPTH_TEST);
  }
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.ActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const QuadRun& run : list.runs) {
    if (run.vertexCount == 0) continue;
    // An untextured run has no entry in the frame's textures, so it must not be looked up.
    if (run.texture >= 0) gl_.BindTexture(GL_TEXTURE_2D, textures_.Get(frame.textures[static_cast<size_t>(run.texture)]));
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
    ++calls;
  }
  // Depth writes and testing are put back for what follows; culling stays off and blending on,
  // which MeshPass sets for itself.
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace frontend
