// Cutting a convex mesh of about 1 000 triangles: the geometry alone, and a whole object (a
// renderer and a hull collider of that mesh, with a body) into two pieces. Target: under
// 0.2 ms for the object.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/slicing/MeshCutter.h"
#include "platform/slicing/MeshSlicer.h"

namespace {

using namespace engine;

// A closed UV sphere: 32 segments by 17 stacks is 1 024 triangles.
Mesh Sphere() {
  const int segments = 32, stacks = 17;
  Mesh m;
  auto vertex = [&](Vector3 n) {
    m.positions.push_back(n);
    m.normals.push_back(n);
    m.uvs.push_back({n.x, n.y});
    return static_cast<uint32_t>(m.positions.size() - 1);
  };
  uint32_t top = vertex({0, 1, 0});
  std::vector<std::vector<uint32_t>> rings;
  for (int s = 1; s < stacks; ++s) {
    float theta = Mathf::PI * static_cast<float>(s) / stacks;
    std::vector<uint32_t> ring;
    for (int j = 0; j < segments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
      ring.push_back(vertex({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)}));
    }
    rings.push_back(ring);
  }
  uint32_t bottom = vertex({0, -1, 0});
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); };
  const size_t n = segments;
  for (size_t j = 0; j < n; ++j) tri(top, rings.front()[(j + 1) % n], rings.front()[j]);
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (size_t j = 0; j < n; ++j) {
      uint32_t a = rings[r][j], b = rings[r][(j + 1) % n], c = rings[r + 1][j], d = rings[r + 1][(j + 1) % n];
      tri(a, b, d);
      tri(a, d, c);
    }
  for (size_t j = 0; j < n; ++j) tri(bottom, rings.back()[j], rings.back()[(j + 1) % n]);
  m.RecalculateBounds();
  return m;
}

const Plane CUT = Plane::FromNormalAndPoint({0.3f, 1, -0.2f}, {0, 0.1f, 0});

void BM_CutMesh1000Triangles(benchmark::State& state) {
  Mesh sphere = Sphere();
  for (auto _ : state) {
    MeshCut cut = CutMesh(sphere, CUT);
    benchmark::DoNotOptimize(cut.negative.indices.data());
  }
  state.counters["triangles"] = static_cast<double>(sphere.TriangleCount());
}
BENCHMARK(BM_CutMesh1000Triangles)->Unit(benchmark::kMicrosecond);

// The whole service: both halves of the renderer and the collider, two copies of the object,
// the original destroyed. The pieces are cleared away outside the timing.
void BM_SliceObject1000Triangles(benchmark::State& state) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  RegisterPhysicsComponents(registry);
  World world;
  world.GetService<Resources>().SetRegistry(&registry);
  auto sphere = std::make_shared<const Mesh>(Sphere());
  auto& slicer = world.GetService<MeshSlicer>();
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 1, 0});
    ball->AddComponent<MeshRenderer>()->SetCustomMesh(sphere);
    std::vector<int> triangles(sphere->indices.begin(), sphere->indices.end());
    ball->AddComponent<MeshCollider>()->SetMesh(sphere->positions, std::move(triangles));
    ball->AddComponent<RigidBody>();
    state.ResumeTiming();
    SliceResult result = slicer.Slice(*ball, Plane::FromNormalAndPoint(CUT.normal, {0, 1.1f, 0}));
    state.PauseTiming();
    if (!result.isCut) state.SkipWithError("not cut");
    world.Destroy(result.negative.Get());
    world.Destroy(result.positive.Get());
    world.Frame(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SliceObject1000Triangles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
