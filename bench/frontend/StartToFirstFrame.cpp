// From nothing to the first drawn frame: SDL's video, the window and its GL context, the
// renderer's programs and buffers, the font atlas, a scene, and one frame drawn and finished.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>

#include "StoreScene.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlWindow.h"

namespace {

using namespace frontend;

void BM_StartToFirstFrame(benchmark::State& state) {
  bench::UseOffscreenVideoWithoutDisplay();
  double windowSeconds = 0, rendererSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      SdlWindow window;
      std::string error;
      WindowOptions options;
      options.vsync = false;
      if (!window.Open(options, true, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      auto opened = std::chrono::steady_clock::now();
      GlSceneView view(window.gl());
      if (!view.Init(options.msaaSamples, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      auto ready = std::chrono::steady_clock::now();
      engine::World world;
      bench::BuildStore(world);
      world.inputQueue().SetScreen({540, 1170}, {0, 0, 540, 1170});
      world.Frame(1.0f / 60);
      view.Draw(world, 540, 1170);
      window.Swap();
      window.gl().Finish();
      auto end = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
      windowSeconds += std::chrono::duration<double>(opened - start).count();
      rendererSeconds += std::chrono::duration<double>(ready - opened).count();
    }
    SDL_Quit();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["window_ms"] = windowSeconds / n * 1000;
  state.counters["renderer_ms"] = rendererSeconds / n * 1000;
  state.SetLabel("target: under 400 ms");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
