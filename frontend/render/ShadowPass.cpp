/*
 * Draws blob shadows in two steps: Accumulate renders the decal boxes into a one-channel shade
 * texture at reduced size, reading the scene's depth, and Apply blends the shadow colour over the
 * scene inside the footprint's rectangles. Init must have succeeded first, and Accumulate must
 * come before Apply for the same frame, since Apply samples the texture it left. Apply neither
 * binds a framebuffer nor sets a viewport, so the caller has to point both back at the scene
 * between the two.
 */
#include "frontend/render/ShadowPass.h"

#include "frontend/render/Shaders.h"
#include "frontend/render/ViewMath.h"
#include "platform/render/PrimitiveMeshes.h"

namespace frontend {

namespace {
// Attribute slots, shared by the program bindings and the vertex arrays in Init; the apply program
// uses slot 0 for its two-float corners.
enum : GLuint { POSITION = 0, SPOT = 1, SHAPE = 2 };
}

ShadowPass::~ShadowPass() {
  if (fbo_) {
    gl_.DeleteFramebuffers(1, &fbo_);
    gl_.DeleteTextures(1, &shade_);
  }
  // Init makes the buffers and arrays together, after both programs have built, so vao_ stands for
  // the whole set.
  if (!vao_) return;
  GLuint buffers[] = {vertices_, indices_, instances_, rects_};
  gl_.DeleteBuffers(4, buffers);
  GLuint arrays[] = {vao_, rectsVao_};
  gl_.DeleteVertexArrays(2, arrays);
}

bool ShadowPass::Init(std::string& error) {
  if (!decal_.Build(gl_, Shaders::SHADOW_VERTEX, Shaders::SHADOW_FRAGMENT,
                    {{POSITION, "aPosition"}, {SPOT, "iSpot"}, {SHAPE, "iShape"}}, error))
    return false;
  if (!apply_.Build(gl_, Shaders::SHADOW_APPLY_VERTEX, Shaders::SHADOW_APPLY_FRAGMENT, {{POSITION, "aCorner"}}, error))
    return false;
  gl_.GenVertexArrays(1, &rectsVao_);
  gl_.BindVertexArray(rectsVao_);
  gl_.GenBuffers(1, &rects_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, rects_);
  gl_.EnableVertexAttribArray(POSITION);
  gl_.VertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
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
  // The element buffer binding is stored in the bound vertex array, so this must happen while vao_
  // is bound.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.indices.size() * sizeof(uint32_t)),
                 box.indices.data(), GL_STATIC_DRAW);
  gl_.GenBuffers(1, &instances_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  gl_.EnableVertexAttribArray(SPOT);
  // The instance buffer takes BlobShadow as it lies in memory: its first four floats must be
  // centre x, bottom y, centre z and radius, with reach and strength following at byte 16.
  // Reordering the struct would break the shader's input.
  gl_.VertexAttribPointer(SPOT, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow), nullptr);
  gl_.VertexAttribDivisor(SPOT, 1);
  gl_.EnableVertexAttribArray(SHAPE);
  gl_.VertexAttribPointer(SHAPE, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
  gl_.VertexAttribDivisor(SHAPE, 1);
  gl_.BindVertexArray(0);
  return true;
}

void ShadowPass::EnsureTarget(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return;
  if (fbo_) {
    gl_.DeleteFramebuffers(1, &fbo_);
    gl_.DeleteTextures(1, &shade_);
  }
  width_ = width;
  height_ = height;
  gl_.GenTextures(1, &shade_);
  gl_.BindTexture(GL_TEXTURE_2D, shade_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // Linear filtering smooths the shade when Apply stretches it, and clamping keeps the filter from
  // mixing in the opposite edge.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.GenFramebuffers(1, &fbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shade_, 0);
}

void ShadowPass::Upload(const std::vector<BlobShadow>& shadows) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  if (shadows.size() > capacity_) capacity_ = shadows.size() * 2;
  // Allocating anew with no data lets the driver hand out fresh storage instead of waiting for
  // draws still reading the old one. Capacity grows to double the need: with room for none, 5
  // shadows reserve 10, so 8 fit next time.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BlobShadow)), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shadows.size() * sizeof(BlobShadow)), shadows.data());
}

int ShadowPass::Accumulate(const FrameData& frame, const Lighting& lighting, GLuint depthTexture, int width,
                           int height) {
  // Rounds up so that a partial last texel is kept: 1281 pixels at a divisor of 2 give 641.
  EnsureTarget((width + divisor_ - 1) / divisor_, (height + divisor_ - 1) / divisor_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.Viewport(0, 0, width_, height_);
  gl_.ClearColor(0, 0, 0, 0);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.BindVertexArray(vao_);
  Upload(frame.shadows);

  decal_.Use();
  gl_.UniformMatrix4fv(decal_.Uniform("uViewProjection"), 1, GL_FALSE, frame.view.viewProjection.m);
  // The shader turns depth back into a world position with this, so it must come from the matrix
  // the depth texture was drawn with.
  engine::Matrix4x4 inverse = ViewMath::Inverse(frame.view.viewProjection);
  gl_.UniformMatrix4fv(decal_.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
  // This is the reduced target's size, as the shader divides its own pixel position by it to look
  // up the depth.
  gl_.Uniform2f(decal_.Uniform("uViewportSize"), static_cast<float>(width_), static_cast<float>(height_));
  gl_.Uniform1i(decal_.Uniform("uDepth"), 0);
  gl_.Uniform1f(decal_.Uniform("uShadowStrength"), lighting.shadowStrength);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, depthTexture);

  // Back faces only: every pixel sees each box once, also with the camera inside one. The
  // strongest shade wins where boxes overlap.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_FRONT);
  gl_.Enable(GL_BLEND);
  gl_.BlendEquationSeparate(GL_MAX, GL_MAX);
  gl_.DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(frame.shadows.size()));
  // Apply blends by addition and sets no equation itself, so the maximum must not stay set.
  gl_.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  gl_.CullFace(GL_BACK);
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_DEPTH_TEST);
  return 1;
}

GLsizei ShadowPass::UploadFootprint(int width, int height) {
  rectCorners_.clear();
  const float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
  for (const ShadowFootprint::Rect& r : footprint_.rects()) {
    // Pixels map to clip space -1..1: at width 1280, x 320 becomes 320 * 2 / 1280 - 1 = -0.5.
    float x0 = static_cast<float>(r.x0) * sx - 1, x1 = static_cast<float>(r.x1) * sx - 1;
    float y0 = static_cast<float>(r.y0) * sy - 1, y1 = static_cast<float>(r.y1) * sy - 1;
    rectCorners_.insert(rectCorners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  gl_.BindBuffer(GL_ARRAY_BUFFER, rects_);
  if (rectCorners_.size() > rectsCapacity_) rectsCapacity_ = rectCorners_.size() * 2;
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rectsCapacity_ * sizeof(float)), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(rectCorners_.size() * sizeof(float)),
                    rectCorners_.data());
  // Two floats make a vertex, so one rectangle's 12 floats count as 6 vertices.
  return static_cast<GLsizei>(rectCorners_.size() / 2);
}

int ShadowPass::Apply(const FrameData& frame, const Lighting& lighting, int width, int height) {
  // The shade is gathered a divisor coarser and filtered: it reaches a texel past the boxes.
  footprint_.Build(frame.shadows, frame.view.viewProjection, width, height, 2 * divisor_);
  // Stored before the early return, so it reads 0 when no shadow reaches the screen.
  appliedCoverage_ = footprint_.Coverage(width, height);
  if (footprint_.rects().empty()) return 0;
  gl_.BindVertexArray(rectsVao_);
  const GLsizei vertexCount = UploadFootprint(width, height);
  apply_.Use();
  gl_.Uniform1i(apply_.Uniform("uShade"), 0);
  gl_.Uniform2f(apply_.Uniform("uViewportSize"), static_cast<float>(width), static_cast<float>(height));
  gl_.Uniform3f(apply_.Uniform("uShadowColor"), lighting.shadowColor.r, lighting.shadowColor.g, lighting.shadowColor.b);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, shade_);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Colour only: the frame's alpha stays opaque for whoever reads the picture.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // The rectangles do not overlap, so a pixel is blended at most once; an overlap would darken it
  // twice.
  gl_.DrawArrays(GL_TRIANGLES, 0, vertexCount);
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Enable(GL_CULL_FACE);
  return 1;
}

}  // namespace frontend
