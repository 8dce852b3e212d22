// CPU cost of one rendered frame of the full store: gathering the scene, then gathering plus
// submitting every draw to a GL that does nothing: our whole side of a frame, without the
// driver's (on Mesa's software renderer the driver is the GPU, and SoftwareFramerate times it).
#include <benchmark/benchmark.h>

#include "NullGl.h"
#include "StoreScene.h"
#include "frontend/render/GlSceneView.h"

namespace {

using namespace frontend;

constexpr int WIDTH = 540, HEIGHT = 1170;

struct Store {
  engine::World world;
  int meshes = 0;
  Store() {
    meshes = bench::BuildStore(world);
    world.inputQueue().SetScreen({WIDTH, HEIGHT}, {0, 0, WIDTH, HEIGHT});
    world.Frame(1.0f / 60);
  }
};

void BM_CollectStoreFrame(benchmark::State& state) {
  Store store;
  SceneCollector collector;
  FrameData frame;
  for (auto _ : state) {
    collector.Collect(store.world, WIDTH, HEIGHT, frame);
    benchmark::DoNotOptimize(frame.MeshInstanceCount());
  }
  state.counters["mesh_renderers"] = store.meshes;
  state.counters["instances_in_view"] = static_cast<double>(frame.MeshInstanceCount());
  state.counters["shadows"] = static_cast<double>(frame.shadows.size());
}
BENCHMARK(BM_CollectStoreFrame)->Unit(benchmark::kMillisecond);

void BM_SubmitStoreFrame(benchmark::State& state) {
  GlFunctions gl = bench::NullGlFunctions();
  GlSceneView view(gl);
  std::string error;
  if (!view.Init(4, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Store store;
  for (auto _ : state) view.Draw(store.world, WIDTH, HEIGHT);
  const RenderStats& stats = view.renderer().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["mesh_renderers"] = store.meshes;
  state.counters["instances_in_view"] = static_cast<double>(stats.meshInstances);
  state.counters["ui_vertices"] = static_cast<double>(stats.uiVertices);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel("target: under 2 ms, under 200 draw calls");
}
BENCHMARK(BM_SubmitStoreFrame)->Unit(benchmark::kMillisecond);


}  // namespace

BENCHMARK_MAIN();
