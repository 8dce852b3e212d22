#pragma once

#include <gtest/gtest.h>

#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

// A world whose resources read the test assets, with the test component types registered.
class ResourceFixture : public ::testing::Test {
 protected:
  ResourceFixture() {
    testcomponents::RegisterTestComponents(registry);
    resources().SetRoot(AR_TEST_DATA "/resources");
    resources().SetRegistry(&registry);
  }
  engine::Resources& resources() { return world.GetService<engine::Resources>(); }

  engine::ComponentRegistry registry;  // outlives the world and its templates
  engine::World world;
};
