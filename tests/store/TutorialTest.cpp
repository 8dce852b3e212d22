/*
 * Launches the whole game for each test and follows the guide's current step. Some tests play the
 * store by walking between zones; others force a situation by emptying the crate, filling the hand
 * or setting the step, then run briefly so the game can react. Frame records each change of step
 * in a shared list, which Start resets after launching. Results are read from the step, the label,
 * the pop-up text and the refusal that keeps the player from the run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Instantiate.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextLabel.h"
#include "store/AutoDoor.h"
#include "store/CashierController.h"
#include "store/CharCollector.h"
#include "store/Product.h"
#include "store/RunGate.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/TrashController.h"
#include "store/TutorialController.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"
#include "tests/support/RealGame.h"

// A new player's first minute in the real store: the guide's five steps, the steps a store
// can no longer offer, the doors and the trash can.
namespace game::test {
namespace {

class FirstMinute : public RealGame {
 protected:
  // The constructor body already dispatches to this class's Frame, and steps is already
  // constructed, so frames run during the launch can be recorded.
  FirstMinute() { Start(); }

  // Can be called again inside a test to relaunch on what was saved. A failed ASSERT leaves only
  // this function, not the test that called it.
  void Start() {
    Launch();
    Run(0.1f);
    ASSERT_EQ(gameplay()->gameState, GameState::InGame);
    // Drops whatever was noted while launching, so the list begins with the step the player
    // actually starts on.
    steps = {Step()};
  }

  TutorialController* tutorial() { return gameplay()->tutorialController.Get(); }
  // Gives -1 once the controller is gone, as after the run starts, so Frame can keep asking.
  int Step() { return tutorial() ? tutorial()->tutorialStep : -1; }
  CharCollector& Hand() { return *gameplay()->collector; }

  // Every frame notes the step it ends on, so the order of the steps can be read back.
  void Frame() override {
    RealGame::Frame();
    // Compares at frame ends only: a jump from 2 to 4 within one frame adds just 4, and a step set
    // by a test is noted on the next frame.
    if (steps.empty() || steps.back() != Step()) steps.push_back(Step());
  }
  template <class Done>
  void RunUntil(Done done, float limit) {
    // Running out of time is not a failure here; callers assert the outcome themselves.
    const double end = Now() + limit;
    while (!done() && Now() < end) Frame();
  }
  static Vector3 Middle(const engine::Collider& zone) {
    auto b = zone.bounds();
    // Uses the bottom of the zone as the height, since the player is placed by its feet.
    return {b.center.x, b.min().y, b.center.z};
  }
  StorageController* Food() { return worlds()->storageByType.at(ProductType::Food).Get(); }
  ShelfController* FoodShelf(bool open) {
    // Chosen by the start flag, not by whether the shelf is open now, so the second shelf is still
    // found as FoodShelf(false) after it has been bought.
    for (const auto& shelf : worlds()->shelvesByType.at(ProductType::Food))
      if (shelf->finishOnStart == open) return shelf.Get();
    return nullptr;
  }
  void EmptyStorage(StorageController& storage) {
    // The objects are destroyed before the list is cleared, because the list is how they are
    // reached.
    for (auto& product : storage.products)
      if (product) world().Destroy(&product->gameObject());
    storage.products.clear();
  }
  // Appends straight to the hand's list, bypassing the storage and its charge time, so a test can
  // give any count at once.
  void GiveHand(int count) {
    auto food = gameplay()->GetTemplateByType(ProductType::Food);
    for (int i = 0; i < count; ++i) {
      GameObject* carried = engine::Instantiate(world(), *food, gameplay()->player->transform().position(), Quaternion::Identity());
      Hand().productsInHand.emplace_back(carried->GetComponent<Product>());
    }
  }
  std::optional<std::string> PopText() {
    // Asks whether a pop-up is running first, so text left in the label by a finished one is not
    // reported.
    if (gui() && gui()->IsPopTextOnGoing() && gui()->popupText) return gui()->popupText->text();
    return std::nullopt;
  }
  AutoDoor* Door(const char* name) {
    for (auto* door : world().FindObjectsOfType<AutoDoor>())
      if (door->gameObject().name() == name) return door;
    return nullptr;
  }
  engine::Collider& PlayerBody() { return *gameplay()->player->GetComponent<engine::Collider>(); }

  std::vector<int> steps;
};

TEST_F(FirstMinute, TheFirstStepIsTypedOverTwoSecondsInFrontOfThePlayerWithItsGuideAtTheCrate) {
  ASSERT_NE(tutorial(), nullptr);
  EXPECT_EQ(Step(), 0);
  // Only the launch's 0.1 s has passed, so the text must be incomplete; it is still partial at 1.1
  // s and whole at 2.1 s.
  const std::string typing = tutorial()->Text();
  EXPECT_LT(typing.size(), std::string("PICK UP PRODUCTS").size());
  Run(1.0f);
  EXPECT_GT(tutorial()->Text().size(), typing.size());
  EXPECT_NE(tutorial()->Text(), "PICK UP PRODUCTS");
  Run(1.0f);
  EXPECT_EQ(tutorial()->Text(), "PICK UP PRODUCTS");

  const Vector3 player = gameplay()->player->transform().position();
  const Vector3 label = tutorial()->tutorialText->transform().position();
  EXPECT_NEAR(label.x, player.x, 1e-4f);
  EXPECT_NEAR(label.z, player.z - 1.25f, 1e-4f);
  for (int i = 0; i < TutorialController::STEP_COUNT; ++i)
    EXPECT_EQ(tutorial()->tutorialLines[i]->activeInHierarchy(), i == 0) << i;
  const Vector3 crate = Food()->transform().position();
  ASSERT_TRUE(tutorial()->Target());
  // Only x and z are compared; the height of the guide is left open.
  EXPECT_NEAR(tutorial()->Target()->x, crate.x, 1e-3f);
  EXPECT_NEAR(tutorial()->Target()->z, crate.z, 1e-3f);
}

TEST_F(FirstMinute, StepsOnlyMoveForwardAndAJumpAheadIsKept) {
  tutorial()->TutorialStep(2);
  // A lower step is ignored, so late events of earlier steps cannot pull the guide back.
  tutorial()->TutorialStep(1);
  EXPECT_EQ(Step(), 2);
  Run(2.1f);
  EXPECT_EQ(tutorial()->Text(), "GO TO PAYMENT POINT");
  EXPECT_TRUE(tutorial()->tutorialLines[2]->activeInHierarchy());
  EXPECT_FALSE(tutorial()->tutorialLines[0]->activeInHierarchy());
}

// Carry, stock, take payment, buy the second shelf: the guide follows, step by step.
TEST_F(FirstMinute, ANewPlayerIsGuidedThroughTheFiveStepsInOrderToTheRun) {
  constexpr float WALK_SPEED = 5.0f;
  StorageController* food = Food();
  ShelfController* shelf = FoodShelf(true);
  ShelfController* second = FoodShelf(false);
  CashierController* desk = worlds()->cashierController.Get();
  auto walkTo = [&](Vector3 to) {
    const Vector3 from = gameplay()->player->transform().position();
    // The clock runs for the length of the walk before the player is set down at the goal: 10
    // units at speed 5 take 2 s.
    Run(Vector3::Distance({from.x, 0, from.z}, {to.x, 0, to.z}) / WALK_SPEED);
    Stand(to);
  };
  auto& hand = Hand().productsInHand;
  const double start = Now();
  // Both loops share one budget of 120 s. The outer one returns to the desk until payment moves
  // the guide to step 3; the inner one is skipped once step 2 is reached.
  while (Step() < 3 && Now() - start < 120) {
    // Stocking until the guide sends the player on (the crate emptied or the shelf filled).
    while (Step() < 2 && Now() - start < 120) {
      walkTo(Middle(*food->GetComponent<engine::BoxCollider>()));
      // Also stops on an empty crate, where a third product would never come.
      RunUntil([&] { return hand.size() >= 3 || food->Count() == 0; }, 3.0f);
      walkTo(Middle(*shelf->GetComponent<engine::CapsuleCollider>()));
      RunUntil([&] { return hand.empty(); }, 1.0f);
    }
    walkTo(Middle(*desk->GetComponent<engine::BoxCollider>()));
    Run(1.5f);
  }
  ASSERT_EQ(Step(), 3);
  EXPECT_EQ(RunRefusal(gameplay(), worlds(), &Hand()), "Follow the tutorial!");
  // The guide of step 3 stands at the shelf still to buy.
  const Vector3 buy = second->buyZone->transform().position();
  EXPECT_NEAR(tutorial()->Target()->x, buy.x, 1e-3f);
  EXPECT_NEAR(tutorial()->Target()->z, buy.z, 1e-3f);

  // Coins are given directly, so the purchase does not depend on what the sales earned.
  PlayerPreferences::Of(world()).UpdateCoins(second->price);
  // Buying uses the shelf's box collider, while stocking above used the capsule of the open shelf.
  walkTo(Middle(*second->GetComponent<engine::BoxCollider>()));
  RunUntil([&] { return second->isActivated; }, 3.0f);
  ASSERT_TRUE(second->isActivated);
  // The recorded list proves that no step was skipped or repeated, which the final step alone
  // would not.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4}));
  Run(2.1f);
  EXPECT_EQ(tutorial()->Text(), "GET MORE PRODUCTS");
  StepAway();
  EXPECT_EQ(RunRefusal(gameplay(), worlds(), &Hand()), std::nullopt);

  gameplay()->StartParkour();
  Run(0.1f);
  EXPECT_TRUE(gameplay()->isParkourActive);
  // Starting the run removes the guide altogether: the reference is empty and no controller
  // remains in the world.
  EXPECT_EQ(gameplay()->tutorialController, nullptr);
  EXPECT_TRUE(world().FindObjectsOfType<TutorialController>().empty());
}

TEST_F(FirstMinute, AnEmptyCrateLeavesNothingToDoSoEveryStepIsPassedAndTheRunIsOpen) {
  // From step 0 this single change carries the guide through to the last step within 0.1 s.
  EmptyStorage(*Food());
  Run(0.1f);
  EXPECT_EQ(Step(), TutorialController::LAST_STEP);
  EXPECT_EQ(RunRefusal(gameplay(), worlds(), &Hand()), std::nullopt);
}

TEST_F(FirstMinute, WithNoShelfLeftToBuyTheBuyingStepIsPassed) {
  tutorial()->TutorialStep(3);
  // Every closed shelf is opened, not just the food one, so step 3 has nothing left to point to.
  for (const auto& shelf : worlds()->shelves)
    if (shelf && !shelf->isActivated) shelf->ActivateShelf(true);
  Run(0.1f);
  EXPECT_EQ(Step(), TutorialController::LAST_STEP);
}

TEST_F(FirstMinute, AHiredCashierPassesThePaymentStepButNotTheNextOne) {
  tutorial()->TutorialStep(2);
  // A bare object is enough: the payment step looks at whether a cashier is set, not at any work
  // done.
  gameplay()->cashier = world().CreateObject("Cashier");
  Run(0.1f);
  EXPECT_EQ(Step(), 3) << "the crate still holds products to sell for the next shelf";
}

TEST_F(FirstMinute, AShelfThatCanStillBeBoughtKeepsTheBuyingStep) {
  tutorial()->TutorialStep(3);
  // The price is at hand but the player stays away from the buying zone, so having the money must
  // not pass the step.
  PlayerPreferences::Of(world()).UpdateCoins(FoodShelf(false)->price);
  Run(0.5f);
  EXPECT_EQ(Step(), 3);
}

TEST_F(FirstMinute, ASaveWithAnEmptyCrateAndTwoShelvesStartsPastTheStepsItCannotOffer) {
  EmptyStorage(*Food());
  // Stock and shelves are saved by separate calls, and both are needed before the relaunch. Food()
  // is then looked up afresh instead of being kept across it.
  worlds()->SaveStorages();
  FoodShelf(false)->ActivateShelf(true);
  worlds()->SaveShelves();
  Start();
  ASSERT_NE(tutorial(), nullptr);
  EXPECT_EQ(Food()->Count(), 0);
  EXPECT_EQ(Step(), TutorialController::LAST_STEP);
  EXPECT_EQ(RunRefusal(gameplay(), worlds(), &Hand()), std::nullopt);
}

TEST_F(FirstMinute, TheRunsDoorRefusesInOrderThenOpensAndShutsWithItsAnimation) {
  AutoDoor* door = Door("BonusDoor");
  ASSERT_NE(door, nullptr);
  ASSERT_FALSE(door->animator.empty());
  auto knock = [&] {
    // The exit comes first so that each knock counts as a new entry. The handlers are called
    // directly, without moving the player.
    door->OnTriggerExit(PlayerBody());
    door->OnTriggerEnter(PlayerBody());
    Run(0.1f);
  };
  tutorial()->TutorialStep(3);
  knock();
  EXPECT_EQ(PopText(), "Follow the tutorial!");
  EXPECT_FALSE(door->isOpen);

  tutorial()->TutorialStep(4);
  GiveHand(1);
  // Clears the previous message, so the text read next can only come from this knock.
  gui()->KillPopText();
  knock();
  EXPECT_EQ(PopText(), "Empty your hands!");
  EXPECT_FALSE(door->isOpen);

  Hand().productsInHand.clear();
  StorageController* food = Food();
  // FillWith is given the number to add: with 20 of 30 in stock it gets 10.
  food->FillWith(StorageController::MAX_CAPACITY - food->Count());
  gui()->KillPopText();
  knock();
  EXPECT_EQ(PopText(), "Storages are full already!");
  EXPECT_FALSE(door->isOpen);

  // Removing one product from the full storage lifts the last refusal.
  world().Destroy(&food->products.back()->gameObject());
  food->products.pop_back();
  ASSERT_EQ(food->Count(), StorageController::MAX_CAPACITY - 1);
  knock();
  EXPECT_TRUE(door->isOpen);
  // isOpen changes at once, but the animator needs time to reach its resting state, on opening and
  // on closing.
  Run(0.6f);
  EXPECT_TRUE(door->animator.front()->IsInState("Open"));
  door->OnTriggerExit(PlayerBody());
  EXPECT_FALSE(door->isOpen);
  Run(0.6f);
  EXPECT_TRUE(door->animator.front()->IsInState("Closed"));
}

TEST_F(FirstMinute, TheStoreDoorsOpenForCustomersOnly) {
  AutoDoor* entrance = Door("EntranceDoor");
  ASSERT_NE(entrance, nullptr);
  entrance->OnTriggerEnter(PlayerBody());
  EXPECT_FALSE(entrance->isOpen);
  // Unlike the run's door, this one stays shut without giving a reason.
  EXPECT_EQ(PopText(), std::nullopt);
}

TEST_F(FirstMinute, TheTrashTakesTheWholeHandAfterTwoSecondsOncePerVisit) {
  TrashController* trash = world().FindObjectOfType<TrashController>();
  ASSERT_NE(trash, nullptr);
  EXPECT_FALSE(trash->IsOpen());
  GiveHand(5);
  // Copied before the throw, as the hand's own list is emptied; the copies later show that the
  // objects were destroyed.
  std::vector<Ref<Product>> thrown = Hand().productsInHand;
  Stand(trash->ZonePoint());
  Run(0.1f);
  EXPECT_TRUE(trash->IsOpen());
  // Brings the visit to 1.8 s, short of the two seconds; the next 0.3 s passes them.
  Run(1.7f);
  EXPECT_EQ(Hand().productsInHand.size(), 5u);
  Run(0.3f);
  EXPECT_TRUE(Hand().productsInHand.empty());
  Run(0.45f);
  for (const auto& product : thrown) EXPECT_FALSE(product);

  // Staying on throws nothing more; leaving shuts the lid.
  GiveHand(2);
  // Longer than a full wait, so a second throw in the same visit would be caught.
  Run(2.5f);
  EXPECT_EQ(Hand().productsInHand.size(), 2u);
  StepAway();
  EXPECT_FALSE(trash->IsOpen());
}

TEST_F(FirstMinute, LeavingTheTrashEarlyKeepsTheHandAndAReturnWaitsAFreshTwoSeconds) {
  TrashController* trash = world().FindObjectOfType<TrashController>();
  GiveHand(2);
  Stand(trash->ZonePoint());
  Run(1.9f);
  StepAway();
  EXPECT_EQ(Hand().productsInHand.size(), 2u);
  Stand(trash->ZonePoint());
  // The two visits add up to 3.7 s, yet the hand is kept: time does not carry over. Only 2.2 s
  // into the second visit is it empty.
  Run(1.8f);
  EXPECT_EQ(Hand().productsInHand.size(), 2u);
  Run(0.4f);
  EXPECT_TRUE(Hand().productsInHand.empty());
}

TEST_F(FirstMinute, ProductsTakenFromTheCrateAndThrownAwayStayGoneInTheSave) {
  StorageController* food = Food();
  Stand(Middle(*food->GetComponent<engine::BoxCollider>()));
  RunUntil([&] { return Hand().productsInHand.size() >= 3; }, 4.0f);
  ASSERT_EQ(Hand().productsInHand.size(), 3u);
  // Read before the throw, as the trash must not change the crate's stock.
  const int left = food->Count();
  Stand(world().FindObjectOfType<TrashController>()->ZonePoint());
  RunUntil([&] { return Hand().productsInHand.empty(); }, 3.0f);
  ASSERT_TRUE(Hand().productsInHand.empty());
  int saved = 0;
  // The test never saves by itself, so these records come from the game. The sum covers all
  // storages and matches only while no other one holds stock.
  for (const SaveStatus& record : PlayerPreferences::Of(world()).GetSavedStorages()) saved += record.curItem;
  EXPECT_EQ(saved, left);
}

}  // namespace
}  // namespace game::test
