// CPU cost of one rendered frame of the full store: gathering the scene, then gathering plus
// submitting every draw to a GL that does nothing (our whole side of a frame, and the figure
// the target is about), and finally the same against the real driver, which on Mesa's
// software renderer also does its vertex work on the calling thread.
#include <benchmark/benchmark.h>

#include <chrono>

#include "NullGl.h"
#include "StoreScene.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlWindow.h"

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

void BM_SubmitStoreFrameToDriver(benchmark::State& state) {
  bench::UseOffscreenVideoWithoutDisplay();
  SdlWindow window;
  std::string error;
  WindowOptions options;
  options.width = WIDTH;
  options.height = HEIGHT;
  options.vsync = false;
  if (!window.Open(options, true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  GlSceneView view(window.gl());
  if (!view.Init(4, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Store store;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    view.Draw(store.world, WIDTH, HEIGHT);
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    window.gl().Finish();
  }
  const RenderStats& stats = view.renderer().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["mesh_renderers"] = store.meshes;
  state.counters["instances_in_view"] = static_cast<double>(stats.meshInstances);
  const char* renderer = reinterpret_cast<const char*>(window.gl().GetString(GL_RENDERER));
  state.SetLabel(renderer ? renderer : "?");
}
BENCHMARK(BM_SubmitStoreFrameToDriver)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
