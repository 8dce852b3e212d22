/*
 * Writes a small asset folder and checks that an Animator described in a prefab's JSON gets its
 * controller and speed from the data and turns the prefab's child. The component types are
 * registered and the resource root and registry set before the template is loaded; the instance
 * then runs for a second of world time.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

using namespace engine;

TEST(AnimationComponents, ATemplatesAnimatorLoadsItsController) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("animation-components-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Prefabs");
  std::filesystem::create_directories(dir / "Animation");
  std::ofstream(dir / "Animation" / "Spin.json") << R"({
    "clips": { "Turn": { "length": 1, "interpolation": "linear",
                         "parts": { "Top": { "rotation.y": [[0, 0], [1, 90]] } } } },
    "layers": [ { "default": "Turn", "states": { "Turn": { "clip": "Turn" } } } ] })";
  std::ofstream(dir / "Prefabs" / "Display.json") << R"({
    "components": [ { "type": "Animator", "fields": { "controller": "Animation/Spin", "speed": 0.5 } } ],
    "children": [ { "name": "Top" } ] })";
  // Declared outside the block below so that it outlives the world, whose resources hold a pointer
  // to it.
  ComponentRegistry registry;
  RegisterAnimationComponents(registry);
  {
    World world;
    auto& resources = world.GetService<Resources>();
    resources.SetRoot(dir);
    resources.SetRegistry(&registry);
    GameObject* display = Instantiate(world, *resources.LoadTemplate("Prefabs/Display"));
    auto* animator = display->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Turn");
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);
    // Half speed: half a second into the clip, 45 degrees.
    EXPECT_NEAR(display->transform().Find("Top")->localEulerAngles().y, 45.0f, 1.0f);
  }
  // Runs after the block has ended, when the world that loaded from the folder is gone.
  std::filesystem::remove_all(dir);
}
