#include <gtest/gtest.h>

#include <set>

#include "character/AnimationEventController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenService.h"
#include "tests/player/CharacterWorld.h"

using namespace game;
using namespace game::test;

namespace {

// A figure with the game's animation controller and the parts its clips move.
GameObject* MakeFigure(CharacterWorld& w, const std::string& name) {
  GameObject* root = w.world.CreateObject(name);
  GameObject* body = w.world.CreateObject("Body", &root->transform());
  for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) w.world.CreateObject(part, &body->transform());
  root->AddComponent<engine::Animator>(
      w.world.GetService<engine::AnimatorControllerLibrary>().Load("Animation/Character"));
  return root;
}

}  // namespace

// Every name the registry can yield, every variant included, is a parameter of the game's
// character controller; over many characters every variant turns up and nothing else does.
// One character keeps its variants for life.
TEST(CharAnimatorRegistry, EveryVariantNameIsInTheCharacterController) {
  CharacterWorld w;
  std::set<std::string> seen;
  engine::Animator* controller = nullptr;
  for (int i = 0; i < 200; ++i) {
    GameObject* figure = MakeFigure(w, "Figure");
    auto* animator = figure->AddComponent<CharAnimator>();
    controller = animator->animator.Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(animator->animations.size(), 15u);
    for (const auto& [type, model] : animator->animations) {
      EXPECT_FALSE(model.isState());
      EXPECT_FALSE(model.shouldResetWhenTriggeredAgain);
      EXPECT_EQ(model.isNoninterruptable, type == AnimationType::CashierWave);
      EXPECT_TRUE(controller->HasParameter(model.animName())) << model.animName();
      seen.insert(model.animName());
    }
    const std::string death = animator->animations.at(AnimationType::Death).animName();
    w.Frame();
    EXPECT_EQ(animator->animations.at(AnimationType::Death).animName(), death);
    w.world.Destroy(figure);
  }
  std::set<std::string> expected = {"DisplayAnimation", "IdleEmptyHand", "IdleCarrying", "RunRunner",
                                    "RunIdleEmptyHand", "RunIdleCarrying", "CustomerWalkCarrying", "CashierWave"};
  for (int i = 1; i <= 4; ++i) expected.insert({"Death" + std::to_string(i), "Dance" + std::to_string(i)});
  for (int i = 1; i <= 5; ++i) expected.insert("CustomerIdle" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) expected.insert({"CustomerWalkM" + std::to_string(i), "CustomerWalkF" + std::to_string(i)});
  EXPECT_EQ(seen, expected);
}

// A request for what already plays fires nothing; a change resets the old trigger and sets
// the new one; an unregistered type changes nothing; a randomized request starts the state
// itself part way through.
TEST(CharAnimatorRequests, EachChangeFiresOnce) {
  CharacterWorld w;
  GameObject* figure = MakeFigure(w, "Figure");
  auto* animator = figure->AddComponent<CharAnimator>();
  engine::Animator& controller = *animator->animator;

  animator->SetAnimation(AnimationType::RunIdleEmptyHand, -1, true, true, false);
  EXPECT_TRUE(controller.GetTrigger("RunIdleEmptyHand"));
  w.Frame();
  EXPECT_EQ(controller.CurrentStateName(), "RunIdleEmptyHand");
  EXPECT_FALSE(controller.GetTrigger("RunIdleEmptyHand"));
  for (int i = 0; i < 10; ++i) animator->SetAnimation(AnimationType::RunIdleEmptyHand, -1, true, true, false);
  EXPECT_FALSE(controller.GetTrigger("RunIdleEmptyHand"));

  controller.SetTrigger("RunIdleEmptyHand");  // still pending when the change comes
  animator->SetAnimation(AnimationType::RunIdleCarrying, -1, true, false, false);
  EXPECT_FALSE(controller.GetTrigger("RunIdleEmptyHand"));
  EXPECT_TRUE(controller.GetTrigger("RunIdleCarrying"));
  w.Frame();
  EXPECT_EQ(controller.CurrentStateName(), "RunIdleCarrying");

  animator->animations.erase(AnimationType::Dance);
  animator->SetAnimation(AnimationType::Dance, -1, true, true, false);
  EXPECT_EQ(animator->currentAnimationType, AnimationType::RunIdleCarrying);

  animator->SetAnimation(AnimationType::CustomerIdle, -1, true, false, true);
  const std::string idle = animator->animations.at(AnimationType::CustomerIdle).animName();
  EXPECT_EQ(controller.CurrentStateName(), idle);
  EXPECT_FALSE(controller.GetTrigger(idle));
}

// The wave holds while the player stands still; the first touch that moves the player runs.
TEST(CharAnimatorRequests, TheWaveHoldsUntilThePlayerMoves) {
  CharacterWorld w;
  w.animator->SetAnimation(AnimationType::CashierWave, -1, true, false, false);
  w.Run(0.5f);
  EXPECT_EQ(w.animator->currentAnimationType, AnimationType::CashierWave);
  w.input().PointerPress({540, 585});
  w.Frame();
  w.input().PointerMove({640, 585});
  w.Run(0.1f);
  EXPECT_EQ(w.animator->currentAnimationType, AnimationType::RunIdleEmptyHand);
}

// The player's steps are heard, left and right; every character leaves a footprint at the foot
// that fades to nearly clear over 2.9 s and is gone after 3 s. Others' steps are silent.
TEST(AnimationEventControllerSteps, FootstepsSoundForThePlayerAndLeaveFadingPrints) {
  CharacterWorld w;
  w.gameplay->templates["fPrefab"] = w.world.GetService<engine::Resources>().LoadTemplate("Prefabs/Player/fPrefab");
  struct Case {
    bool isPlayer;
    int foot;
    const char* sound;
  };
  for (Case c : {Case{true, 1, "LeftF"}, Case{true, 2, "RightF"}, Case{false, 1, nullptr}}) {
    SCOPED_TRACE(testing::Message() << c.isPlayer << " " << c.foot);
    GameObject* figure = MakeFigure(w, "Walker");
    figure->transform().SetPosition({3, 0, 2});
    GameObject* left = w.world.CreateObject("FootL", &figure->transform());
    left->transform().SetLocalPosition({-0.1f, 0.02f, 0});
    GameObject* right = w.world.CreateObject("FootR", &figure->transform());
    right->transform().SetLocalPosition({0.1f, 0.02f, 0});
    auto* steps = figure->AddComponent<AnimationEventController>();
    steps->leftF = left;
    steps->rightF = right;
    steps->isPlayer = c.isPlayer;
    w.Frame();
    const size_t before = w.world.ObjectCount();
    for (const char* s : {"LeftF", "RightF"}) w.SourceOf(s)->Stop();

    steps->FeetTouch(c.foot);
    ASSERT_EQ(w.world.ObjectCount(), before + 2);  // the print and its mesh
    GameObject* print = w.world.AllObjects()[w.world.AllObjects().size() - 2];
    ASSERT_EQ(print->name(), "fPrefab");
    EXPECT_EQ(print->transform().position(), (c.foot == 1 ? left : right)->transform().position());
    for (const char* s : {"LeftF", "RightF"})
      EXPECT_EQ(w.SourceOf(s)->isPlaying(), c.sound && std::string(s) == c.sound) << s;

    Ref<GameObject> printRef = print;
    auto* renderer = print->GetComponentInChildren<engine::MeshRenderer>();
    w.Run(2.95f);
    ASSERT_TRUE(printRef);
    EXPECT_NEAR(renderer->material()->color().a, 0.05f, 1e-4f);
    EXPECT_NEAR(renderer->material()->color().r, 0.0f, 1e-4f);
    w.Run(0.1f);
    EXPECT_FALSE(printRef);
    w.world.Destroy(figure);
    w.Frame();
  }
}

// Walk clips send the footstep events themselves: a walking figure leaves prints.
TEST(AnimationEventControllerSteps, AWalkClipLeavesPrints) {
  CharacterWorld w;
  w.gameplay->templates["fPrefab"] = w.world.GetService<engine::Resources>().LoadTemplate("Prefabs/Player/fPrefab");
  GameObject* figure = MakeFigure(w, "Walker");
  auto* steps = figure->AddComponent<AnimationEventController>();
  steps->leftF = w.world.CreateObject("FootL", &figure->transform());
  steps->rightF = w.world.CreateObject("FootR", &figure->transform());
  auto* animator = figure->AddComponent<CharAnimator>();
  animator->SetAnimation(AnimationType::CustomerWalkM, -1, true, false, false);
  w.Run(2.0f);
  int prints = 0;
  for (GameObject* o : w.world.AllObjects()) prints += o->name() == "fPrefab";
  EXPECT_GE(prints, 2);
}
