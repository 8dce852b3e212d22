#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/SessionRegistration.h"
#include "platform/core/World.h"
#include "core/RootManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

namespace assets_test {

// A world reading the real assets folder, with every component type of the game nameable. It
// has no managers: the templates must build and animate without them.
class AssetTest : public ::testing::Test {
 protected:
  AssetTest() {
    game::RegisterGameComponents(registry);
    game::RootManager::Of(world).partialScene = true;
    resources().SetRoot(AR_TEST_ASSETS);
    resources().SetRegistry(&registry);
  }
  engine::Resources& resources() { return world.GetService<engine::Resources>(); }
  engine::GameObject* Make(const std::string& path, engine::Vector3 at = {}) {
    return engine::Instantiate(world, *resources().LoadTemplate(path), at, engine::Quaternion::Identity());
  }

  engine::ComponentRegistry registry;
  engine::World world;
};

// Every object below `root` (itself included), parents before children.
inline void Collect(engine::GameObject& root, std::vector<engine::GameObject*>& out) {
  out.push_back(&root);
  for (engine::Transform* child : root.transform().children()) Collect(child->gameObject(), out);
}

inline std::vector<engine::GameObject*> WithTag(engine::GameObject& root, const std::string& tag) {
  std::vector<engine::GameObject*> all, tagged;
  Collect(root, all);
  for (engine::GameObject* o : all)
    if (o->CompareTag(tag)) tagged.push_back(o);
  return tagged;
}

inline engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
  std::vector<engine::GameObject*> all;
  Collect(root, all);
  for (engine::GameObject* o : all)
    if (o->name() == name) return o;
  return nullptr;
}

inline engine::GameObject* Child(engine::GameObject& parent, const std::string& path) {
  engine::Transform* t = parent.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace assets_test
