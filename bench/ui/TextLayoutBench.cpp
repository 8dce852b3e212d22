// Text and canvas figures: laying out a 40-character rich-text label, asking an unchanged one
// again (world and canvas labels), and one frame's UI layout pass and press hit test over a
// screen of 200 elements.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

// Two texts of 40 characters each once their markup is taken out, so every pass lays out anew.
const std::string TEXTS[2] = {
    "New <color=#2CCF8D>capacity:</color> 12 items, <size=28>LV.</size>\n<color=#FFD700>3</color> of 5 max!!",
    "Old <color=#CF2C8D>capacity:</color> 10 items, <size=24>LV.</size>\n<color=#00D7FF>2</color> of 4 min??",
};

// Forces one layout before returning, so the first pass over a new label is already paid for when
// a benchmark's loop starts. The callers use the pointer only while their world is alive.
TextLabel* MakeLabel(World& world) {
  TextLabel* label = world.CreateObject("label")->AddComponent<TextLabel>();
  label->SetAlignment(TextAlignment::Center);
  label->SetBoxSize({600, 200});
  label->SetText(TEXTS[0]);
  label->ForceMeshUpdate();
  return label;
}

void BM_LayOutRichTextLabel(benchmark::State& state) {
  World world;
  TextLabel* label = MakeLabel(world);
  size_t i = 0;
  for (auto _ : state) {
    // The index is advanced before it is used: the first pass takes TEXTS[1], which differs from
    // the TEXTS[0] set by MakeLabel, the second takes TEXTS[0], and so on. No pass is handed the
    // text the label already holds.
    label->SetText(TEXTS[++i & 1]);
    label->ForceMeshUpdate();
  }
  state.counters["characters"] = label->characterCount();
  state.counters["lines"] = label->lineCount();
  state.SetLabel("target: under 20 us");
}
BENCHMARK(BM_LayOutRichTextLabel)->Unit(benchmark::kMicrosecond);

void BM_RelayUnchangedLabel(benchmark::State& state) {
  World world;
  TextLabel* label = MakeLabel(world);
  // Taken after MakeLabel has forced its layout, so the difference reported below counts only
  // layouts done inside the loop.
  const uint64_t version = label->layoutVersion();
  for (auto _ : state) {
    // The same text MakeLabel set, so the loop times how quickly a repeated request is recognised.
    label->SetText(TEXTS[0]);
    label->ForceMeshUpdate();
  }
  state.counters["characters"] = label->characterCount();
  state.counters["layouts"] = static_cast<double>(label->layoutVersion() - version);
  state.SetLabel("target: free (no layout)");
}
BENCHMARK(BM_RelayUnchangedLabel)->Unit(benchmark::kNanosecond);

void BM_RelayUnchangedCanvasLabel(benchmark::State& state) {
  World world;
  Canvas* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
  GameObject* o = world.CreateObject("price", &canvas->transform());
  o->AddComponent<RectTransform>()->SetSizeDelta({400, 120});
  o->AddComponent<Image>();
  TextLabel* label = o->AddComponent<TextLabel>();
  label->SetText(TEXTS[0]);
  // The first layout has to happen before the version is read, or it would be counted as one of
  // the loop's.
  label->ForceMeshUpdate();
  const uint64_t version = label->layoutVersion();
  // Nothing sets the text here, so only the repeated update request itself is timed.
  for (auto _ : state) label->ForceMeshUpdate();
  state.counters["layouts"] = static_cast<double>(label->layoutVersion() - version);
  state.SetLabel("target: free (its rect transform is compared, no layout)");
}
BENCHMARK(BM_RelayUnchangedCanvasLabel)->Unit(benchmark::kNanosecond);

// A shop-like screen: 20 panels of 9 elements each (image, label, button) under one canvas.
struct Screen {
  // The world must stay declared before canvas: members are initialised in declaration order, and
  // canvas is created from this world before the constructor body runs.
  World world;
  Canvas* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
  int elements = 0;

  Screen() {
    for (int p = 0; p < 20; ++p) {
      // Panel p covers a height of 0.04 in steps of 0.05: panel 0 spans 0 to 0.04 and panel 19
      // spans 0.95 to 0.99, so the panels never overlap.
      RectTransform* panel = Add(canvas->transform(), {0.1f, 0.05f * p}, {0.9f, 0.05f * p + 0.04f});
      for (int c = 0; c < 9; ++c) {
        RectTransform* cell = Add(panel->transform(), {c / 9.0f, 0}, {(c + 1) / 9.0f, 1});
        // Of the nine cells, 0, 3 and 6 get a button, 1, 4 and 7 a label, and 2, 5 and 8 keep just
        // their image. That makes 60 of each kind over the 20 panels.
        if (c % 3 == 0) cell->gameObject().AddComponent<Button>();
        if (c % 3 == 1) cell->gameObject().AddComponent<TextLabel>()->SetText("1,500");
      }
    }
  }
  // Panels and cells are both made here and both counted, which gives 20 + 20 * 9 = 200 elements;
  // the canvas itself is not counted.
  RectTransform* Add(Transform& parent, Vector2 min, Vector2 max) {
    RectTransform* r = world.CreateObject("e", &parent)->AddComponent<RectTransform>();
    r->SetAnchors(min, max);
    r->SetSizeDelta({-4, -4});
    r->gameObject().AddComponent<Image>();
    ++elements;
    return r;
  }
};

void BM_CanvasLayoutPass(benchmark::State& state) {
  Screen screen;
  UiSystem& ui = screen.world.GetService<UiSystem>();
  // Nothing on the screen changes between passes, so this is the cost of a pass over a settled
  // screen.
  for (auto _ : state) ui.LayoutNow();
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_CanvasLayoutPass)->Unit(benchmark::kMicrosecond);

void BM_PressHitTest(benchmark::State& state) {
  Screen screen;
  UiSystem& ui = screen.world.GetService<UiSystem>();
  // DoNotOptimize keeps the result in use; otherwise the compiler could drop a call whose answer
  // nobody reads.
  for (auto _ : state) benchmark::DoNotOptimize(ui.PressTargetAt({540, 100}));
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_PressHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
