/*
 * Builds the products, the coin, the price tag, the unlock effect and the tutorial from their
 * templates and checks the layout and flags each must have. Every test makes its objects in the
 * fixture's own world, and most read them as built; only the unlock effect needs a frame to run
 * first.
 */
#include <string>

#include "AssetFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/text/TextLabel.h"

namespace assets_test {
namespace {

using engine::GameObject;

TEST_F(AssetTest, ProductsStandOnTheirOriginWithATriggerBoxAndAPricePointOnTop) {
  for (const char* name : {"Food", "SodaPack", "Steak", "Egg", "Fruits", "Cookies"}) {
    SCOPED_TRACE(name);
    GameObject* product = Make(std::string("Prefabs/Market/Products/USING/") + name);
    EXPECT_EQ(product->tag(), "Product");
    auto* box = product->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    engine::Vector3 size = box->size();
    // The pile in a hand grows by the collider's height from the product's origin up.
    EXPECT_FLOAT_EQ(box->center().y, size.y / 2);
    // Only the longer horizontal side is bounded: a box 0.4 by 0.2 passes on its 0.4.
    EXPECT_GE(std::max(size.x, size.z), 0.35f);
    EXPECT_LE(std::max(size.x, size.z), 0.5f);
    EXPECT_GT(size.y, 0.1f);
    GameObject* point = Child(*product, "PricePoint");
    ASSERT_NE(point, nullptr);
    // With the centre at half the height, the box runs from 0 to size.y. A box 0.3 high has its
    // centre at 0.15 and its price point at 0.3.
    EXPECT_FLOAT_EQ(point->transform().localPosition().y, size.y);
  }
}

TEST_F(AssetTest, TheCoinIsAnUntaggedKinematicTriggerThatLiesFlatWhenTheDeskTurnsIt) {
  GameObject* coin = Make("Prefabs/Money/Money");
  EXPECT_EQ(coin->tag(), "Untagged");  // the desk tags it once it lands
  auto* sphere = coin->GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  auto* body = coin->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  // The desk gives coins Euler (-90, k, 0): the face's axis must then point up.
  coin->transform().SetRotation(engine::Quaternion::Euler(-90, 40, 0));
  engine::Vector3 axis = Child(*coin, "Rim")->transform().up();
  // Either face may be up, hence the absolute value. Above 0.99 allows a tilt of about 8 degrees.
  EXPECT_GT(std::abs(axis.y), 0.99f);
}

TEST_F(AssetTest, ThePriceTagHasALabelAndFloatsAboveItsPoint) {
  GameObject* tag = Make("Prefabs/Market/PriceTag");
  EXPECT_NE(tag->GetComponentInChildren<engine::TextLabel>(), nullptr);
  // Make passes a position of its own to the instance, so the height is read from the template's
  // root.
  EXPECT_GT(resources().LoadTemplate("Prefabs/Market/PriceTag")->root().position.y, 0.2f);
}

TEST_F(AssetTest, TheUnlockBurstPlaysOnceByItself) {
  GameObject* vfx = Make("Prefabs/VFX/AreaUnlockVfx");
  auto systems = vfx->GetComponentsInChildren<engine::ParticleSystem>();
  ASSERT_FALSE(systems.empty());
  for (auto* s : systems) {
    EXPECT_TRUE(s->playOnAwake);
    EXPECT_FALSE(s->loop);
    EXPECT_LE(s->duration, 1.5f);
  }
  // Nothing calls Play, so the particles counted next can only come from the system starting
  // itself within one frame.
  world.Frame(1.0f / 60.0f);
  EXPECT_GT(systems.front()->particleCount(), 0u);
}

TEST_F(AssetTest, TheTutorialHasFiveHiddenGuidesAndALabel) {
  GameObject* tutorial = Make("Prefabs/Tutorial");
  for (int i = 0; i < 5; ++i) {
    GameObject* line = Child(*tutorial, "Line" + std::to_string(i));
    // The index is printed because the five guides share this one assertion.
    ASSERT_NE(line, nullptr) << i;
    EXPECT_FALSE(line->activeSelf());
  }
  GameObject* text = Child(*tutorial, "TutorialText");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetComponent<engine::TextLabel>(), nullptr);
}

}  // namespace
}  // namespace assets_test
