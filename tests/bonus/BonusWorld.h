#pragma once

#include <gtest/gtest.h>

#include "bonus/BonusRegistration.h"
#include "core/RootManager.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "tests/support/FrameStepper.h"
#include "ui/UiRegistration.h"

namespace game::test {

// A bare world for the run's obstacles: the game's assets and the components they name, and no
// managers (the obstacles need none).
class BonusWorld : public ::testing::Test, public FrameStepper<BonusWorld> {
 public:
  // testing::Test has a Run of its own.
  using FrameStepper<BonusWorld>::Run;
  void Frame() { world.Frame(kFrame); }

 protected:
  BonusWorld() {
    RootManager::Of(world).partialScene = true;
    engine::RegisterEngineComponents(registry);
    RegisterBonusComponents(registry);
    RegisterUiComponents(registry);  // the tap prompt the hexagon fields ask the UI for
    auto& resources = world.GetService<engine::Resources>();
    resources.SetRoot(AR_TEST_ASSETS);
    resources.SetRegistry(&registry);
  }

  float Now() const { return world.time().Now(); }

  engine::ComponentRegistry registry;  // outlives the world's templates
  engine::World world;
};

}  // namespace game::test
