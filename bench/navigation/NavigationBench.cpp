// Navigation figures: building the data of a store-sized floor (40 x 60 units, 30 obstacles),
// rebuilding it, and one frame of 60 agents walking with avoidance.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationFloor.h"
#include "platform/navigation/NavigationService.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/BoxCollider.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Shelves in rows with aisles between them, and walls round the floor.
struct StoreScene {
  World world;
  GameObject* root = world.CreateObject("Idle");
  NavigationSurface* surface = root->AddComponent<NavigationSurface>();
  std::vector<GameObject*> shelves;

  StoreScene() {
    surface->settings.agentRadius = 0.4f;
    GameObject* floor = world.CreateObject("Floor", &root->transform());
    floor->transform().SetPosition({20, -0.1f, 30});
    floor->AddComponent<NavigationFloor>()->size = {40, 0.2f, 60};
    AddBox({20, 0, -0.25f}, {40, 3, 0.5f});
    AddBox({20, 0, 60.25f}, {40, 3, 0.5f});
    AddBox({-0.25f, 0, 30}, {0.5f, 3, 60});
    AddBox({40.25f, 0, 30}, {0.5f, 3, 60});
    // 26 shelves: two columns of 13 rows, aisles of 3 units between the rows.
    for (int row = 0; row < 13; ++row)
      for (float x : {11.0f, 29.0f}) shelves.push_back(AddBox({x, 0, 4.0f + row * 4.2f}, {12, 2, 1.2f}));
  }

  GameObject* AddBox(Vector3 foot, Vector3 size) {
    GameObject* o = world.CreateObject("Box", &root->transform());
    o->transform().SetPosition(foot + Vector3{0, size.y * 0.5f, 0});
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
};

void ReportBuild(benchmark::State& state, const StoreScene& scene) {
  state.counters["tiles"] = scene.surface->lastBuild().tiles;
  state.counters["tiles_built"] = scene.surface->lastBuild().tilesBuilt;
  state.counters["polygons"] = scene.surface->lastBuild().polygons;
}

// A first build: a new world and navmesh every time.
void BM_BuildStoreFloor(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<StoreScene>();
    state.ResumeTiming();
    scene->surface->BuildNavMesh();
    state.PauseTiming();
    ReportBuild(state, *scene);
    scene.reset();
    state.ResumeTiming();
  }
  state.SetLabel("target: under 30 ms");
}
BENCHMARK(BM_BuildStoreFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// A rebuild from scratch of every tile, in the world that already has data.
void BM_RebuildStoreFloorAllTiles(benchmark::State& state) {
  StoreScene scene;
  scene.surface->BuildNavMesh();
  for (auto _ : state) scene.surface->BuildNavMesh();
  ReportBuild(state, scene);
  state.SetLabel("target: under 30 ms");
}
BENCHMARK(BM_RebuildStoreFloorAllTiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's rebuild: one shelf opened or closed, the other tiles kept.
void BM_RebuildStoreFloorAfterOneShelf(benchmark::State& state) {
  StoreScene scene;
  scene.surface->BuildNavMesh();
  bool active = true;
  for (auto _ : state) {
    active = !active;
    scene.shelves[7]->SetActive(active);
    scene.surface->UpdateNavMesh();
  }
  ReportBuild(state, scene);
  state.SetLabel("target: under 30 ms");
}
BENCHMARK(BM_RebuildStoreFloorAfterOneShelf)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of 60 agents walking between the aisles, avoiding each other.
void BM_SixtyAgentsWalking(benchmark::State& state) {
  StoreScene scene;
  scene.surface->BuildNavMesh();
  std::vector<NavigationAgent*> agents;
  auto pick = [&]() -> Vector3 { return {scene.world.random().Range(2.0f, 38.0f), 0, scene.world.random().Range(2.0f, 58.0f)}; };
  for (int i = 0; i < 60; ++i) {
    GameObject* o = scene.world.CreateObject("Agent");
    o->transform().SetPosition(pick());
    auto* agent = o->AddComponent<NavigationAgent>();
    agent->SetRadius(0.4f);
    agent->SetSpeed(3.0f);
    agent->SetDestination(pick());
    agents.push_back(agent);
  }
  for (int i = 0; i < 120; ++i) scene.world.Frame(FRAME);  // everyone under way
  for (auto _ : state) {
    scene.world.Frame(FRAME);
    for (NavigationAgent* a : agents)
      if (a->remainingDistance() < 0.5f) a->SetDestination(pick());
  }
  int walking = 0;
  for (NavigationAgent* a : agents) walking += a->velocity().Magnitude() > 0.1f;
  state.counters["agents"] = static_cast<double>(agents.size());
  state.counters["walking"] = walking;
  state.SetLabel("target: under 0.5 ms per frame");
}
BENCHMARK(BM_SixtyAgentsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
