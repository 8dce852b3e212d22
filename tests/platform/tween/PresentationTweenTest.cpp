/*
 * Runs tweens against real components (images, labels, sliders, sprites, mesh outlines and
 * materials) and reads the result back from the component. Each test sets a starting state,
 * creates tweens through the fixture's tw, advances time with Run or Frames, then compares.
 * Besides end values, the tests pin down which object a tween is registered under, because
 * killing, completing and cleaning up on destruction all depend on that.
 */
#include "TweenFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace engine;
using namespace engine::testing;

using PresentationTweens = TweenTest;

TEST_F(PresentationTweens, ImageFadeTintAndFill) {
  auto* image = object->AddComponent<Image>();
  image->SetColor(Color::White().WithAlpha(0.5f));
  tw.Fade(*image, 1.0f, 0.25f).From(0.0f).SetEase(Ease::InOutSine);
  // From takes effect at once: the alpha is already 0 before a frame has run, so the image can't
  // flash at its old 0.5.
  EXPECT_EQ(image->alpha(), 0.0f);
  Run(0.25f);
  // The comparison is exact and covers the whole colour, so the fade has to land on precisely 1
  // and leave red, green and blue alone.
  EXPECT_EQ(image->color(), Color::White());

  const Color cached{0.2f, 0.4f, 0.6f, 1.0f};
  image->SetColor(cached);
  tw.Tint(*image, cached, 0.5f).From(Color::Red());
  EXPECT_EQ(image->color(), Color::Red());
  Run(0.5f);
  EXPECT_EQ(image->color(), cached);

  std::vector<int> percents;
  image->SetFillAmount(0.2f);
  // The callback has to run after the new amount is written, or the last entry would lag behind
  // 80. Sixty percent steps spread over 150 frames give repeated entries, which is_sorted accepts.
  tw.FillAmount(*image, 0.8f, 2.5f).OnUpdate([&] { percents.push_back(Mathf::RoundToInt(image->fillAmount() * 100)); });
  Run(2.5f);
  EXPECT_EQ(percents.back(), 80);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
}

TEST_F(PresentationTweens, LabelCounterCompletesToItsEndAndTypingIsKilledWithTheLabel) {
  auto* label = object->AddComponent<TextLabel>();
  label->SetText("10");
  tw.Counter(*label, 10, 1500, 0.625f, true).SetDelay(0.625f);
  // The delay ends at 0.625, so the counter is just 0.075 s into its count when it is completed.
  Run(0.7f);
  EXPECT_EQ(tw.CompleteTarget(*label), 1);
  EXPECT_EQ(label->text(), "1,500");

  tw.Type(*label, "WELCOME", 1.5f).SetDelay(1.0f);
  // Six passes of 0.15 s end at 0.9 s, and an even number of yoyo passes brings the alpha back to
  // 1. By 1.5 s the typing alone is left, which is why KillTarget returns 1.
  tw.Fade(*label, 0.0f, 0.15f).SetLoops(6, LoopType::Yoyo);
  Run(1.5f);
  EXPECT_EQ(tw.KillTarget(*label), 1);
  const std::string shown = label->text();
  // The typing had 1 s left when it was killed, so 2 s would reveal a tween that was still
  // writing.
  Run(2.0f);
  EXPECT_EQ(label->text(), shown);
  EXPECT_EQ(label->alpha(), 1.0f);
}

TEST_F(PresentationTweens, SpriteFadesSliderAndAnchoredPositionMove) {
  auto* sprite = object->AddComponent<SpriteRenderer>();
  tw.Fade(*sprite, 0.45f, 1.0f).From(0.0f);
  GameObject* bar = world.CreateObject("bar");
  auto* slider = bar->AddComponent<Slider>();
  slider->SetMaxValue(10);
  tw.Value(*slider, 7.5f, 1.0f);
  auto* rect = world.CreateObject("text")->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({50, 0});
  // The end value is an offset here: {50, 0} + {0, 50} = {50, 50}. Without SetRelative the end
  // would be {0, 50}.
  tw.AnchorPos(*rect, {0, 50}, 1.0f).SetRelative();
  Run(1.0f);
  EXPECT_NEAR(sprite->alpha(), 0.45f, 1e-6f);
  EXPECT_EQ(slider->value(), 7.5f);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{50, 50}));
}

TEST_F(PresentationTweens, MaterialFloatRepeatsAndStopsByMaterialOrWithItsRenderer) {
  auto* ring = object->AddComponent<SpriteRenderer>();
  const MaterialRef& fill = ring->material();
  fill->SetFloat("_Arc2", 360.0f);
  int passes = 0;
  tw.MaterialFloat(*ring, "_Arc2", 0.0f, 1.0f).From(360.0f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] {
    ++passes;
  });
  Run(0.5f);
  EXPECT_NEAR(fill->GetFloat("_Arc2"), 180.0f, 1e-3f);
  // Time is now 1.5 s, the middle of the second of three passes, so one step has completed and the
  // tween is still alive to be killed.
  Run(1.0f);
  EXPECT_EQ(passes, 1);
  // The tween was created through the renderer but is found under its material's key.
  EXPECT_EQ(tw.KillTarget(TweenTarget::Key(fill.get())), 1);

  // At 2.9 s this tween outlasts the two below, so one is still active on the material when the
  // renderer is destroyed.
  tw.MaterialColor(*ring, Color::Black(), 2.9f);
  tw.MaterialColor(*ring, "_Outline", Color::Red(), 1.0f);
  tw.MaterialFade(*ring, 0.05f, 1.0f);
  Run(1.0f);
  EXPECT_EQ(fill->GetColor("_Outline"), Color::Red());
  EXPECT_NEAR(fill->color().a, 0.05f, 1e-6f);
  EXPECT_TRUE(tw.IsTweening(TweenTarget::Key(fill.get())));
  world.Destroy(object);
  Frames(1);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(PresentationTweens, OutlineColourChangesThisRenderersOutlineOnlyAndStopsWithIt) {
  auto shared = std::make_shared<Material>("Outline");
  shared->SetColor(Color::Black());
  auto* crate = object->AddComponent<MeshRenderer>(PrimitiveType::Box);
  GameObject* other = world.CreateObject("Other");
  auto* neighbour = other->AddComponent<MeshRenderer>(PrimitiveType::Box);
  crate->SetSharedOutlineMaterial(shared);
  neighbour->SetSharedOutlineMaterial(shared);
  tw.OutlineColor(*crate, Color::Red(), 1.0f).SetEase(Ease::Linear);
  Run(1.0f);
  // Red here and black on the shared material shows that the crate now has an outline material of
  // its own, while the neighbour still holds the very same shared pointer.
  EXPECT_EQ(crate->sharedOutlineMaterial()->color(), Color::Red());
  EXPECT_EQ(shared->color(), Color::Black());
  EXPECT_EQ(neighbour->sharedOutlineMaterial(), shared);
  // The base material is untouched by the outline's tween.
  EXPECT_EQ(crate->DrawColor(), Color::White());

  // Left unfinished on purpose, so that destroying the object has a running tween to remove.
  tw.OutlineColor(*crate, Color::Green(), 1.0f);
  world.Destroy(object);
  Frames(1);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}
