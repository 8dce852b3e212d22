#include <gtest/gtest.h>

#include "character/AnimationEventController.h"
#include "player/CharInteractor.h"
#include "player/PlayerSnapshot.h"
#include "ui/ProgressController.h"
#include "tests/player/CharacterWorld.h"

using namespace game;
using namespace game::test;

// The player template carries the whole character: after its first frame the stack knows it
// is the player's and has found the hand and the basket, the movement its companions, the
// footsteps their feet; its own gravity is off, as the movement applies its own.
TEST(PlayerTemplate, BuildsAWiredCharacter) {
  CharacterWorld w;
  auto tpl = w.world.GetService<engine::Resources>().LoadTemplate("Prefabs/Player/Player");
  GameObject* player = engine::Instantiate(w.world, *tpl, {2, 0, 2}, Quaternion::Identity());
  w.gameplay->player = player;
  w.Frame();

  auto* collector = player->GetComponent<CharCollector>();
  auto* movement = player->GetComponent<CharMovement>();
  auto* steps = player->GetComponent<AnimationEventController>();
  ASSERT_TRUE(collector && movement && steps);
  EXPECT_TRUE(collector->isPlayer);
  ASSERT_TRUE(collector->handPoint);
  EXPECT_EQ(collector->handPoint->name(), "HandPoint");
  ASSERT_TRUE(collector->cartObject);
  EXPECT_EQ(collector->cartObject->transform().parent()->gameObject().name(), "Basket");
  EXPECT_EQ(collector->cartSize, (Vector3{1, 1, 1}));
  EXPECT_EQ(movement->rigidbody.Get(), player->GetComponent<engine::RigidBody>());
  EXPECT_EQ(movement->animator.Get(), player->GetComponent<CharAnimator>());
  EXPECT_EQ(movement->collector.Get(), collector);
  EXPECT_FALSE(movement->rigidbody->useGravity());
  EXPECT_TRUE(steps->isPlayer);
  ASSERT_TRUE(steps->leftF && steps->rightF);
  EXPECT_EQ(steps->leftF->name(), "FootL");
  EXPECT_EQ(steps->rightF->name(), "FootR");

  Product* product = w.MakeProduct(ProductType::Dairy, 0.3f);
  w.Frame();
  ASSERT_TRUE(collector->CollectOnIdle(*product));
  PlayerView view;
  ASSERT_TRUE(GetPlayerView(*w.gameplay, view));
  EXPECT_EQ(view.hand, (std::vector<std::string>{"Dairy"}));
  EXPECT_EQ(view.movementType, MovementType::Drag);
  EXPECT_NEAR(view.pos.x, 2.0f, 1e-3f);

  // The ring over its head is wired, hidden at rest, and shows the waits the stack is told of.
  auto* interactor = player->GetComponent<CharInteractor>();
  ASSERT_TRUE(interactor && interactor->progressCircle);
  EXPECT_FALSE(view.ringVisible);
  collector->ShowProgress(1.0f);
  w.Run(0.5f);
  ASSERT_TRUE(GetPlayerView(*w.gameplay, view));
  EXPECT_TRUE(view.ringVisible);
  EXPECT_NEAR(view.ringArc, 180.0f, 8.0f);
  collector->EndProgress();
  w.Run(0.3f);
  ASSERT_TRUE(GetPlayerView(*w.gameplay, view));
  EXPECT_FALSE(view.ringVisible);
}

// The people's templates carry their stacks, animation and footsteps too; their steps are silent.
TEST(PlayerTemplate, PeopleCarryStacksAnimationAndSilentSteps) {
  CharacterWorld w;
  auto& resources = w.world.GetService<engine::Resources>();
  for (const char* path : {"Prefabs/PeoplePrefabs/Worker", "Prefabs/PeoplePrefabs/Cashier",
                           "Prefabs/PeoplePrefabs/Male/1", "Prefabs/PeoplePrefabs/Female/10"}) {
    SCOPED_TRACE(path);
    GameObject* o = engine::Instantiate(w.world, *resources.LoadTemplate(path));
    auto* steps = o->GetComponent<AnimationEventController>();
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->isPlayer);
    EXPECT_TRUE(steps->leftF && steps->rightF);
  }
}
