// Frames per second of the full store at 540 × 1170, drawn, resolved and finished, on
// whatever GL the machine has (Mesa's llvmpipe on machines without a GPU).
#include <benchmark/benchmark.h>

#include "StoreScene.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlWindow.h"

namespace {

using namespace frontend;

void BM_StoreFramesPerSecond(benchmark::State& state) {
  bench::UseOffscreenVideoWithoutDisplay();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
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
  if (!view.Init(4, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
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
  const char* renderer = reinterpret_cast<const char*>(window.gl().GetString(GL_RENDERER));
  state.SetLabel(std::string(renderer ? renderer : "?") + "; target: above 30 fps");
}
BENCHMARK(BM_StoreFramesPerSecond)->Args({540, 1170})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
