#pragma once

#include <gtest/gtest.h>

#include "bonus/BonusRegistration.h"
#include "core/RootManager.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "ui/UiRegistration.h"

namespace game::test {

// A bare world for the run's obstacles: the game's assets and the components they name, and no
// managers (the obstacles need none).
class BonusWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  BonusWorld() {
    RootManager::Of(world).partialScene = true;
    engine::RegisterEngineComponents(registry);
    RegisterBonusComponents(registry);
    RegisterUiComponents(registry);  // the tap prompt the hexagon fields ask the UI for
    auto& resources = world.GetService<engine::Resources>();
    resources.SetRoot(AR_TEST_ASSETS);
    resources.SetRegistry(&registry);
  }

  void Frame() { world.Frame(kFrame); }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Frame();
  }
  float Now() const { return world.time().Now(); }

  engine::ComponentRegistry registry;  // outlives the world's templates
  engine::World world;
};

}  // namespace game::test
