// Feeds any document to the loader the game uses for templates and scenes, and builds what it
// accepts into a World: twice, then a copy of it, then a few frames. A bad document is a
// DataError or a ResourceNotFound and nothing else. The document sits beside the resource
// test data (templates to nest, sprites, materials), with component types that hold a field of
// every kind a data file can set, and the renderers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/resources/DataError.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/ObjectCloner.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

using namespace engine;

namespace {

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "TemplateFuzz.cpp:%d: an accepted template breaks its promise\n", line);
  std::abort();
}

std::filesystem::path root;

void RemoveRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

const ComponentRegistry& Registry() {
  static ComponentRegistry* registry = [] {
    auto* r = new ComponentRegistry();
    testcomponents::RegisterTestComponents(*r);
    RegisterRenderComponents(*r);
    return r;
  }();
  return *registry;
}

size_t CountTree(const GameObject& object) {
  size_t count = 1;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) count += CountTree(t.GetChild(i)->gameObject());
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A scratch assets folder per process: the fuzzed document is written into it each time.
  std::string pattern = (std::filesystem::temp_directory_path() / "template-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  root = pattern;
  std::filesystem::copy(AR_TEST_DATA "/resources", root, std::filesystem::copy_options::recursive);
  std::atexit(RemoveRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(root / "Fuzzed.json", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  World world;
  Resources& resources = world.GetService<Resources>();
  resources.SetRoot(root);
  resources.SetRegistry(&Registry());
  try {
    GameObject* scene = resources.LoadScene("Fuzzed");
    const TemplateRef tpl = resources.LoadTemplate("Fuzzed");
    Require(scene && CountTree(*scene) == tpl->objectCount());
    GameObject* second = Instantiate(world, *tpl, Vector3{1, 2, 3}, Quaternion::Euler({0, 90, 0}));
    Require(second && CountTree(*second) == tpl->objectCount());
    ObjectCloner cloner(Registry());
    GameObject& copy = cloner.Clone(*second);
    Require(CountTree(copy) == tpl->objectCount());
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
    world.Destroy(second);
    world.Frame(1.0f / 60.0f);
  } catch (const DataError&) {
  } catch (const ResourceNotFound&) {
  }
  return 0;
}
