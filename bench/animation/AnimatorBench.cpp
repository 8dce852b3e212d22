// One frame of animation for a crowd: 50 figures of six parts on the game's character
// controller, spread over its idle, walk, carry, run and dance states, evaluated by the
// animator system (transitions, crossfades, poses written to the parts, footstep events).
// Target: under 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FIGURES = 50;

void BM_Animate50Figures(benchmark::State& state) {
  World world;
  world.GetService<Resources>().SetRoot(AR_TEST_ASSETS);
  AnimatorControllerRef controller = world.GetService<AnimatorControllerLibrary>().Load("Animation/Character");
  const char* states[] = {"CustomerWalkM1", "CustomerWalkF2", "CustomerWalkCarrying", "CustomerIdle2",
                          "RunIdleEmptyHand", "RunIdleCarrying", "IdleCarrying", "Dance1"};
  std::vector<Animator*> animators;
  for (int i = 0; i < FIGURES; ++i) {
    GameObject* root = world.CreateObject("Figure");
    GameObject* body = world.CreateObject("Body", &root->transform());
    for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) world.CreateObject(part, &body->transform());
    auto* animator = root->AddComponent<Animator>(controller);
    animator->Play(states[i % 8], 0, static_cast<float>(i) / FIGURES);
    animators.push_back(animator);
  }
  AnimatorSystem& system = world.GetService<AnimatorSystem>();
  system.Tick(FRAME);
  int frame = 0;
  for (auto _ : state) {
    system.Tick(FRAME);
    // Every half second a figure changes its mind, so crossfades are part of the load.
    if (++frame % 30 == 0) {
      Animator* a = animators[static_cast<size_t>(frame / 30) % animators.size()];
      a->ResetTrigger("IdleEmptyHand");
      a->ResetTrigger("CustomerWalkM2");
      a->SetTrigger(frame % 60 == 0 ? "CustomerWalkM2" : "IdleEmptyHand");
    }
  }
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("50 figures, 6 parts each; target < 0.2 ms");
}
BENCHMARK(BM_Animate50Figures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
