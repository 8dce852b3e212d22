/*
 * Turns the world into the lists a frame is drawn from: mesh instances batched by shape and
 * detail, blob shadows, and sorted quads for sprites, labels and particles. Collect clears the
 * frame and sets up the view first, because the later steps read the camera axes, the frustum
 * planes and the pixel scale from it. Meshes are culled against the frustum and sorted into
 * batches for MeshPass; the see-through quads go back to front into one list for QuadPass. The
 * canvas is collected last, by its own collector.
 */
#include "frontend/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/LabelGlyphs.h"
#include "frontend/render/LowDetailMeshes.h"
#include "frontend/render/QuadBuilder.h"
#include "frontend/render/ViewMath.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleRegistry.h"
#include "platform/render/RenderRegistry.h"
#include "platform/text/TextLabel.h"
#include "platform/text/TextLabelRegistry.h"
#include "platform/text/TextRectSource.h"

namespace frontend {

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Where the scene is seen from when it has no main camera: above and behind the origin.
engine::CameraState FallbackView() {
  // 12 up and 12 back needs a tilt of 45 degrees to look at the origin, so position and angle must
  // change together. The other settings keep CameraState's defaults.
  engine::CameraState s;
  s.position = {0, 12, -12};
  s.rotation = engine::Quaternion::Euler(45, 0, 0);
  return s;
}

// The six planes of the view volume (x, y, z, d with inside: dot >= -d), for culling.
void FrustumPlanes(const Matrix4x4& vp, engine::Vector4 planes[6]) {
  auto row = [&](int r) { return engine::Vector4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
  engine::Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](engine::Vector4 a, engine::Vector4 b, float s) {
    return engine::Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
  };
  // Clip space keeps a point while -w <= x <= w, so w + x >= 0 is one side plane and w - x >= 0
  // the opposite one; y and z work the same way.
  planes[0] = add(r3, r0, 1);
  planes[1] = add(r3, r0, -1);
  planes[2] = add(r3, r1, 1);
  planes[3] = add(r3, r1, -1);
  planes[4] = add(r3, r2, 1);
  planes[5] = add(r3, r2, -1);
  for (int i = 0; i < 6; ++i) {
    auto& p = planes[i];
    // Unit normals make the plane's result a distance in world units, which SphereVisible needs to
    // compare it with a radius.
    float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length > 0) p = {p.x / length, p.y / length, p.z / length, p.w / length};
  }
}

// Rejects a sphere only when it lies wholly outside one plane. One just off a corner of the view
// can still pass, which costs a draw but hides nothing.
bool SphereVisible(const engine::Vector4 planes[6], Vector3 c, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].x * c.x + planes[i].y * c.y + planes[i].z * c.z + planes[i].w < -radius) return false;
  return true;
}

// Below these radii on screen, in pixels, round shapes draw their middle copy, then their
// coarse copy, and spheres below the last their coarsest.
constexpr float MID_DETAIL_PIXELS = 48.0f;
constexpr float LOW_DETAIL_PIXELS = 24.0f;
constexpr float TINY_SPHERE_PIXELS = 8.0f;
// A solid thing is drawn with the flat ones (see MeshBatch) when it is at least this many times
// wider, along both level axes, than it is high.
constexpr float FLAT_RATIO = 4.0f;

float ColumnLength(const Matrix4x4& m, int column) { return m.GetColumn3(column).Magnitude(); }

}  // namespace

void SceneCollector::Collect(engine::World& world, int width, int height, FrameData& out) {
  out.Clear();
  CollectView(world, width, height, out);
  CollectMeshes(world, out);
  CollectWorldQuads(world, out);
  canvas_.Collect(world, out);
}

void SceneCollector::CollectView(engine::World& world, int width, int height, FrameData& out) {
  engine::CameraState camera = FallbackView();
  // A main camera replaces the fallback as a whole, lens included.
  if (engine::Camera* main = world.GetService<engine::CameraSystem>().MainCamera()) camera = main->State();
  ViewSetup& v = out.view;
  // At least 1, so a window of zero height can't divide by zero in the aspect ratio.
  v.width = std::max(width, 1);
  v.height = std::max(height, 1);
  v.view = ViewMath::View(camera.position, camera.rotation);
  v.projection = ViewMath::Perspective(camera.fieldOfView, static_cast<float>(v.width) / static_cast<float>(v.height),
                                       camera.nearClipPlane, camera.farClipPlane);
  v.viewProjection = v.projection * v.view;
  v.cameraPosition = camera.position;
  v.cameraRight = camera.rotation * Vector3::Right();
  v.cameraUp = camera.rotation * Vector3::Up();
  v.cameraForward = camera.rotation * Vector3::Forward();
  FrustumPlanes(v.viewProjection, frustum_);
  // Pixels that one unit of height covers at depth 1: a projection scale of 1 and a height of 800
  // give 400. AddMesh divides this by the depth.
  pixelsPerUnitAtOne_ = v.projection.m[5] * static_cast<float>(v.height) * 0.5f;
}

void SceneCollector::CollectMeshes(engine::World& world, FrameData& out) {
  for (const engine::MeshRenderer* renderer : world.GetService<engine::RenderRegistry>().MeshRenderers())
    if (renderer && renderer->IsVisible()) AddMesh(*renderer, out);
  // Needs all flat instances in their lists, so it follows the loop.
  out.SortFlat();
}

void SceneCollector::AddMesh(const engine::MeshRenderer& renderer, FrameData& out) {
  const engine::MeshRef& mesh = renderer.mesh();
  if (!mesh) return;
  engine::Color color = renderer.DrawColor();
  if (color.a <= 0.0f) return;
  const Matrix4x4& model = renderer.WorldMatrix();
  Vector3 center = model.MultiplyPoint(mesh->BoundsCenter());
  Vector3 half = mesh->BoundsSize() * 0.5f;
  // The largest axis scale, so that the sphere still encloses a mesh stretched along one axis.
  float scale = std::max({ColumnLength(model, 0), ColumnLength(model, 1), ColumnLength(model, 2)});
  float radius = half.Magnitude() * scale;
  // Leaving here skips the mesh's outline and shadow as well.
  if (!SphereVisible(frustum_, center, radius)) return;

  MeshInstance instance;
  std::copy(std::begin(model.m), std::end(model.m), instance.model);
  instance.color[0] = color.r;
  instance.color[1] = color.g;
  instance.color[2] = color.b;
  instance.color[3] = color.a;
  MeshBatch* batch;
  if (renderer.primitive() == engine::PrimitiveType::Custom) {
    // Instances of one custom mesh share an entry by its address; the reference stored with it is
    // what MeshPass uploads from.
    auto& entry = out.customs[mesh.get()];
    if (!entry.first) entry.first = mesh;
    batch = &entry.second;
  } else {
    auto kind = static_cast<size_t>(renderer.primitive());
    // The floor covers centres level with or behind the camera, whose spheres can still reach into
    // view. They come out very large in pixels and get the full shape.
    float depth = std::max(Vector3::Dot(center - out.view.cameraPosition, out.view.cameraForward), 0.01f);
    // For a shape with bounds of 1 x 1 x 1 the radius is about 0.87. At 400 pixels per unit that
    // is 35 pixels at depth 10 (middle copy), 17 at depth 20 (coarse) and 7 at depth 50, where a
    // sphere goes to the tiny ones.
    float pixels = radius * pixelsPerUnitAtOne_ / depth;
    // The tests run from smallest to largest, as each relies on the ones before having failed. Has
    // must agree with the copies MeshPass uploads: instances filed under a missing copy would not
    // be drawn.
    if (pixels < TINY_SPHERE_PIXELS && renderer.primitive() == engine::PrimitiveType::Sphere)
      batch = &out.tinySpheres;
    else if (pixels < LOW_DETAIL_PIXELS && LowDetailMeshes::Has(renderer.primitive()))
      batch = &out.lowDetail[kind];
    else if (pixels < MID_DETAIL_PIXELS && LowDetailMeshes::Has(renderer.primitive()))
      batch = &out.midDetail[kind];
    else
      batch = &out.primitives[kind];
  }
  // The world box of the mesh: each axis's extent is the sum of the rotated half sizes.
  float ex = std::fabs(model(0, 0)) * half.x + std::fabs(model(0, 1)) * half.y + std::fabs(model(0, 2)) * half.z;
  // Half the height as the mesh lies now: half sizes of 2 x 0.1 x 2 give 0.1 when level, but 2
  // when tipped 90 degrees about x.
  float ey = std::fabs(model(1, 0)) * half.x + std::fabs(model(1, 1)) * half.y + std::fabs(model(1, 2)) * half.z;
  float ez = std::fabs(model(2, 0)) * half.x + std::fabs(model(2, 1)) * half.y + std::fabs(model(2, 2)) * half.z;
  // Anything below almost full alpha is blended. A solid with half sizes 1 x 0.2 x 1 counts as
  // flat, since 0.8 < 1, while 1 x 0.3 x 1 gives 1.2 and stands.
  if (color.a < 0.999f) {
    batch->transparent.push_back(instance);
  } else if (ey * FLAT_RATIO < std::min(ex, ez)) {
    // Passes along the height of the top face.
    batch->AddFlat(instance, center.y + ey);
  } else {
    batch->opaque.push_back(instance);
  }
  // The solid or see-through copy is already in its list, so the instance can be recoloured and
  // filed a second time as an outline.
  if (float width = renderer.OutlineWidth(); width > 0.0f) {
    engine::Color outline = renderer.sharedOutlineMaterial()->color();
    instance.color[0] = outline.r;
    instance.color[1] = outline.g;
    instance.color[2] = outline.b;
    // An outline is at most as opaque as its mesh.
    instance.color[3] = std::min(outline.a, color.a);
    instance.outlineWidth = width;
    batch->outlines.push_back(instance);
  }

  if (!renderer.castShadows()) return;
  // The spot is wider than the caster: a half width of 0.5 gives 0.88, which shifts it by up to
  // 0.26 and lets it reach 0.69 down. The reach hits its cap of 1 at a spot of 1.5.
  float spot = std::max(ex, ez) * 1.6f + 0.08f;
  // Nudged away from the sun, so the spot shows beside the caster and not only under it.
  engine::Vector3 away = lighting_.sunDirection * -(spot * 0.3f);
  BlobShadow blob{};
  blob.centerX = center.x + away.x;
  blob.bottomY = center.y - ey;
  blob.centerZ = center.z + away.z;
  blob.radius = spot;
  // Shadows land on what the caster stands on; a short reach keeps the decal boxes small.
  blob.reach = std::min(0.25f + spot * 0.5f, 1.0f);
  blob.strength = std::min(color.a, 1.0f);
  out.shadows.push_back(blob);
}

void SceneCollector::CollectWorldQuads(engine::World& world, FrameData& out) {
  items_.clear();
  const Vector3 eye = out.view.cameraPosition;
  for (const engine::SpriteRenderer* sprite : world.GetService<engine::RenderRegistry>().SpriteRenderers()) {
    if (!sprite || !sprite->IsVisible() || !sprite->sprite() || sprite->DrawColor().a <= 0) continue;
    // Squared distance orders the same as distance and saves the root.
    items_.push_back({(sprite->transform().position() - eye).SqrMagnitude(), sprite, nullptr, nullptr});
  }
  for (const engine::TextLabel* label : world.GetService<engine::TextLabelRegistry>().Labels()) {
    if (!label || !label->isActiveAndEnabled() || label->alpha() <= 0 || label->text().empty()) continue;
    // Labels with a layout rectangle belong to the canvas, which draws them itself.
    if (label->gameObject().GetComponent<engine::TextRectSource>()) continue;
    items_.push_back({(label->transform().position() - eye).SqrMagnitude(), nullptr, label, nullptr});
  }
  for (const engine::ParticleSystem* system : world.GetService<engine::ParticleRegistry>().Systems()) {
    if (!system || !system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    items_.push_back({(system->transform().position() - eye).SqrMagnitude(), nullptr, nullptr, system});
  }
  // Farthest first, because blended quads write no depth and must be painted over from behind. The
  // stable sort keeps items at equal distance in the order they were gathered, so they don't swap
  // between frames.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.distance > b.distance; });
  for (const WorldItem& item : items_) {
    if (item.sprite) {
      AddSprite(*item.sprite, out);
    } else if (item.label) {
      AddWorldLabel(world, *item.label, out);
    } else {
      AddParticles(*item.particles, out);
    }
  }
}

void SceneCollector::AddSprite(const engine::SpriteRenderer& renderer, FrameData& out) {
  const engine::Sprite& sprite = *renderer.sprite();
  engine::Vector2 size = renderer.size();
  engine::Vector2 pivot = sprite.pivot;
  QuadBuilder::Quad quad;
  // The pivot is a fraction of the size: 2 wide with a pivot of 0.25 runs from -0.5 to 1.5.
  float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  // A billboard takes its position and scale from the transform but its axes from the camera, so
  // its own rotation has no effect.
  if (renderer.billboard()) {
    Vector3 p = renderer.transform().position();
    Vector3 scale = renderer.transform().lossyScale();
    Vector3 r = out.view.cameraRight * scale.x, u = out.view.cameraUp * scale.y;
    quad.corners[0] = p + r * left + u * bottom;
    quad.corners[1] = p + r * right + u * bottom;
    quad.corners[2] = p + r * right + u * top;
    quad.corners[3] = p + r * left + u * top;
  } else {
    const Matrix4x4& m = renderer.WorldMatrix();
    quad.corners[0] = m.MultiplyPoint({left, bottom, 0});
    quad.corners[1] = m.MultiplyPoint({right, bottom, 0});
    quad.corners[2] = m.MultiplyPoint({right, top, 0});
    quad.corners[3] = m.MultiplyPoint({left, top, 0});
  }
  quad.color = renderer.DrawColor();
  // A ring whose material carries "_Arc2" shows the part of its turn the arc has given up.
  if (const engine::MaterialRef& material = renderer.sharedMaterial(); material && material->HasFloat("_Arc2")) {
    quad.shape = QuadBuilder::RADIAL;
    // An arc of 90 leaves 1 - 90 / 360 = 0.75 of the turn; the clamp holds the result within 0..1.
    quad.shapeParams[0] = 1.0f - std::clamp(material->GetFloat("_Arc2"), 0.0f, 360.0f) / 360.0f;
    quad.shapeParams[1] = 0.0f;
    quad.shapeParams[2] = 1.0f;
    quad.shapeExtra[0] = 0.5f;
    quad.shapeExtra[1] = 0.5f;
    quad.shapeExtra[2] = 1.0f;
  }
  // A throwaway builder is enough: the runs live in out.world, so neighbours in depth order with
  // the same texture still share one.
  QuadBuilder(out.world).Add(out.TextureIndex({renderer.sprite(), nullptr}), quad);
}

// Each particle a square facing the camera, turned by its rotation about the view axis.
void SceneCollector::AddParticles(const engine::ParticleSystem& system, FrameData& out) {
  // Without a sprite the squares are untextured and join whatever run is open.
  int texture = system.sprite ? out.TextureIndex({system.sprite, nullptr}) : -1;
  QuadBuilder builder(out.world);
  for (const engine::Particle& p : system.particles()) {
    if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
    Vector3 c = system.WorldPosition(p);
    float angle = p.rotation * engine::Mathf::Deg2Rad, half = p.size * 0.5f;
    // Half the size is already multiplied in, so r and u below reach from the centre to the middle
    // of an edge. At 90 degrees r points along the camera's up and u along its left.
    float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
    Vector3 r = out.view.cameraRight * cs + out.view.cameraUp * sn;
    Vector3 u = out.view.cameraUp * cs - out.view.cameraRight * sn;
    QuadBuilder::Quad quad;
    quad.corners[0] = c - r - u;
    quad.corners[1] = c + r - u;
    quad.corners[2] = c + r + u;
    quad.corners[3] = c - r + u;
    quad.color = p.color;
    builder.Add(texture, quad);
  }
}

void SceneCollector::AddWorldLabel(engine::World& world, const engine::TextLabel& label, FrameData& out) {
  auto& text = world.GetService<engine::TextService>();
  const engine::FontAtlas& atlas = text.Atlas(label.fontStyle());
  // The frame refers to the atlas by address, so the atlas has to outlive the drawing of this
  // frame.
  int texture = out.TextureIndex({nullptr, &atlas});
  const engine::Transform& t = label.transform();
  // Position, rotation and scale go to the glyph builder as one matrix, so unlike a billboard the
  // label keeps its own facing.
  Matrix4x4 m = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
  QuadBuilder builder(out.world);
  AddLabelGlyphs(builder, texture, label, text, m);
}

}  // namespace frontend
