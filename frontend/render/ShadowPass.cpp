#include "frontend/render/ShadowPass.h"

#include "frontend/render/Shaders.h"
#include "frontend/render/ViewMath.h"
#include "platform/render/PrimitiveMeshes.h"

namespace frontend {

namespace {
enum : GLuint { POSITION = 0, SPOT = 1, SHAPE = 2 };
}

ShadowPass::~ShadowPass() {
  if (!vao_) return;
  GLuint buffers[] = {vertices_, indices_, instances_};
  gl_.DeleteBuffers(3, buffers);
  gl_.DeleteVertexArrays(1, &vao_);
  gl_.DeleteVertexArrays(1, &emptyVao_);
}

bool ShadowPass::Init(std::string& error) {
  if (!program_.Build(gl_, Shaders::SHADOW_VERTEX, Shaders::SHADOW_FRAGMENT,
                      {{POSITION, "aPosition"}, {SPOT, "iSpot"}, {SHAPE, "iShape"}}, error))
    return false;
  if (!apply_.Build(gl_, Shaders::SKY_VERTEX, Shaders::SHADOW_APPLY_FRAGMENT, {}, error)) return false;
  gl_.GenVertexArrays(1, &emptyVao_);
  // The unit box of the built-in shapes, doubled to span -1..1 like the shader expects.
  const engine::Mesh& box = *engine::PrimitiveMeshes::Shared(engine::PrimitiveType::Box);
  std::vector<float> positions;
  for (const engine::Vector3& p : box.positions) positions.insert(positions.end(), {p.x * 2, p.y * 2, p.z * 2});
  indexCount_ = static_cast<GLsizei>(box.indices.size());

  gl_.GenVertexArrays(1, &vao_);
  gl_.BindVertexArray(vao_);
  gl_.GenBuffers(1, &vertices_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
                 GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(POSITION);
  gl_.VertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  gl_.GenBuffers(1, &indices_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.indices.size() * sizeof(uint32_t)),
                 box.indices.data(), GL_STATIC_DRAW);
  gl_.GenBuffers(1, &instances_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  gl_.EnableVertexAttribArray(SPOT);
  gl_.VertexAttribPointer(SPOT, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow), nullptr);
  gl_.VertexAttribDivisor(SPOT, 1);
  gl_.EnableVertexAttribArray(SHAPE);
  gl_.VertexAttribPointer(SHAPE, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
  gl_.VertexAttribDivisor(SHAPE, 1);
  gl_.BindVertexArray(0);
  return true;
}

int ShadowPass::Draw(const FrameData& frame, const Lighting& lighting, GLuint depthTexture) {
  if (frame.shadows.empty()) return 0;
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  if (frame.shadows.size() > capacity_) capacity_ = frame.shadows.size() * 2;
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BlobShadow)), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(frame.shadows.size() * sizeof(BlobShadow)),
                    frame.shadows.data());

  program_.Use();
  gl_.UniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, frame.view.viewProjection.m);
  engine::Matrix4x4 inverse = ViewMath::Inverse(frame.view.viewProjection);
  gl_.UniformMatrix4fv(program_.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
  gl_.Uniform2f(program_.Uniform("uViewportSize"), static_cast<float>(frame.view.width),
                static_cast<float>(frame.view.height));
  gl_.Uniform1f(program_.Uniform("uShadowStrength"), lighting.shadowStrength);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, depthTexture);
  gl_.Uniform1i(program_.Uniform("uDepth"), 0);

  // Back faces only: every pixel sees each box once, also with the camera inside one.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_FRONT);
  gl_.Enable(GL_BLEND);
  auto count = static_cast<GLsizei>(frame.shadows.size());

  // Pass 1: the strongest shade per pixel, into alpha (cleared first).
  gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  gl_.ClearColor(0, 0, 0, 0);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.BlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
  gl_.BlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE);
  gl_.DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);

  // Pass 2: blend towards the shadow colour by that shade, leaving an opaque alpha behind.
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  gl_.BlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ZERO);
  gl_.Disable(GL_CULL_FACE);
  apply_.Use();
  gl_.Uniform3f(apply_.Uniform("uShadowColor"), lighting.shadowColor.r, lighting.shadowColor.g, lighting.shadowColor.b);
  gl_.BindVertexArray(emptyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);

  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  return 2;
}

}  // namespace frontend
