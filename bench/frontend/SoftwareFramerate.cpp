// Frames per second of a full store at 540 × 1170, drawn, shown and finished, on whatever GL
// the machine has (Mesa's llvmpipe on machines without a GPU), with the settings the window
// starts with on that GL, and with anti-aliasing turned on over them. Run it on two cores
// (`taskset -c 0,1`) for the figure of a small machine.
#include <benchmark/benchmark.h>

#include "StoreScene.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlWindow.h"

namespace {

using namespace frontend;

void BM_StoreFramesPerSecond(benchmark::State& state) {
  bench::UseOffscreenVideoWithoutDisplay();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const bool antiAliasingOn = state.range(2) != 0;
  SdlWindow window;
  std::string error;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  if (!window.Open(options, true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  GlSceneView view(window.gl());
  if (!view.Init(options.msaaSamples, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (antiAliasingOn) view.SetAntiAliasing(true);
  engine::World world;
  int meshes = bench::BuildStore(world);
  world.inputQueue().SetScreen({static_cast<float>(width), static_cast<float>(height)},
                               {0, 0, static_cast<float>(width), static_cast<float>(height)});
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    view.Draw(world, width, height);
    window.Swap();
    window.gl().Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["mesh_renderers"] = meshes;
  state.counters["msaa"] = view.renderer().samples();
  state.counters["scene_scale"] = view.renderer().quality().sceneScale;
  state.counters["shadow_coverage"] = view.renderer().stats().shadowCoverage;
  state.counters["triangles"] = static_cast<double>(view.renderer().stats().triangles);
  const char* renderer = reinterpret_cast<const char*>(window.gl().GetString(GL_RENDERER));
  state.SetLabel(std::string(renderer ? renderer : "?") + "; target: above 30 fps");
}
BENCHMARK(BM_StoreFramesPerSecond)
    ->ArgNames({"width", "height", "antiAliasing"})
    ->Args({540, 1170, 0})
    ->Args({540, 1170, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
