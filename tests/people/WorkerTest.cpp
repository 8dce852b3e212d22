/*
 * Drives hired workers through a simulated store and checks their state, target, timing and speed
 * from outside. A test lays out storages and shelves, hires a worker, then runs frames until the
 * worker reaches the condition under test. WorkerScene enters what it builds in the world
 * manager's lists and makes workers from the template its constructor loads. Tests change stock or
 * an upgrade level directly between frames and expect the worker to respond within a frame or two.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "store/CharCollector.h"
#include "store/Worker.h"
#include "tests/people/PeopleScene.h"

// Hired workers on a floor of their own: what they fetch, where they take it, how long they
// wait, and how a change of the store or of the upgrades reaches them.
namespace game::test {
namespace {

// Only the tolerance of the timing check uses this; the scene advances through its own Frame and
// Run.
constexpr float kStep = 1.0f / 60.0f;

struct WorkerScene : PeopleScene {
  WorkerScene() {
    // Hire looks the template up under this same key, so it must be stored before the first hire.
    gameplay->templates["Worker"] = resources().LoadTemplate("Prefabs/PeoplePrefabs/Worker");
    Frame();
  }
  // A storage with its zone marker beside it, where the worker stands.
  StorageController* AddStorageAt(ProductType type, Vector3 at, int stock) {
    StorageController* storage = AddStorage(type);
    storage->transform().SetPosition(at);
    GameObject* zone = world.CreateObject("InteractZone", &storage->transform());
    zone->transform().SetLocalPosition({1.6f, 0, 0});
    storage->interactZone = zone;
    auto* volume = storage->gameObject().AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // Centred on the marker's 1.6 offset, so in the storage's local space the trigger spans x 0.8
    // to 2.4 and z -0.8 to 0.8, around the spot where the worker stands.
    volume->SetCenter({1.6f, 1, 0});
    volume->SetSize({1.6f, 2, 1.6f});
    for (int i = 0; i < stock; ++i) storage->AddProduct(*MakeProduct(type, 5));
    worldManager->storages.emplace_back(storage);
    return storage;
  }
  ShelfController* AddListedShelf(ProductType type, Vector3 at, int stock) {
    ShelfController* shelf = AddShelf(type, at, stock);
    worldManager->shelves.emplace_back(shelf);
    return shelf;
  }
  // Released as the hiring zone releases it.
  Worker* Hire(Vector3 at) {
    GameObject* person = engine::Instantiate(world, *gameplay->templates.at("Worker"), at, Quaternion::Identity(),
                                             &people->transform());
    person->GetComponent<engine::RigidBody>()->SetIsKinematic(false);
    auto* worker = person->AddComponent<Worker>();
    // Set before any frame runs, so the worker's first frame already starts from GoStorage.
    worker->state = WorkerState::GoStorage;
    worldManager->workers.emplace_back(worker);
    return worker;
  }
};

TEST(Workers, WaitAtAStorageForTheirWholeHandThenTakeItToAShelfWithRoom) {
  for (int stackLevel : {1, 4}) {
    SCOPED_TRACE(stackLevel);
    WorkerScene w;
    w.gameplay->workerStackLevel = stackLevel;
    StorageController* storage = w.AddStorageAt(ProductType::Fruit, {-6, -0.125f, 80}, 10);
    // This shelf lies nearer to the storage than the roomy one, so choosing by distance alone
    // would pick it and fail the test.
    ShelfController* full = w.AddListedShelf(ProductType::Fruit, {2, -0.125f, 84}, 8);
    ShelfController* roomy = w.AddListedShelf(ProductType::Fruit, {2, -0.125f, 90}, 5);
    Worker* worker = w.Hire({-3, -0.125f, 80});
    EXPECT_TRUE(w.RunUntil(20, [&] { return worker->isWaiting; }));
    EXPECT_EQ(worker->nextStorage.Get(), storage);
    const double arrived = w.Now();
    EXPECT_TRUE(w.RunUntil(10, [&] { return !worker->isWaiting; }));
    // chargeDuration x workerStackCapacity + 0.3 s: 0.9 s for one product, 2.7 s for four.
    EXPECT_NEAR(w.Now() - arrived, 0.6 * (stackLevel == 1 ? 1 : 4) + 0.3, 2 * kStep);
    EXPECT_EQ(static_cast<int>(worker->collector->productsInHand.size()), stackLevel == 1 ? 1 : 4);

    // The full shelf is never the target.
    w.Frame();
    w.Frame();
    EXPECT_EQ(worker->state, WorkerState::GoShelf);
    EXPECT_EQ(worker->nextShelf.Get(), roomy);
    // Counted before the walk, so the run ends as soon as the first product lands on the shelf.
    const int before = roomy->Count();
    EXPECT_TRUE(w.RunUntil(20, [&] { return roomy->Count() > before; }));
    EXPECT_EQ(full->Count(), 8);
  }
}

TEST(Workers, TurnToAnotherStorageWhenTheirsIsEmptiedAndStrollWhenThereIsNothing) {
  WorkerScene w;
  StorageController* first = w.AddStorageAt(ProductType::Meat, {-6, -0.125f, 80}, 3);
  StorageController* second = w.AddStorageAt(ProductType::Meat, {-6, -0.125f, 86}, 3);
  Worker* worker = w.Hire({4, -0.125f, 83});
  w.Frame();
  w.Frame();
  ASSERT_EQ(worker->state, WorkerState::GoStorage);
  // Either storage may be chosen first; the test takes whichever it is and calls the remaining one
  // "other".
  StorageController* target = worker->nextStorage.Get();
  StorageController* other = target == first ? second : first;
  ASSERT_NE(target, nullptr);
  // Someone else empties it while the worker walks there.
  while (target->Count() > 0) {
    // The pointer is taken and the entry removed before the object is destroyed, so the list never
    // holds a destroyed product.
    Product* taken = target->products.back().Get();
    target->products.pop_back();
    w.world.Destroy(&taken->gameObject());
  }
  w.Frame();
  w.Frame();
  EXPECT_EQ(worker->nextStorage.Get(), other);

  // With the second storage empty too, no stock is left to fetch, which is what sends the worker
  // strolling.
  while (other->Count() > 0) {
    Product* taken = other->products.back().Get();
    other->products.pop_back();
    w.world.Destroy(&taken->gameObject());
  }
  w.Frame();
  w.Frame();
  EXPECT_EQ(worker->state, WorkerState::PatrolInStorage);
  EXPECT_LE(std::abs(worker->nextPoint.x - w.gameplay->storagePoint().x), 2.0f + 1e-4f);
}

TEST(Workers, ASpeedUpgradeReachesAWalkingWorkerInTheSameFrame) {
  WorkerScene w;
  w.AddStorageAt(ProductType::Food, {-6, -0.125f, 80}, 5);
  Worker* worker = w.Hire({6, -0.125f, 92});
  // At 1.5 units a second the worker covers about 0.75 in this time, far short of a storage 12
  // away on both axes, so it is still walking when the upgrade comes.
  w.Run(0.5f);
  ASSERT_EQ(worker->state, WorkerState::GoStorage);
  EXPECT_FLOAT_EQ(worker->agent->speed(), 1.5f);
  w.gameplay->workerMoveSpeedLevel = 3;
  w.Frame();
  EXPECT_FLOAT_EQ(worker->agent->speed(), 2.0f);
}

}  // namespace
}  // namespace game::test
