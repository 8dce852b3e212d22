#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RunWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "bonus/HexagonController.h"
#include "bonus/HexagonField.h"
#include "store/Customer.h"
#include "store/Product.h"
#include "store/ShelfController.h"

namespace game::test {
namespace {

TEST(ParkourBuild, TheFirstBuildPlacesTwoDifferentPathsNamedByTheirNumbers) {
  RunWorld w;
  GameplayManager& g = *w.gameplay;
  ASSERT_TRUE(g.nextParkourObject);
  ASSERT_TRUE(g.pastParkourObject);
  EXPECT_EQ(g.nextParkourObject->transform().position(), g.nextParkourPoint);
  EXPECT_EQ(g.pastParkourObject->transform().position(), g.pastParkourPoint);
  const std::set<std::string> numbers{"1", "2", "3", "4", "5"};
  EXPECT_TRUE(numbers.count(g.nextParkourObject->name()));
  EXPECT_TRUE(numbers.count(g.pastParkourObject->name()));
  EXPECT_NE(g.nextParkourObject->name(), g.pastParkourObject->name());
  ASSERT_TRUE(g.levelText);
  EXPECT_EQ(g.levelText->text(), "RUN: 1");
  ASSERT_TRUE(g.runnerInvisibleWall);
  EXPECT_TRUE(g.runnerInvisibleWall->activeInHierarchy());
}

TEST(ParkourStartLine, RefusesAFullHandThenFullStoragesThenLetsTheRunnerIn) {
  RunWorld w;
  GameObject& start = w.Line("StartLine");
  // Something in the hand.
  auto food = w.gameplay->GetTemplateByType(ProductType::Food);
  GameObject* carried = engine::Instantiate(w.world, *food, w.playerPos(), Quaternion::Identity());
  w.collector().productsInHand.emplace_back(carried->GetComponent<Product>());
  EXPECT_EQ(w.gameplay->interactor->StartLineRefusal(), "Empty your hands!");
  w.Touch(start);
  EXPECT_FALSE(w.gameplay->isParkourActive);
  // Empty hands, every open storage full.
  w.collector().productsInHand.clear();
  for (StorageController* s : w.OpenStorages()) s->FillWith(StorageController::MAX_CAPACITY - s->Count());
  w.Frame();
  EXPECT_EQ(w.gameplay->interactor->StartLineRefusal(), "Storages are full already!");
  w.Touch(start);
  EXPECT_FALSE(w.gameplay->isParkourActive);
  // Room again: touching the line once more, without having left it, starts the run.
  StorageController* open = w.OpenStorages().front();
  GameObject* taken = &open->products.back()->gameObject();
  open->products.pop_back();
  w.world.Destroy(taken);
  EXPECT_EQ(w.gameplay->interactor->StartLineRefusal(), std::nullopt);
  w.Touch(start);
  EXPECT_TRUE(w.gameplay->isParkourActive);
  EXPECT_EQ(w.movement().movementType, MovementType::Slide);
  EXPECT_TRUE(w.movement().isInNextParkour);
  EXPECT_EQ(w.gameplay->cameraState, CameraState::Default);
  EXPECT_FALSE(w.gameplay->runnerInvisibleWall->activeInHierarchy());
  w.Run(1.0f);
  EXPECT_TRUE(w.Playing("RunnerMusic"));
  EXPECT_FALSE(w.Playing("MainGame")) << "the store's music waits for the run to end";
  EXPECT_FALSE(w.Playing("MainMarketAmbient"));
}

TEST(ParkourStartLine, StartAndEndAreIgnoredOutOfPlayOrTwice) {
  RunWorld w;
  GameplayManager& g = *w.gameplay;
  g.EndParkour();
  EXPECT_EQ(w.levels->currentLevel(), 1);
  g.gameState = GameState::LevelMenu;
  g.StartParkour();
  EXPECT_FALSE(g.isParkourActive);
  g.gameState = GameState::InGame;
  g.StartParkour();
  ASSERT_TRUE(g.isParkourActive);
  const auto products = g.nextParkourObject->GetComponentsInChildren<Product>().size();
  g.StartParkour();
  EXPECT_EQ(g.nextParkourObject->GetComponentsInChildren<Product>().size(), products);
  g.gameState = GameState::LevelMenu;
  g.EndParkour();
  EXPECT_TRUE(g.isParkourActive);
  EXPECT_EQ(w.levels->currentLevel(), 1);
}

TEST(ParkourProducts, LieOnThePlatformsInsideTheirMarginsWithPriceTagsAndLeaveTheFirstFrontClear) {
  RunWorld w;
  PlaySession& g = *w.gameplay;
  std::set<ProductType> refilled;
  for (StorageController* s : w.OpenStorages()) refilled.insert(s->storageType);
  g.StartParkour();
  auto products = g.nextParkourObject->GetComponentsInChildren<Product>();
  ASSERT_FALSE(products.empty());
  std::vector<GameObject*> platforms = w.Tagged(*g.nextParkourObject, "Platform");
  std::stable_sort(platforms.begin(), platforms.end(),
                   [](GameObject* a, GameObject* b) { return a->transform().position().z < b->transform().position().z; });
  for (Product* p : products) {
    EXPECT_TRUE(p->isOnPlatform);
    EXPECT_TRUE(refilled.count(p->productType)) << "only types an open storage with a shelf takes";
    GameObject& platform = p->transform().parent()->gameObject();
    EXPECT_TRUE(platform.CompareTag("Platform"));
    const engine::Bounds b = RunWorld::BoundsOf(platform);
    const Vector3 at = p->transform().position();
    EXPECT_GE(at.x, b.min().x + 0.7f - 1e-3f);
    EXPECT_LE(at.x, b.max().x - 0.7f + 1e-3f);
    EXPECT_GT(at.z, b.min().z + 2.0f);
    EXPECT_LE(at.z, b.max().z - 2.0f + 1e-3f);
    EXPECT_NEAR(at.y, -0.2f, 1e-4f);
    if (&platform == platforms.front()) {
      EXPECT_GE(at.z, b.min().z + (b.size().z - 4.0f) * 0.5f);
    }
    auto* label = p->gameObject().GetComponentInChildren<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), std::to_string(p->price));
  }
}

TEST(ParkourProducts, NoneWhenNoOpenStorageHasRoomAndAShelf) {
  RunWorld w;
  for (StorageController* s : w.OpenStorages()) s->FillWith(StorageController::MAX_CAPACITY - s->Count());
  w.gameplay->StartParkour();
  EXPECT_TRUE(w.gameplay->isParkourActive);
  EXPECT_TRUE(w.gameplay->nextParkourObject->GetComponentsInChildren<Product>().empty());
}

// The whole loop: in through the start line, products into the basket, a trap, a fall, the
// store's jump ahead, the finish, and everything back home with the level up.
// Off the floor's edge beside the way out to the path, in store play: the path's way in is
// shut, so a player set down on it could never come back.
TEST(ParkourFall, OutsideARunTheFallenPlayerComesBackIntoTheStore) {
  RunWorld w;
  ASSERT_FALSE(w.gameplay->isParkourActive);
  w.Put({-0.6f, -6.0f, 109.0f});
  w.Run(0.4f);
  const Vector3 spawn = w.gameplay->playerSpawnPoint();
  EXPECT_NEAR(w.playerPos().x, spawn.x, 0.5f);
  EXPECT_NEAR(w.playerPos().z, spawn.z, 0.5f);
  EXPECT_GT(w.playerPos().y, -1.0f);
  EXPECT_FALSE(w.gameplay->isParkourActive);
}

class ParkourRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // A customer in the store, to follow through the jump.
    w.gameplay->StartRoutine(w.gameplay->SpawnCustomersIfNecessary());
    ASSERT_TRUE(w.RunUntil(12.0f, [&] { return !w.gameplay->customers.empty(); }));
    w.Run(0.5f);
    customer = w.gameplay->customers.front().Get();
    for (StorageController* s : w.OpenStorages()) stockBefore += s->Count();
    run = w.gameplay->nextParkourObject.Get();
    w.Put(w.Line("StartLine").transform().position() + Vector3{0, -0.115f, 0});
    ASSERT_TRUE(w.RunUntil(1.0f, [&] { return w.gameplay->isParkourActive; }));
  }
  // No trap within reach of the player running from just before `at` to a little past it.
  bool ClearRun(Vector3 at) const {
    for (GameObject* trap : w.Tagged(*run, "Trap")) {
      const engine::Bounds b = trap->GetComponent<engine::Collider>()->bounds();
      if (at.x + 0.5f > b.min().x && at.x - 0.5f < b.max().x && at.z + 3.0f > b.min().z && at.z - 1.0f < b.max().z)
        return false;
    }
    return true;
  }
  // Runs the player over a product lying on the path.
  void PickUp(Product& p) {
    w.Put(p.transform().position() + Vector3{0, 0.075f, -0.6f});
    w.Run(0.2f);
  }
  // A platform in the middle of the path, well before the finish.
  GameObject& MiddlePlatform() const {
    for (GameObject* p : w.Tagged(*run, "Platform")) {
      const engine::Bounds b = RunWorld::BoundsOf(*p);
      if (b.min().z > 160.0f && b.max().z < 250.0f && b.size().z > 6.0f) return *p;
    }
    return *w.Tagged(*run, "Platform").front();
  }

  RunWorld w;
  Customer* customer = nullptr;
  int stockBefore = 0;
  GameObject* run = nullptr;
};

TEST_F(ParkourRun, FromStartToFinishRefillsTheStorageRaisesTheLevelAndBringsTheStoreHome) {
  PlaySession& g = *w.gameplay;
  // Into the basket.
  // The first three along the path that can be run over without meeting a trap.
  auto products = run->GetComponentsInChildren<Product>();
  std::sort(products.begin(), products.end(),
            [](Product* a, Product* b) { return a->transform().position().z < b->transform().position().z; });
  std::erase_if(products, [&](Product* p) { return !ClearRun(p->transform().position()); });
  ASSERT_GE(products.size(), 3u);
  ASSERT_LT(products[2]->transform().position().z, 250.0f);
  for (int i = 0; i < 3; ++i) PickUp(*products[static_cast<size_t>(i)]);
  ASSERT_EQ(w.collector().productsInCart.size(), 3u);
  for (const auto& p : w.collector().productsInCart) EXPECT_FALSE(p->isOnPlatform);

  // A trap takes one of three.
  GameObject* trap = w.Tagged(*run, "Trap").front();
  const Vector3 t = trap->GetComponent<engine::Collider>()->bounds().center;
  w.Put({t.x, -0.125f, t.z - 1.2f});
  w.Run(0.3f);
  EXPECT_EQ(w.collector().productsInCart.size(), 2u);

  // Past z 135 (the first pick-up took the runner there) the store and its people have jumped to
  // the far end of the path.
  ASSERT_TRUE(g.isWorldTeleported);
  EXPECT_EQ(g.world->transform().position(), g.teleportedIdleWorldPoint);
  EXPECT_FALSE(g.pastParkourObject);

  // A fall off the side comes back onto the platform it was over.
  const engine::Bounds pb = RunWorld::BoundsOf(MiddlePlatform());
  w.Put({pb.center.x + 4.0f, -6.0f, pb.center.z});
  w.Run(0.35f);
  EXPECT_NEAR(w.playerPos().z, pb.max().z, 0.4f);
  EXPECT_GE(w.playerPos().y, pb.max().y - 0.05f) << "on the platform, not under it";
  EXPECT_NEAR(w.playerPos().x, pb.center.x, 0.3f);

  // The finish, with nothing more to pick up on the way to it.
  for (Product* left : run->GetComponentsInChildren<Product>())
    if (left->isOnPlatform) w.world.Destroy(&left->gameObject());
  const std::string runName = run->name();
  ASSERT_TRUE(g.isParkourActive);
  w.Put(w.Line("FinishLine").transform().position() + Vector3{0, -0.125f, -1.2f});
  int basket = 0;
  for (int i = 0; i < 60 && g.isParkourActive; ++i) {
    basket = static_cast<int>(w.collector().productsInCart.size());
    w.Frame();
  }
  ASSERT_FALSE(g.isParkourActive);
  EXPECT_EQ(w.levels->currentLevel(), 2);
  EXPECT_EQ(g.levelText->text(), "RUN: 2");
  EXPECT_FALSE(g.isWorldTeleported);
  EXPECT_EQ(g.world->transform().position(), g.idleWorldPoint);
  EXPECT_EQ(w.movement().movementType, MovementType::Drag);
  EXPECT_EQ(g.cameraState, CameraState::Arcade);
  EXPECT_TRUE(g.runnerInvisibleWall->activeInHierarchy());
  EXPECT_LT(w.playerPos().z, 110.0f) << "the player came home with the store";
  ASSERT_TRUE(g.pastParkourObject);
  EXPECT_EQ(g.pastParkourObject.Get(), run);
  EXPECT_EQ(run->name(), runName);
  // The path's move and the next build follow over the next few frames.
  for (int i = 0; i < 10 && !g.nextParkourObject; ++i) w.Frame();
  EXPECT_EQ(run->transform().position(), g.nextParkourPoint - g.worldDiff());
  EXPECT_TRUE(w.Tagged(*run, "Trap").empty()) << "the path behind the store keeps no traps";
  ASSERT_TRUE(g.nextParkourObject);
  EXPECT_NE(g.nextParkourObject.Get(), run);
  EXPECT_EQ(g.nextParkourObject->transform().position(), g.nextParkourPoint);

  // The basket lands in the storages and the stock is saved.
  w.Run(1.5f);
  int stockAfter = 0;
  for (StorageController* s : w.OpenStorages()) stockAfter += s->Count();
  EXPECT_EQ(stockAfter, stockBefore + basket);
  int saved = 0;
  for (const SaveStatus& record : PlayerPreferences::Of(w.world).GetSavedStorages()) saved += record.curItem;
  EXPECT_EQ(saved, stockAfter);
  w.Run(0.5f);
  EXPECT_TRUE(w.Playing("MainGame"));
  EXPECT_TRUE(w.Playing("MainMarketAmbient"));
  EXPECT_FALSE(w.Playing("RunnerMusic"));

  // The next start of the game finds the raised level and the refilled stock.
  auto save = w.save;
  RunWorld again(save);
  EXPECT_EQ(again.levels->currentLevel(), 2);
  int restored = 0;
  for (StorageController* s : again.OpenStorages()) restored += s->Count();
  EXPECT_EQ(restored, stockAfter);
  EXPECT_EQ(again.gameplay->levelText->text(), "RUN: 2");
}

// The people move with the store, each keeping its place in it, there and back.
TEST_F(ParkourRun, CustomersKeepTheirPlaceInTheStoreThroughTheJumpAndBack) {
  PlaySession& g = *w.gameplay;
  ASSERT_TRUE(customer);
  const Vector3 before = customer->transform().position();
  engine::Ref<GameObject> past = g.pastParkourObject;
  ASSERT_TRUE(past);
  w.Put({-6.8f, -0.125f, 136.0f});
  for (int i = 0; i < 10 && !g.isWorldTeleported; ++i) w.Frame();
  ASSERT_TRUE(g.isWorldTeleported);
  EXPECT_FALSE(g.pastParkourObject);
  ASSERT_TRUE(customer);
  // A frame of walking at most between the two looks.
  EXPECT_NEAR(Vector3::Distance(customer->transform().position(), before + g.worldDiff()), 0.0f, 0.2f);
  // The path that lay behind the store is taken apart over the frames after the jump, to the
  // last object.
  w.Run(0.5f);
  EXPECT_FALSE(past);
  ASSERT_TRUE(customer);
  const Vector3 there = customer->transform().position();
  g.EndParkour();
  w.Frame();
  ASSERT_TRUE(customer);
  EXPECT_NEAR(Vector3::Distance(customer->transform().position(), there - g.worldDiff()), 0.0f, 0.2f);
}

// The finish builds the next path over the frames after it; a run that starts before then still
// gets a path with its products, and keeps it.
TEST_F(ParkourRun, ARunStartedRightAfterAFinishHasItsPathAndKeepsIt) {
  PlaySession& g = *w.gameplay;
  w.Put({-6.8f, -0.125f, 136.0f});
  for (int i = 0; i < 10 && !g.isWorldTeleported; ++i) w.Frame();
  ASSERT_TRUE(g.isWorldTeleported);
  g.EndParkour();
  g.StartParkour();
  ASSERT_TRUE(g.isParkourActive);
  ASSERT_TRUE(g.nextParkourObject);
  GameObject* path = g.nextParkourObject.Get();
  EXPECT_NE(path, run);
  EXPECT_FALSE(path->GetComponentsInChildren<Product>().empty());
  w.Run(0.2f);
  EXPECT_EQ(g.nextParkourObject.Get(), path);
}

TEST_F(ParkourRun, RunningOverHexagonTilesTellsEachTileOnce) {
  // A field of the game's tile laid on the path ahead, its tops level with the platforms.
  const engine::Bounds pb = RunWorld::BoundsOf(MiddlePlatform());
  GameObject* fieldObject = w.world.CreateObject("HexagonField", &run->transform());
  fieldObject->transform().SetPosition({pb.center.x, pb.max().y + 0.01f, pb.center.z});
  auto* field = fieldObject->AddComponent<HexagonField>();
  field->hexagonTemplate = "Prefabs/RunnerPaths/Hexagon";
  field->fieldSize = 5;
  field->hexagonSize = 1.1f;
  field->hexagonHeight = 0.5f;
  field->hexagonDecayTime = 2.0f;
  w.Frame();
  auto tiles = fieldObject->GetComponentsInChildren<HexagonController>();
  ASSERT_EQ(tiles.size(), 25u);
  w.Put({pb.center.x + 0.2f, pb.max().y + 0.085f, pb.center.z - 2.5f});
  w.Run(0.45f);  // about five units across the field
  const auto touched = std::count_if(tiles.begin(), tiles.end(), [](HexagonController* t) { return t->isTouched; });
  EXPECT_GE(touched, 4);
  EXPECT_LE(touched, 12) << "only the tiles under the runner's line";
  EXPECT_GT(w.playerPos().y, pb.max().y - 0.1f) << "the tiles carry the runner";
}

TEST_F(ParkourRun, AFallIsRecoveredOnceWhateverHowManyStepsItStaysBelow) {
  const engine::Bounds pb = RunWorld::BoundsOf(MiddlePlatform());
  w.Put({pb.center.x, -8.0f, pb.center.z});
  auto& tweens = w.world.GetService<engine::TweenService>();
  const size_t before = tweens.ActiveCount();
  w.Run(0.1f);  // several physics steps below the line
  EXPECT_EQ(tweens.ActiveCount(), before + 1);
  w.Run(0.25f);
  EXPECT_NEAR(w.playerPos().z, pb.max().z, 0.4f);
}

TEST_F(ParkourRun, AFallOverAGapLandsOnThePlatformAheadOrElseBehind) {
  PlaySession& g = *w.gameplay;
  // A path of two platforms with a gap between them.
  GameObject* path = w.world.CreateObject("Gap");
  auto platformAt = [&](float zFrom, float zTo) {
    GameObject* p = w.world.CreateObject("Platform", &path->transform());
    p->SetTag("Platform");
    p->transform().SetPosition({-6.8f, -0.45f, (zFrom + zTo) * 0.5f});
    p->transform().SetLocalScale({6, 0.5f, zTo - zFrom});
    p->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    return p;
  };
  platformAt(140, 150);
  platformAt(160, 170);
  g.nextParkourObject = path;
  w.Put({-6.8f, -6.0f, 155.0f});
  w.Run(0.35f);
  // The runner keeps running once it has landed: a frame or three of it.
  EXPECT_NEAR(w.playerPos().z, 161.0f, 0.7f) << "a step into the platform ahead";
  w.Put({-6.8f, -6.0f, 175.0f});
  w.Run(0.35f);
  EXPECT_NEAR(w.playerPos().z, 169.0f, 0.7f) << "past the last one: back onto it";
}

TEST_F(ParkourRun, AFallOverThePlatformUnderTheFinishLandsBeforeTheLineAndTheRunStillEnds) {
  const float finishZ = w.Line("FinishLine").transform().position().z;
  GameObject* under = nullptr;
  for (GameObject* p : w.Tagged(*run, "Platform")) {
    const engine::Bounds b = RunWorld::BoundsOf(*p);
    if (b.min().z < finishZ - 2.0f && b.max().z > finishZ + 0.5f && b.size().x > 0.5f) under = p;
  }
  ASSERT_NE(under, nullptr) << "a platform runs on past the finish line";
  const engine::Bounds ub = RunWorld::BoundsOf(*under);
  // Its far end, where a fall over it lands, lies past the line: the landing stops short of it.
  w.Put({ub.center.x, -8.0f, finishZ - 0.5f});
  ASSERT_TRUE(w.RunUntil(0.3f, [&] { return w.playerPos().y > -1.0f; }));
  EXPECT_LT(w.playerPos().z, finishZ);
  // From there the runner slides on over the line.
  EXPECT_TRUE(w.RunUntil(3.0f, [&] { return !w.gameplay->isParkourActive; }));
}

TEST_F(ParkourRun, AFinishDuringARecoveryTakesTheRunnerHomeWithTheStore) {
  const engine::Bounds pb = RunWorld::BoundsOf(MiddlePlatform());
  w.Put({pb.center.x, -8.0f, pb.center.z});
  w.Run(0.05f);
  w.gameplay->EndParkour();
  w.Run(0.5f);
  EXPECT_FALSE(w.gameplay->isParkourActive);
  EXPECT_LT(w.playerPos().z, 140.0f) << "not pulled back onto the path by the recovery";
}

}  // namespace
}  // namespace game::test
