/*
 * Checks that a light impact is counted by the service whether or not a backend feels it, and that
 * it reaches only the backend set at that moment.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"

using namespace engine;

namespace {

struct CountingBackend : HapticsBackend {
  int impacts = 0;
  void LightImpact() override { ++impacts; }
};

}  // namespace

TEST(Haptics, ImpactsGoToTheBackendAndAreCounted) {
  World world;
  Haptics& haptics = world.GetService<Haptics>();
  haptics.LightImpact();  // the default backend feels nothing
  auto backend = std::make_shared<CountingBackend>();
  haptics.SetBackend(backend);
  haptics.LightImpact();
  haptics.LightImpact();
  // Two, not three: the impact sent before SetBackend is not replayed to the new backend.
  EXPECT_EQ(backend->impacts, 2);
  EXPECT_EQ(haptics.lightImpactCount(), 3u);
  haptics.SetBackend(nullptr);  // back to a device without vibration
  haptics.LightImpact();
  EXPECT_EQ(backend->impacts, 2);
  EXPECT_EQ(haptics.lightImpactCount(), 4u);
}
