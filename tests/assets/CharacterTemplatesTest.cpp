/*
 * Builds the people and the footprint from their templates and checks the objects, tags,
 * components and sizes each must have. Figures supplies the paths that two of the tests loop over;
 * the other tests build one template each. Every test has a fresh fixture and so a fresh world,
 * but figures built in one loop stay in that world together and step together. Named and
 * CountNamed go through Collect, which does not look at the active flag, so hidden objects are
 * found as well.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace assets_test {
namespace {

using engine::GameObject;

// Bare names, not paths: each is compared with every object of a figure, at whatever depth it
// sits.
const char* const PARTS[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

// Three single figures plus a numbered male and female for each i from 1 to 10, 23 paths in all. A
// figure template not listed here is checked by neither loop.
std::vector<std::string> Figures() {
  std::vector<std::string> paths = {"Prefabs/Player/Player", "Prefabs/PeoplePrefabs/Worker", "Prefabs/PeoplePrefabs/Cashier"};
  for (int i = 1; i <= 10; ++i) {
    paths.push_back("Prefabs/PeoplePrefabs/Male/" + std::to_string(i));
    paths.push_back("Prefabs/PeoplePrefabs/Female/" + std::to_string(i));
  }
  return paths;
}

// Named stops at the first match and so would hide a duplicate. This compares every object, the
// root included, and returns 0 for a missing name and 2 for a doubled one.
int CountNamed(GameObject& root, const std::string& name) {
  std::vector<GameObject*> all;
  Collect(root, all);
  int n = 0;
  for (GameObject* o : all) n += o->name() == name ? 1 : 0;
  return n;
}

float Angle(engine::Quaternion a, engine::Quaternion b) { return engine::Quaternion::Angle(a, b); }

TEST_F(AssetTest, EveryFigureHasTheSixAnimatedPartsOnceAndFeetForFootprints) {
  for (const std::string& path : Figures()) {
    SCOPED_TRACE(path);
    GameObject* figure = Make(path);
    auto* animator = figure->GetComponent<engine::Animator>();
    // An ASSERT leaves the whole test, not just this pass of the loop, so figures after a failing
    // one go unchecked. The trace says which path it was.
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controllerPath(), "Animation/Character");
    ASSERT_TRUE(animator->controller());
    for (const char* part : PARTS) EXPECT_EQ(CountNamed(*figure, part), 1) << part;
    // The parts hang from the hips, so a fall or a dance moves the whole figure.
    GameObject* body = Child(*figure, "Body");
    ASSERT_NE(body, nullptr);
    for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) EXPECT_NE(body->transform().Find(part), nullptr) << part;
    EXPECT_NE(Child(*figure, "FootL"), nullptr);
    EXPECT_NE(Child(*figure, "FootR"), nullptr);
    EXPECT_NE(Child(*figure, "Body/Head/EyeL"), nullptr);
    EXPECT_NE(Child(*figure, "Body/Head/EyeR"), nullptr);
  }
}

TEST_F(AssetTest, TheCharacterControllerSwingsTheLimbsOfEveryFigureWhenItWalks) {
  for (const std::string& path : Figures()) {
    SCOPED_TRACE(path);
    GameObject* figure = Make(path);
    auto* animator = figure->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    GameObject* leg = Named(*figure, "LegL");
    GameObject* arm = Named(*figure, "ArmR");
    // The rest pose has to be read before the trigger, because the frames below change these same
    // rotations.
    engine::Quaternion legRest = leg->transform().localRotation();
    engine::Quaternion armRest = arm->transform().localRotation();
    animator->SetTrigger("CustomerWalkM1");
    // Twenty frames of 1/60 s are a third of a second, which must be enough to enter the walk
    // state and turn both limbs past the threshold.
    for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(animator->CurrentStateName(), "CustomerWalkM1");
    EXPECT_GT(Angle(leg->transform().localRotation(), legRest), 5.0f);
    EXPECT_GT(Angle(arm->transform().localRotation(), armRest), 5.0f);
  }
}

TEST_F(AssetTest, ThePlayerCarriesWhatTheGameLooksFor) {
  GameObject* player = Make("Prefabs/Player/Player");
  EXPECT_EQ(player->tag(), "Player");
  auto* body = player->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(engine::HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotation));
  auto* capsule = player->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FALSE(capsule->isTrigger());
  EXPECT_FLOAT_EQ(capsule->radius(), 0.35f);
  EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
  // The centre is half the height, 1.8 / 2 = 0.9, so the capsule stands on the player's origin
  // instead of sinking below it. Change the two together.
  EXPECT_FLOAT_EQ(capsule->center().y, 0.9f);

  GameObject* hand = Child(*player, "HandPoint");
  ASSERT_NE(hand, nullptr);
  EXPECT_GT(hand->transform().localPosition().z, 0.3f);  // in front of the chest
  EXPECT_GT(hand->transform().localPosition().y, 0.9f);
  GameObject* hat = Named(*player, "HatPlace");
  ASSERT_NE(hat, nullptr);
  // Under Head, whatever is placed here follows the head as it is animated.
  EXPECT_TRUE(hat->transform().IsChildOf(&Named(*player, "Head")->transform()));

  // The basket is the parent of BasketProducts and stays hidden until the first run.
  GameObject* cart = Named(*player, "BasketProducts");
  ASSERT_NE(cart, nullptr);
  GameObject& basket = cart->transform().parent()->gameObject();
  // If the cart hung directly from the player, hiding its parent would hide the whole player.
  EXPECT_NE(&basket, player);
  EXPECT_FALSE(basket.activeSelf());

  // "Bought" is the effect on the direct child BoughtVFX; the coin effect is the first in the
  // hierarchy; neither plays before it is asked to.
  GameObject* bought = Child(*player, "BoughtVFX");
  ASSERT_NE(bought, nullptr);
  auto* boughtVfx = bought->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(boughtVfx, nullptr);
  // The search returns the first effect it meets, so the order of the children matters: with
  // BoughtVFX ahead of the coin effect, both lookups would give the same system and the comparison
  // below would fail.
  auto* coinVfx = player->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(coinVfx, nullptr);
  EXPECT_NE(coinVfx, boughtVfx);
  EXPECT_FALSE(coinVfx->playOnAwake);
  EXPECT_FALSE(boughtVfx->playOnAwake);
  EXPECT_FALSE(coinVfx->isPlaying());
  EXPECT_FALSE(boughtVfx->isPlaying());
}

TEST_F(AssetTest, TheCustomerBaseIsAKinematicAgentWithAHandABodyPlaceAndABubble) {
  GameObject* customer = Make("Prefabs/Player/Customer");
  EXPECT_EQ(customer->tag(), "Customer");
  auto* body = customer->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  auto* capsule = customer->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(capsule->radius(), 0.35f);
  auto* agent = customer->GetComponent<engine::NavigationAgent>();
  ASSERT_NE(agent, nullptr);
  // The same 0.35 as the capsule above, so the agent plans with the width that collides.
  EXPECT_FLOAT_EQ(agent->radius(), 0.35f);
  EXPECT_FLOAT_EQ(agent->speed(), 2.2f);
  EXPECT_NE(Child(*customer, "HandPoint"), nullptr);
  EXPECT_NE(Child(*customer, "Body"), nullptr);
  // The icon's parent is the bubble that shrinks away; it must not be the customer itself.
  GameObject* icon = Named(*customer, "ProductIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->GetComponent<engine::SpriteRenderer>(), nullptr);
  GameObject& bubble = icon->transform().parent()->gameObject();
  EXPECT_NE(&bubble, customer);
  EXPECT_NE(bubble.GetComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_GT(bubble.transform().localPosition().y, 2.0f);  // above the head
}

TEST_F(AssetTest, TheFootprintIsOneThinDarkRendererOnTheGround) {
  GameObject* print = Make("Prefabs/Player/fPrefab");
  auto renderers = print->GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 1u);
  // Safe to take the front only because the size was asserted to be exactly one.
  const engine::MeshRenderer& r = *renderers.front();
  ASSERT_TRUE(r.sharedMaterial());  // the fade tweens the material's colour
  EXPECT_LT(r.DrawColor().r, 0.3f);
  EXPECT_LT(r.DrawColor().a, 1.0f);
  EXPECT_LT(r.transform().lossyScale().y, 0.02f);
  // Make places the root at the origin by default, so this world height is the template's own
  // offset: above zero to clear the ground, yet under 0.05.
  EXPECT_GT(r.transform().position().y, 0.0f);
  EXPECT_LT(r.transform().position().y, 0.05f);
}

}  // namespace
}  // namespace assets_test
