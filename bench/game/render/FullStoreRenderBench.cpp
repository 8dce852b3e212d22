// One drawn frame of the real full store at 540 x 1170: the game's own main scene with every
// shelf and storage open and stocked and the store full of customers, as the window shows it.
// Our side of a frame (gathering the scene and submitting every draw to a GL that does
// nothing) with its draw calls, then whole frames per second on the machine's GL (Mesa's
// llvmpipe without a GPU), the game's frame included.
// Targets: under 2 ms of submission, under 200 draw calls, above 30 frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/frontend/NullGl.h"
#include "bench/frontend/StoreScene.h"
#include "bench/game/FullStore.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlWindow.h"

namespace {

using namespace gamebench;

constexpr int WIDTH = 540, HEIGHT = 1170;
constexpr int SPAWN_PASSES = 3;
constexpr int WANTED_CUSTOMERS = 29;
constexpr float WARM_UP_SECONDS = 240.0f;

// The full store, warmed up once for both benchmarks (one game session per process).
std::unique_ptr<FullStore> store;

FullStore& Store() {
  if (!store) {
    store = std::make_unique<FullStore>(ReadLevelLayout(), SPAWN_PASSES,
                                        engine::Vector2{static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
    if (store->ok()) store->WarmUp(WANTED_CUSTOMERS, WARM_UP_SECONDS);
  }
  return *store;
}

void Count(benchmark::State& state, frontend::GlSceneView& view, FullStore& store) {
  const frontend::RenderStats& stats = view.renderer().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances_in_view"] = static_cast<double>(stats.meshInstances);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["ui_vertices"] = static_cast<double>(stats.uiVertices);
  state.counters["customers"] = store.Customers();
}

void BM_FullStoreSubmission(benchmark::State& state) {
  FullStore& store = Store();
  if (!store.ok()) {
    state.SkipWithError(store.error.c_str());
    return;
  }
  frontend::GlFunctions gl = frontend::bench::NullGlFunctions();
  frontend::GlSceneView view(gl);
  std::string error;
  if (!view.Init(4, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    store.Frame();
    if (store.TopUpDue()) store.TopUp();
    state.ResumeTiming();
    view.Draw(store.session->world(), WIDTH, HEIGHT);
  }
  Count(state, view, store);
  state.SetLabel("target: under 2 ms, under 200 draw calls");
}
BENCHMARK(BM_FullStoreSubmission)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_FullStoreFramesPerSecond(benchmark::State& state) {
  FullStore& store = Store();
  if (!store.ok()) {
    state.SkipWithError(store.error.c_str());
    return;
  }
  frontend::bench::UseOffscreenVideoWithoutDisplay();
  frontend::SdlWindow window;
  frontend::WindowOptions options;
  options.width = WIDTH;
  options.height = HEIGHT;
  options.vsync = false;
  std::string error;
  if (!window.Open(options, true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  frontend::GlSceneView view(window.gl());
  if (!view.Init(options.msaaSamples, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    store.Frame();
    if (store.TopUpDue()) store.TopUp();
    view.Draw(store.session->world(), WIDTH, HEIGHT);
    window.Swap();
    window.gl().Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["msaa"] = view.renderer().samples();
  Count(state, view, store);
  const char* renderer = reinterpret_cast<const char*>(window.gl().GetString(GL_RENDERER));
  state.SetLabel(std::string(renderer ? renderer : "?") + "; target: above 30 fps");
}
BENCHMARK(BM_FullStoreFramesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // The game session goes before the preferences it writes to at exit.
  store.reset();
  benchmark::Shutdown();
  return 0;
}
