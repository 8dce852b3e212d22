#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/text/TextLabel.h"
#include "platform/text/TextLabelRegistry.h"

using namespace engine;

// The front end reads labels from this list every frame instead of searching every component.
TEST(TextLabelRegistry, ListsLiveLabelsAndDropsDestroyedOnes) {
  World world;
  auto* a = world.CreateObject("a")->AddComponent<TextLabel>();
  GameObject* b = world.CreateObject("b");
  b->AddComponent<TextLabel>();
  GameObject* hidden = world.CreateObject("hidden");
  hidden->SetActive(false);
  auto* late = hidden->AddComponent<TextLabel>();
  auto& registry = world.GetService<TextLabelRegistry>();
  ASSERT_EQ(registry.Labels().size(), 2u);

  world.Destroy(b);
  EXPECT_EQ(registry.Labels(), (std::vector<TextLabel*>{a}));
  // One on an object that starts inactive joins when the object first shows.
  hidden->SetActive(true);
  EXPECT_EQ(registry.Labels(), (std::vector<TextLabel*>{a, late}));
  // The component alone, its object stays; then one destroyed without ever having shown.
  world.Destroy(static_cast<Component*>(a));
  GameObject* never = world.CreateObject("never");
  never->SetActive(false);
  never->AddComponent<TextLabel>();
  world.Destroy(never);
  EXPECT_EQ(registry.Labels(), (std::vector<TextLabel*>{late}));
  world.Destroy(hidden);
  EXPECT_TRUE(registry.Labels().empty());
}
