/*
 * Draws a frame's mesh instances with instanced calls, from the batches that SceneCollector sorts
 * by shape and detail. Init uploads the built-in shapes and their coarser copies and must succeed
 * before a draw, which relies on them being there. DrawOpaque goes first in a frame: it resets the
 * triangle count, drops stale custom meshes, then draws solids and outlines, and DrawTransparent
 * adds to the same count. Custom meshes come from a cache keyed by mesh address. GL state is
 * shared, so a pass puts back what others take for granted, such as back-face culling and depth
 * writes.
 */
#include "frontend/render/MeshPass.h"

#include "frontend/render/LowDetailMeshes.h"
#include "frontend/render/Shaders.h"
#include "platform/render/PrimitiveMeshes.h"

namespace frontend {

bool MeshPass::Init(std::string& error) {
  // A 4 x 4 model matrix takes four attribute slots of four floats, hence iModel0 to iModel3. Both
  // programs use GpuMesh's slot numbers, so the same mesh can be drawn with either.
  if (!program_.Build(gl_, Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT,
                      {{GpuMesh::POSITION, "aPosition"},
                       {GpuMesh::NORMAL, "aNormal"},
                       {GpuMesh::MODEL + 0, "iModel0"},
                       {GpuMesh::MODEL + 1, "iModel1"},
                       {GpuMesh::MODEL + 2, "iModel2"},
                       {GpuMesh::MODEL + 3, "iModel3"},
                       {GpuMesh::COLOR, "iColor"}},
                      error))
    return false;
  if (!outline_.Build(gl_, Shaders::OUTLINE_VERTEX, Shaders::OUTLINE_FRAGMENT,
                      {{GpuMesh::POSITION, "aPosition"},
                       {GpuMesh::OUTLINE_NORMAL, "aOutlineNormal"},
                       {GpuMesh::MODEL + 0, "iModel0"},
                       {GpuMesh::MODEL + 1, "iModel1"},
                       {GpuMesh::MODEL + 2, "iModel2"},
                       {GpuMesh::MODEL + 3, "iModel3"},
                       {GpuMesh::COLOR, "iColor"},
                       {GpuMesh::OUTLINE_WIDTH, "iOutlineWidth"}},
                      error))
    return false;
  // The arrays end at PrimitiveType::Custom, so the built-in types must fill the values 0 to
  // Custom - 1 without gaps, each with a shared mesh.
  for (size_t i = 0; i < primitives_.size(); ++i) {
    const engine::MeshRef& mesh = engine::PrimitiveMeshes::Shared(static_cast<engine::PrimitiveType>(i));
    primitives_[i] = std::make_unique<GpuMesh>(gl_, *mesh);
    // A shape without a copy keeps a null slot, which the draw loops test for.
    if (const engine::MeshRef& middle = LowDetailMeshes::Middle(static_cast<engine::PrimitiveType>(i)))
      midDetail_[i] = std::make_unique<GpuMesh>(gl_, *middle);
    if (const engine::MeshRef& coarse = LowDetailMeshes::Shared(static_cast<engine::PrimitiveType>(i)))
      lowDetail_[i] = std::make_unique<GpuMesh>(gl_, *coarse);
  }
  tinySphere_ = std::make_unique<GpuMesh>(gl_, *LowDetailMeshes::TinySphere());
  return true;
}

void MeshPass::Begin(const FrameData& frame, const Lighting& l) {
  // Uniforms are set on the program in use, so this has to come before them.
  program_.Use();
  gl_.UniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, frame.view.viewProjection.m);
  gl_.Uniform3f(program_.Uniform("uSunDirection"), l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
  gl_.Uniform3f(program_.Uniform("uSunColor"), l.sunColor.r, l.sunColor.g, l.sunColor.b);
  gl_.Uniform3f(program_.Uniform("uSkyAmbient"), l.skyAmbient.r, l.skyAmbient.g, l.skyAmbient.b);
  gl_.Uniform3f(program_.Uniform("uGroundAmbient"), l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
  const engine::Vector3& eye = frame.view.cameraPosition;
  gl_.Uniform3f(program_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  gl_.Uniform3f(program_.Uniform("uHazeColor"), l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
  gl_.Uniform2f(program_.Uniform("uHazeRange"), l.hazeStart, l.hazeEnd);
}

// Uploads a custom mesh the first time and reuses it afterwards. A new mesh can be created at the
// address of a dead one: the key then matches, but the weak reference no longer gives the same
// mesh, so the entry is rebuilt.
GpuMesh& MeshPass::Custom(const engine::Mesh* key, const engine::MeshRef& mesh) {
  auto it = customs_.find(key);
  if (it != customs_.end() && it->second.mesh.lock() == mesh) return *it->second.gpu;
  CustomEntry entry{mesh, std::make_unique<GpuMesh>(gl_, *mesh)};
  // Moving the unique_ptr into the map leaves the GpuMesh itself in place, so this reference stays
  // good.
  GpuMesh& gpu = *entry.gpu;
  customs_[key] = std::move(entry);
  return gpu;
}

// Drops the GpuMesh of custom meshes that this frame doesn't hold or that no longer exist. A mesh
// absent for one frame is therefore uploaded again when it returns.
void MeshPass::SweepCustoms(const FrameData& frame) {
  for (auto it = customs_.begin(); it != customs_.end();) {
    if (frame.customs.count(it->first) == 0 || it->second.mesh.expired()) {
      it = customs_.erase(it);
    } else {
      ++it;
    }
  }
}

int MeshPass::Draw(GpuMesh& mesh, const std::vector<MeshInstance>& instances) {
  // Counts the whole batch: a mesh of 96 triangles with 10 instances adds 960.
  triangles_ += mesh.TriangleCount() * instances.size();
  return mesh.Draw(instances);
}

int MeshPass::DrawOpaque(const FrameData& frame, const Lighting& lighting) {
  triangles_ = 0;
  SweepCustoms(frame);
  Begin(frame, lighting);
  // Set in full, since QuadPass leaves blending on and culling off.
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_CULL_FACE);
  // What stands first, then what lies flat under it (see MeshBatch).
  int calls = DrawSolid(frame, &MeshBatch::opaque);
  calls += DrawSolid(frame, &MeshBatch::flat);
  return calls + DrawOutlines(frame, lighting);
}

// The member pointer picks the list to draw from each batch, so one loop serves both the standing
// and the flat instances.
int MeshPass::DrawSolid(const FrameData& frame, std::vector<MeshInstance> MeshBatch::*list) {
  int calls = 0;
  for (size_t i = 0; i < primitives_.size(); ++i) {
    // Planes and quads are seen from both sides (a floor from below, a sign from behind).
    auto type = static_cast<engine::PrimitiveType>(i);
    bool twoSided = type == engine::PrimitiveType::Plane || type == engine::PrimitiveType::Quad;
    if (twoSided) gl_.Disable(GL_CULL_FACE);
    calls += Draw(*primitives_[i], frame.primitives[i].*list);
    if (midDetail_[i]) calls += Draw(*midDetail_[i], frame.midDetail[i].*list);
    if (lowDetail_[i]) calls += Draw(*lowDetail_[i], frame.lowDetail[i].*list);
    if (twoSided) gl_.Enable(GL_CULL_FACE);
  }
  calls += Draw(*tinySphere_, frame.tinySpheres.*list);
  for (auto& [key, entry] : frame.customs) calls += Draw(Custom(key, entry.first), entry.second.*list);
  return calls;
}

int MeshPass::DrawOutlines(const FrameData& frame, const Lighting& l) {
  // Leaves before any state changes, so a frame without outlines pays for no program switch.
  if (frame.OutlineCount() == 0) return 0;
  outline_.Use();
  gl_.UniformMatrix4fv(outline_.Uniform("uViewProjection"), 1, GL_FALSE, frame.view.viewProjection.m);
  const engine::Vector3& eye = frame.view.cameraPosition;
  gl_.Uniform3f(outline_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  gl_.Uniform3f(outline_.Uniform("uHazeColor"), l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
  gl_.Uniform2f(outline_.Uniform("uHazeRange"), l.hazeStart, l.hazeEnd);
  // The hull's far side only: the surface drawn before hides all of it but the rim.
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_FRONT);
  int calls = 0;
  for (size_t i = 0; i < primitives_.size(); ++i) {
    calls += Draw(*primitives_[i], frame.primitives[i].outlines);
    if (midDetail_[i]) calls += Draw(*midDetail_[i], frame.midDetail[i].outlines);
    if (lowDetail_[i]) calls += Draw(*lowDetail_[i], frame.lowDetail[i].outlines);
  }
  calls += Draw(*tinySphere_, frame.tinySpheres.outlines);
  for (auto& [key, entry] : frame.customs) calls += Draw(Custom(key, entry.first), entry.second.outlines);
  // The other passes enable culling without choosing a face; with GL_FRONT left set they would
  // draw the insides of their meshes.
  gl_.CullFace(GL_BACK);
  return calls;
}

int MeshPass::DrawTransparent(const FrameData& frame, const Lighting& lighting) {
  // The outlines may have switched programs since DrawOpaque, so the program and its uniforms are
  // set again.
  Begin(frame, lighting);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  // Colour is mixed by the source alpha, while the alpha channel gathers coverage: 0.5 over 0.5
  // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Enable(GL_CULL_FACE);
  int calls = 0;
  for (size_t i = 0; i < primitives_.size(); ++i) {
    calls += Draw(*primitives_[i], frame.primitives[i].transparent);
    if (midDetail_[i]) calls += Draw(*midDetail_[i], frame.midDetail[i].transparent);
    if (lowDetail_[i]) calls += Draw(*lowDetail_[i], frame.lowDetail[i].transparent);
  }
  calls += Draw(*tinySphere_, frame.tinySpheres.transparent);
  for (auto& [key, entry] : frame.customs) calls += Draw(Custom(key, entry.first), entry.second.transparent);
  // A depth clear obeys this mask too, so with it left off a later clear would do nothing.
  gl_.DepthMask(GL_TRUE);
  return calls;
}

}  // namespace frontend
