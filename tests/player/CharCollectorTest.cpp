#include <gtest/gtest.h>

#include "platform/physics/Collision.h"
#include "platform/text/TextLabel.h"
#include "tests/player/CharacterWorld.h"

using namespace game;
using namespace game::test;

namespace {

// Products made now are measured on the next frame.
std::vector<Product*> Measured(CharacterWorld& w, std::initializer_list<float> heights) {
  std::vector<Product*> products;
  for (float h : heights) products.push_back(w.MakeProduct(ProductType::Food, h));
  w.Frame();
  w.Frame();
  return products;
}

}  // namespace

// The hand holds the upgrade's capacity, bottom first: heights 0.4, 0.3, 0.5 sit at 0, 0.4 and
// 0.7; a full hand refuses and leaves the product where it was. Taking the middle one out and
// restacking moves the top one down to 0.4 in 0.2 s.
TEST(CharCollectorHand, CapacityOrderAndRestacking) {
  CharacterWorld w;
  auto products = Measured(w, {0.4f, 0.3f, 0.5f, 0.2f});
  products[1]->productType = ProductType::Meat;
  ASSERT_FLOAT_EQ(products[0]->size.y, 0.4f);
  ASSERT_EQ(w.collector->Capacity(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.collector->CollectOnIdle(*products[static_cast<size_t>(i)]));
  const Vector3 before = products[3]->transform().position();
  EXPECT_FALSE(w.collector->CollectOnIdle(*products[3]));
  EXPECT_EQ(products[3]->transform().parent(), nullptr);
  EXPECT_EQ(products[3]->transform().position(), before);
  EXPECT_EQ(w.collector->HandTypeNames(), (std::vector<std::string>{"Food", "Meat", "Food"}));

  w.Run(0.35f);
  Transform* hand = &w.collector->handPoint->transform();
  const float heights[] = {0.0f, 0.4f, 0.7f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(products[i]->transform().parent(), hand);
    EXPECT_NEAR(products[i]->transform().localPosition().y, heights[i], 1e-4f);
    EXPECT_NEAR(products[i]->transform().localScale().x, 1.0f, 1e-4f);  // the pick-up pop is over
  }

  w.collector->productsInHand.erase(w.collector->productsInHand.begin() + 1);
  w.collector->AdjustProductsInHand();
  w.Run(0.1f);
  EXPECT_GT(products[2]->transform().localPosition().y, 0.4f);
  w.Run(0.12f);
  EXPECT_NEAR(products[2]->transform().localPosition().y, 0.4f, 1e-4f);
  EXPECT_NEAR(products[0]->transform().localPosition().y, 0.0f, 1e-4f);
}

// Workers carry the worker capacity and customers always 8; neither plays the pick-up sound.
TEST(CharCollectorHand, WorkersCarryTheirOwnCapacityInSilence) {
  CharacterWorld w;
  w.gameplay->workerStackLevel = 2;
  CharCollector* worker = w.MakeWorker();
  auto products = Measured(w, {0.3f, 0.3f, 0.3f});
  EXPECT_FALSE(worker->isPlayer);
  EXPECT_EQ(worker->Capacity(), 2);
  const float pitch = w.SourceOf("Pop")->pitch();
  EXPECT_TRUE(worker->CollectOnIdle(*products[0]));
  EXPECT_TRUE(worker->CollectOnIdle(*products[1]));
  EXPECT_FALSE(worker->CollectOnIdle(*products[2]));
  EXPECT_EQ(worker->playPitch, 1.0f);
  EXPECT_EQ(w.SourceOf("Pop")->pitch(), pitch);
}

// Pick-ups in quick succession pop at 1.0, 1.1, 1.2...; each one postpones the reset, and 1.5 s
// without one brings the pitch back to 1.0.
TEST(CharCollectorHand, PopPitchRisesUntilAPause) {
  CharacterWorld w;
  w.gameplay->playerStackLevel = 6;  // room for 8
  auto products = Measured(w, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(w.collector->CollectOnIdle(*products[i]));
    EXPECT_NEAR(w.SourceOf("Pop")->pitch(), 1.0f + 0.1f * static_cast<float>(i), 1e-5f);
    w.Frame();
  }
  w.Run(1.2f);
  ASSERT_TRUE(w.collector->CollectOnIdle(*products[5]));
  EXPECT_NEAR(w.SourceOf("Pop")->pitch(), 1.5f, 1e-5f);
  w.Run(1.45f);
  EXPECT_NEAR(w.collector->playPitch, 1.6f, 1e-5f);
  w.Run(0.1f);
  EXPECT_EQ(w.collector->playPitch, 1.0f);
  ASSERT_TRUE(w.collector->CollectOnIdle(*products[6]));
  EXPECT_NEAR(w.SourceOf("Pop")->pitch(), 1.0f, 1e-5f);
}

// The basket fills its three columns from the left, then always the lowest (ties to the left),
// and the price tag shown on the path goes.
TEST(CharCollectorBasket, ProductsGoToTheLowestColumn) {
  CharacterWorld w;
  auto products = Measured(w, {0.3f, 0.5f, 0.4f, 0.2f, 0.2f});
  Ref<GameObject> tag = w.world.CreateObject("PriceTag", &products[0]->transform());
  w.world.CreateObject("Label", &tag->transform())->AddComponent<TextLabel>();
  for (Product* p : products) p->isOnPlatform = true;

  // Columns hold 0.3, 0.5, 0.4 after three; the fourth tops up column 0 and the fifth column 2.
  const int expected[] = {0, 1, 2, 0};
  for (size_t i = 0; i < 3; ++i) w.collector->CollectOnPlatform(*products[i]);
  w.collector->CollectOnPlatform(*products[3]);
  w.collector->CollectOnPlatform(*products[4]);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(products[i]->cartIndex, expected[i]) << i;
  EXPECT_EQ(products[4]->cartIndex, 2);
  for (Product* p : products) EXPECT_FALSE(p->isOnPlatform);
  EXPECT_EQ(w.collector->productsInCart.size(), 5u);

  w.Run(0.6f);
  const Vector3 cart = w.collector->cartObject->transform().localPosition();
  const float xs[] = {-0.3f, 0.2f, 0.7f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(products[i]->transform().parent(), &w.collector->cartObject->transform());
    EXPECT_NEAR(products[i]->transform().localPosition().x, xs[i], 1e-4f);
    EXPECT_NEAR(products[i]->transform().localPosition().y, cart.y, 1e-4f);
  }
  EXPECT_NEAR(products[3]->transform().localPosition().y, cart.y + 0.3f, 1e-4f);
  EXPECT_NEAR(products[4]->transform().localPosition().y, cart.y + 0.4f, 1e-4f);
  EXPECT_FALSE(tag);
}

// A trap costs exactly one product from a basket of up to five, and 2 to 4 from a basket of
// ten, always the newest ones; they fly off and are destroyed when they land.
TEST(CharCollectorBasket, TrapsTakeTheNewestProducts) {
  struct Case {
    int basket, least, most;
  };
  for (Case c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{5, 1, 1}, Case{7, 1, 2}, Case{10, 2, 4}}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << c.basket << " in the basket, seed " << seed);
      CharacterWorld w;
      w.world.random().Seed(seed);
      std::vector<Ref<Product>> products;
      for (int i = 0; i < c.basket; ++i) products.emplace_back(w.MakeProduct(ProductType::Food, 0.2f));
      w.Run(0.05f);
      for (const Ref<Product>& p : products) w.collector->CollectOnPlatform(*p);
      w.collector->LoseSomeItems();
      const int lost = c.basket - static_cast<int>(w.collector->productsInCart.size());
      EXPECT_GE(lost, c.least);
      EXPECT_LE(lost, c.most);
      for (int i = 0; i < c.basket - lost; ++i)
        EXPECT_EQ(w.collector->productsInCart[static_cast<size_t>(i)], products[static_cast<size_t>(i)]);
      w.Run(0.45f);
      for (int i = 0; i < c.basket; ++i) EXPECT_EQ(products[static_cast<size_t>(i)].IsValid(), i < c.basket - lost);
    }
  }
}

// A trap is handled once per contact: a second contact start before the first ended does
// nothing, leaving and touching again costs again. Workers never lose anything.
TEST(CharCollectorBasket, OneLossPerTouchOfATrap) {
  CharacterWorld w;
  std::vector<Product*> products;
  for (int i = 0; i < 4; ++i) products.push_back(w.MakeProduct(ProductType::Food, 0.2f));
  w.Run(0.05f);
  for (Product* p : products) w.collector->CollectOnPlatform(*p);
  GameObject* trap = w.world.CreateObject("Saw");
  trap->SetTag("Trap");
  engine::Collision touch;
  touch.gameObject = trap;

  w.collector->OnCollisionEnter(touch);
  w.collector->OnCollisionEnter(touch);
  EXPECT_EQ(w.collector->productsInCart.size(), 3u);
  w.collector->OnCollisionExit(touch);
  w.collector->OnCollisionEnter(touch);
  EXPECT_EQ(w.collector->productsInCart.size(), 2u);

  CharCollector* worker = w.MakeWorker();
  w.Frame();
  worker->productsInCart.emplace_back(products[0]);
  worker->OnCollisionEnter(touch);
  EXPECT_EQ(worker->productsInCart.size(), 1u);
}

// The basket shows for the run at its own size and goes away, inactive, back in the store.
TEST(CharCollectorBasket, ShownForTheRunHiddenInTheStore) {
  CharacterWorld w;
  Transform* basket = w.collector->cartObject->transform().parent();
  basket->SetLocalScale({0, 0, 0});
  basket->gameObject().SetActive(false);
  w.collector->cartSize = {1, 1, 1};
  w.collector->UpdateMovementState(MovementType::Slide);
  EXPECT_TRUE(basket->gameObject().activeSelf());
  w.Run(0.35f);
  EXPECT_EQ(basket->localScale(), (Vector3{1, 1, 1}));
  w.collector->UpdateMovementState(MovementType::Drag);
  w.Run(0.2f);
  EXPECT_TRUE(basket->gameObject().activeSelf());
  w.Run(0.15f);
  EXPECT_FALSE(basket->gameObject().activeSelf());
  EXPECT_EQ(basket->localScale(), Vector3::Zero());
}

// At the end of the run every basket product jumps into the storage of its type, the top of
// the basket last (delays 0.25 + 0.05 i, 0.6 s each); a type without a storage stays in the
// basket. The storages restack and are saved 0.8 + 0.05 n s after the call, once the last jump
// of that same moment has landed.
TEST(CharCollectorBasket, TheRunsProductsJumpIntoTheirStorages) {
  CharacterWorld w;
  StorageController* food = w.MakeStorage(ProductType::Food, {-6, 0, 10}, 0);
  StorageController* meat = w.MakeStorage(ProductType::Meat, {-6, 0, 14}, 3);
  const ProductType types[] = {ProductType::Food, ProductType::Meat, ProductType::Food,
                               ProductType::Dairy, ProductType::Meat, ProductType::Food};
  std::vector<Ref<Product>> products;
  for (ProductType type : types) products.emplace_back(w.MakeProduct(type, 0.3f));
  w.Run(0.05f);
  for (const Ref<Product>& p : products) {
    p->isOnPlatform = true;
    w.collector->CollectOnPlatform(*p);
  }
  w.Run(0.6f);

  const std::vector<SaveStatus> earlier{{9, ProductType::Snack, 1}};
  w.prefs().SaveStorages(earlier);
  const double start = w.world.time().time;
  w.collector->DropPlatformProductsToStorage();
  EXPECT_TRUE(w.collector->productsInCart.empty());
  for (const Ref<Product>& p : products) {
    EXPECT_EQ(p->cartIndex, -1);
    EXPECT_FALSE(p->isOnPlatform);
  }
  auto landed = [&](size_t i) {
    StorageController* s = types[i] == ProductType::Meat ? meat : food;
    return std::find(s->products.begin(), s->products.end(), products[i].Get()) != s->products.end();
  };
  auto runUntil = [&](double t) {
    while (w.world.time().time < start + t - 1e-6) w.Frame();
  };
  // The last jump lands together with the restacking and the save, at 1.1 s.
  for (size_t i : {size_t{0}, size_t{1}, size_t{2}, size_t{4}, size_t{5}}) {
    if (i == 5) {
      EXPECT_EQ(w.prefs().GetSavedStorages(), earlier);
    }
    const double due = 0.25 + 0.05 * static_cast<double>(i) + 0.6;
    runUntil(due - 0.02);
    EXPECT_FALSE(landed(i)) << i;
    runUntil(due + 0.02);
    EXPECT_TRUE(landed(i)) << i;
  }
  EXPECT_EQ(products[3]->transform().parent(), &w.collector->cartObject->transform());
  EXPECT_EQ(food->Count(), 3);
  EXPECT_EQ(meat->Count(), 2);

  runUntil(1.1 + 0.02);
  EXPECT_EQ(w.prefs().GetSavedStorages(),
            (std::vector<SaveStatus>{{0, ProductType::Food, 3}, {3, ProductType::Meat, 2}}));
}
