/*
 * Writes a particle template as JSON to a temporary folder, loads and instantiates it through the
 * resource service, and checks that the settings arrive in the component and drive the emission.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

using namespace engine;

TEST(ParticleComponents, ATemplateSetsEverySettingGroup) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("particle-components-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Prefabs");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(dir / "Prefabs" / "Confetti.json") << R"({
    "components": [ { "type": "ParticleSystem", "fields": {
      "duration": 2, "loop": false, "rateOverTime": 0, "maxParticles": 50,
      "startLifetime": { "min": 1, "max": 2 }, "gravityModifier": 0.5,
      "startColorChoices": ["#FF0000", "#00FF00"],
      "bursts": [ { "time": 0, "count": 30 } ],
      "shape": "Sphere", "radius": 0.3, "simulationSpace": "Local",
      "colorOverLifetime": [ { "time": 0, "color": "#FFFFFF" }, { "time": 1, "color": "#FFFFFF00" } ],
      "sizeOverLifetime": [ { "time": 1, "value": 0 } ] } } ] })";
  ComponentRegistry registry;
  RegisterParticleComponents(registry);
  {
    // The world lives in an inner scope so that it is gone before the folder is removed, and
    // before the registry it points to.
    World world;
    auto& resources = world.GetService<Resources>();
    resources.SetRoot(dir);
    resources.SetRegistry(&registry);
    auto* confetti = Instantiate(world, *resources.LoadTemplate("Prefabs/Confetti"))->GetComponent<ParticleSystem>();
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->loop);
    EXPECT_EQ(confetti->startLifetime, (FloatRange{1, 2}));
    EXPECT_EQ(confetti->shape, ParticleShape::Sphere);
    EXPECT_EQ(confetti->simulationSpace, ParticleSpace::Local);
    ASSERT_EQ(confetti->bursts.size(), 1u);
    EXPECT_EQ(confetti->bursts[0].count, 30);
    EXPECT_EQ(confetti->startColorChoices.size(), 2u);
    EXPECT_EQ(confetti->colorOverLifetime.size(), 2u);
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
    // The burst at time 0 gives 30 particles, below the maximum of 50. The rate of 0 adds none,
    // and lifetimes of at least 1 second outlast the three frames.
    EXPECT_EQ(confetti->particleCount(), 30u);
  }
  std::filesystem::remove_all(dir);
}
