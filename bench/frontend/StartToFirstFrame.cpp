// From nothing to the first drawn frame: SDL's video, the window and its GL context, the
// renderer's programs and buffers, the font atlas, a scene, and one frame drawn and finished;
// once for a scene of the renderer's own, once for the game's main menu as the window opens it.
// On Mesa's software renderer the first frame is mostly LLVM compiling the programs for the
// states they are first drawn in.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "StoreScene.h"
#include "app/GameHostFactory.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlWindow.h"
#include "platform/automation/GameHost.h"
#include "platform/storage/KeyValueStore.h"

namespace {

using namespace frontend;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The phases of one start, summed over the iterations.
struct Phases {
  double window = 0, renderer = 0, scene = 0, frame = 0;
  void Report(benchmark::State& state) const {
    auto n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = window / n;
    state.counters["renderer_ms"] = renderer / n;
    state.counters["scene_ms"] = scene / n;
    state.counters["first_frame_ms"] = frame / n;
  }
};

// The window and the renderer as the game's window opens them on a first start (anti-aliasing
// as the renderer picks); false with the benchmark stopped when either cannot be had.
bool OpenWindow(benchmark::State& state, SdlWindow& window) {
  std::string error;
  WindowOptions options;
  options.vsync = false;
  if (window.Open(options, true, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}
bool StartRenderer(benchmark::State& state, GlSceneView& view) {
  std::string error;
  if (!view.Init(WindowOptions{}.msaaSamples, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  bench::UseOffscreenVideoWithoutDisplay();
  Phases phases;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      SdlWindow window;
      if (!OpenWindow(state, window)) return;
      auto opened = Clock::now();
      GlSceneView view(window.gl());
      if (!StartRenderer(state, view)) return;
      auto ready = Clock::now();
      engine::World world;
      bench::BuildStore(world);
      world.inputQueue().SetScreen({540, 1170}, {0, 0, 540, 1170});
      world.Frame(1.0f / 60);
      auto built = Clock::now();
      view.Draw(world, 540, 1170);
      window.Swap();
      window.gl().Finish();
      auto end = Clock::now();
      state.SetIterationTime(Milliseconds(start, end) / 1000);
      phases.window += Milliseconds(start, opened);
      phases.renderer += Milliseconds(opened, ready);
      phases.scene += Milliseconds(ready, built);
      phases.frame += Milliseconds(built, end);
    }
    SDL_Quit();
  }
  phases.Report(state);
  state.SetLabel("target: under 400 ms");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The game as `aisle-runner` starts it in a window: its load (scene, templates, navigation,
// the save), then the window, and its first frame drawn: the main menu over the store.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
  bench::UseOffscreenVideoWithoutDisplay();
  Phases phases;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      auto save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
      app::HostContext context;
      context.assets = AR_TEST_ASSETS;
      context.save = save;
      std::unique_ptr<engine::GameHost> game = app::MakeGameHost(context);
      auto loaded = Clock::now();
      SdlWindow window;
      if (!OpenWindow(state, window)) return;
      auto opened = Clock::now();
      GlSceneView view(window.gl());
      if (!StartRenderer(state, view)) return;
      auto ready = Clock::now();
      engine::World& world = game->world();
      world.inputQueue().SetScreen({540, 1170}, {0, 0, 540, 1170});
      game->Frame(1.0f / 60);
      auto played = Clock::now();
      view.Draw(world, 540, 1170);
      window.Swap();
      window.gl().Finish();
      auto end = Clock::now();
      state.SetIterationTime(Milliseconds(start, end) / 1000);
      phases.scene += Milliseconds(start, loaded) + Milliseconds(ready, played);
      phases.window += Milliseconds(loaded, opened);
      phases.renderer += Milliseconds(opened, ready);
      phases.frame += Milliseconds(played, end);
      // The game goes before the save it writes to at the end.
      game.reset();
    }
    SDL_Quit();
  }
  phases.Report(state);
  state.SetLabel("target: under 250 ms");
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
