// Building and tearing down a 1000-object template instance, three components per item.
// Targets: instantiate under 2 ms, destroy (Destroy, then the frame that releases) under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

struct Body : Component {
  Vector3 center{};
  Vector3 size{1, 1, 1};
  bool isTrigger = false;
};

struct Mover : Component {
  float speed = 0;
  Ref<GameObject> target;
};

struct Label : Component {
  int id = 0;
  std::string text;
};

// The names given here are the keys of the template text: AppendObject writes the same strings
// under "type" and "fields", so a renamed component or field has to change in both places.
void RegisterBenchComponents(ComponentRegistry& registry) {
  registry.Register<Body>("Body").Field("center", &Body::center).Field("size", &Body::size).Field("isTrigger", &Body::isTrigger);
  registry.Register<Mover>("Mover").Field("speed", &Mover::speed).Field("target", &Mover::target);
  registry.Register<Label>("Label").Field("id", &Label::id).Field("text", &Label::text);
}

// Appends one item as JSON text, with no comma after it; the caller puts the separators in. The id
// also places the item on a grid ten wide: id 987 lands at x = 7, z = 98.
void AppendObject(std::string& out, int id) {
  std::string n = std::to_string(id);
  out += R"({"name": "Item)";
  out += n;
  out += R"(", "tag": "Product", "transform": {"position": [)";
  out += std::to_string(id % 10);
  out += ", 0, ";
  out += std::to_string(id / 10);
  out += R"(], "rotation": [0, 90, 0]}, "components": [)"
         R"({"type": "Body", "fields": {"center": [0, 0.5, 0], "size": [0.4, 1, 0.4], "isTrigger": true}},)"
         R"({"type": "Mover", "fields": {"speed": 2.5, "target": ".."}},)"
         R"({"type": "Label", "fields": {"id": )";
  out += n;
  out += R"(, "text": "product"}}]})";
}

// A root, 9 rows and 990 items: 1000 objects, 2970 components.
std::string StoreJson() {
  std::string out = R"({"name": "Store", "children": [)";
  // Runs on across the rows instead of starting again in each, so the 9 x 110 items get the ids 0
  // to 989 and no two share a name or a position.
  int id = 0;
  for (int r = 0; r < 9; ++r) {
    // The comma goes before each element but the first, since JSON allows none after the last.
    if (r) out += ",";
    out += R"({"name": "Row)";
    out += std::to_string(r);
    out += R"(", "children": [)";
    for (int i = 0; i < 110; ++i) {
      if (i) out += ",";
      AppendObject(out, id++);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

// Owns the template file on disk and the registry that describes its components. The process id in
// the folder name keeps two runs at the same time from writing to, or removing, each other's
// files.
class BenchAssets {
 public:
  BenchAssets() : folder_(std::filesystem::temp_directory_path() / ("ar-bench-resources-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_ / "Prefabs");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a benchmark can load the file.
    std::ofstream(folder_ / "Prefabs" / "Store.json") << StoreJson();
    RegisterBenchComponents(registry_);
  }
  ~BenchAssets() { std::filesystem::remove_all(folder_); }

  // Needed once for each new World, before its first LoadTemplate, because the root and the
  // registry are set on that world's own Resources. The world receives a pointer to registry_, so
  // this object must outlive it.
  Resources& Prepare(World& world) {
    Resources& resources = world.GetService<Resources>();
    resources.SetRoot(folder_);
    resources.SetRegistry(&registry_);
    return resources;
  }

 private:
  std::filesystem::path folder_;
  ComponentRegistry registry_;
};

BenchAssets& Assets() {
  // Built on the first call and destroyed at normal process exit, after the worlds local to the
  // benchmarks are gone.
  static BenchAssets assets;
  return assets;
}

constexpr float kFrame = 1.0f / 60.0f;

void BM_LoadTemplate1000(benchmark::State& state) {
  for (auto _ : state) {
    // A new world for each pass brings its own Resources, so the template is parsed again and not
    // taken from an earlier pass's cache.
    World world;
    Resources& resources = Assets().Prepare(world);
    benchmark::DoNotOptimize(resources.LoadTemplate("Prefabs/Store"));
  }
  state.SetLabel("parse once, cached after");
}

void BM_Instantiate1000(benchmark::State& state) {
  World world;
  TemplateRef store = Assets().Prepare(world).LoadTemplate("Prefabs/Store");
  for (auto _ : state) {
    GameObject* root = Instantiate(world, *store, Vector3(1, 0, 2), Quaternion::Identity());
    // Clearing away stays outside the timing, yet must happen in each pass, or the instances would
    // pile up in the world.
    state.PauseTiming();
    world.Destroy(root);
    world.Frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(store->objectCount());
  state.counters["components"] = static_cast<double>(store->componentCount());
  state.SetLabel("target < 2000 us");
}

void BM_Destroy1000(benchmark::State& state) {
  World world;
  TemplateRef store = Assets().Prepare(world).LoadTemplate("Prefabs/Store");
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* root = Instantiate(world, *store);
    world.Frame(kFrame);  // the instance's first frame has run, as in the game
    state.ResumeTiming();
    world.Destroy(root);
    world.Frame(kFrame);
  }
  state.counters["objects"] = static_cast<double>(store->objectCount());
  state.SetLabel("Destroy + releasing frame, target < 1000 us");
}

}  // namespace

BENCHMARK(BM_LoadTemplate1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Destroy1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
