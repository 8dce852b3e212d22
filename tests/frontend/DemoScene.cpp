/*
 * Builds a small 3D scene with a canvas on top, entirely from code. BuildDemoScene sets up the
 * camera, floor and props through small helpers, most of which end in Shape, and finishes with the
 * canvas. The helpers only add objects to the world they are given, which owns them afterwards.
 * Variant 1 moves the camera, recolours the floor, shortens the level bar and leaves out the play
 * button; the progress ring and the confetti appear only in variant 0.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace frontend::test {

using engine::Color;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// The position and scale are local, so with a parent they are relative to it. The object is named
// after its primitive type, which means names repeat and cannot identify one shape.
engine::MeshRenderer* Shape(engine::World& world, PrimitiveType type, Vector3 position, Vector3 scale, Color color,
                            bool shadow, engine::Transform* parent = nullptr) {
  engine::GameObject* o = world.CreateObject(std::string(engine::PrimitiveTypeName(type)), parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<engine::MeshRenderer>(type, color);
  r->SetCastShadows(shadow);
  return r;
}

// The parts hang under one root and are placed relative to the figure's feet, so moving the root
// moves them all. The hair is a wider, flatter sphere set slightly above the head's centre, and it
// casts no shadow of its own.
void Figure(engine::World& world, Vector3 at, Color shirt, Color skin, Color hair) {
  engine::GameObject* root = world.CreateObject("Figure");
  root->transform().SetPosition(at);
  engine::Transform* t = &root->transform();
  Shape(world, PrimitiveType::Capsule, {0, 0.55f, 0}, {0.55f, 0.45f, 0.45f}, shirt, true, t);
  Shape(world, PrimitiveType::Sphere, {0, 1.25f, 0}, {0.42f, 0.42f, 0.42f}, skin, true, t);
  Shape(world, PrimitiveType::Sphere, {0, 1.36f, 0.03f}, {0.45f, 0.3f, 0.45f}, hair, false, t);
}

// The point given is on the floor. A body 0.7 high is centred at 0.35 to stand on it, and the lid,
// centred at 0.71 and 0.04 thick, starts at 0.69, just inside the body, so no gap shows.
void Crate(engine::World& world, Vector3 at, Color color) {
  Shape(world, PrimitiveType::Box, at + Vector3{0, 0.35f, 0}, {0.9f, 0.7f, 0.9f}, color, true);
  Shape(world, PrimitiveType::Box, at + Vector3{0, 0.71f, 0}, {0.8f, 0.04f, 0.8f}, color * 0.85f, false);
}

void Shelf(engine::World& world, Vector3 at, Color product) {
  Color wood = Color::FromBytes(235, 238, 242);
  Shape(world, PrimitiveType::Box, at + Vector3{0, 0.6f, 0.35f}, {2.4f, 1.2f, 0.1f}, wood * 0.9f, false);
  for (float y : {0.05f, 0.55f, 1.05f}) Shape(world, PrimitiveType::Box, at + Vector3{0, y, 0}, {2.4f, 0.08f, 0.7f}, wood, false);
  // Four columns run from -0.85 to -0.85 + 3 * 0.57 = 0.86, nearly centred on the 2.4 wide boards.
  // The two rows at 0.25 and 0.75 stand between the boards at 0.05, 0.55 and 1.05.
  for (int i = 0; i < 4; ++i)
    for (float y : {0.25f, 0.75f})
      Shape(world, PrimitiveType::Cylinder, at + Vector3{-0.85f + 0.57f * static_cast<float>(i), y, -0.05f},
            {0.3f, 0.16f, 0.3f}, product, true);
}

// A white ring with soft edges, as the progress ring's art.
engine::SpriteRef RingSprite() {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = "Demo/Ring";
  sprite->width = sprite->height = 64;
  sprite->rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The centre is 31.5 because the pixels run from 0 to 63, so the ring is symmetric.
      float r = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
      // Opacity rises from 0 to 1 between radius 20 and 21, stays full up to 30 and falls back to
      // 0 at 31. At radius 20.5 it is 0.5, stored as 127.
      float a = std::clamp(std::min(r - 20.0f, 31.0f - r), 0.0f, 1.0f);
      uint8_t* px = &sprite->rgba[static_cast<size_t>(y * 64 + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(a * 255);
    }
  return sprite;
}

// The art is white, so the renderer's colour alone decides the tint. As a billboard, the ring
// turns to face the camera.
void ProgressRing(engine::World& world, Vector3 at) {
  engine::GameObject* o = world.CreateObject("ProgressRing");
  o->transform().SetPosition(at);
  auto* ring = o->AddComponent<engine::SpriteRenderer>(RingSprite());
  ring->SetBillboard(true);
  ring->SetColor(Color::FromBytes(120, 230, 120));
  ring->material()->SetFloat("_Arc2", 110);
}

void Confetti(engine::World& world, Vector3 at) {
  engine::GameObject* o = world.CreateObject("Confetti");
  o->transform().SetPosition(at);
  auto* confetti = o->AddComponent<engine::ParticleSystem>();
  confetti->loop = false;
  // With no steady rate and no looping, the 60 particles emitted below are the only ones.
  confetti->rateOverTime = 0;
  confetti->startSpeed = {3, 6};
  confetti->startSize = {0.12f, 0.22f};
  confetti->startRotation = {0, 360};
  confetti->gravityModifier = 0.3f;
  confetti->angle = 35;
  confetti->startColorChoices = {Color::FromBytes(255, 90, 90), Color::FromBytes(255, 210, 60),
                                 Color::FromBytes(90, 200, 255), Color::FromBytes(150, 230, 110)};
  confetti->Emit(60);
  // Moves the burst on by 0.35 seconds, so the particles have already spread when the scene is
  // first drawn.
  confetti->Simulate(0.35f);
}

// Both anchors are the same point, so the size delta is the element's actual size and the position
// is an offset from that point of the parent. An anchor of {0.5, 1} with {0, -90} is 90 units
// below the middle of the top edge.
engine::GameObject* UiElement(engine::World& world, const char* name, engine::Transform& parent, Vector2 anchor,
                              Vector2 position, Vector2 size) {
  engine::GameObject* o = world.CreateObject(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return o;
}

engine::TextLabel* Label(engine::GameObject* o, const char* text, float size, Color color) {
  auto* label = o->AddComponent<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAlignment::Center);
  label->SetFontStyle(engine::FontStyle::Bold);
  return label;
}

engine::Image* Panel(engine::GameObject* o, Color color, float cornerRadius) {
  auto* image = o->AddComponent<engine::Image>();
  image->SetColor(color);
  // Each panel gets a material of its own, because the corner radius is stored on the material and
  // would otherwise be shared. A radius of half the height rounds the ends fully: 42 for the 84
  // high counter, and 28 makes the 56 by 56 coin a circle.
  image->material = std::make_shared<engine::Material>("RoundedPanel");
  image->material->SetFloat("_CornerRadius", cornerRadius);
  return image;
}

void Canvas(engine::World& world, int variant) {
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Transform& root = canvas->transform();

  engine::GameObject* counter = UiElement(world, "Coins", root, {0.5f, 1}, {0, -90}, {260, 84});
  Panel(counter, Color(0, 0, 0, 0.35f), 42);
  engine::GameObject* coin = UiElement(world, "Coin", counter->transform(), {0, 0.5f}, {44, 0}, {56, 56});
  Panel(coin, Color::FromBytes(255, 200, 40), 28);
  Label(UiElement(world, "Amount", counter->transform(), {0.5f, 0.5f}, {30, 0}, {180, 70}), "1 250", 46,
        Color::White());

  // The level bar: a horizontal fill over a rounded track, and a radial timer beside it.
  engine::GameObject* track = UiElement(world, "LevelTrack", root, {0.5f, 1}, {-30, -180}, {420, 28});
  Panel(track, Color(1, 1, 1, 0.55f), 14);
  // At 408 by 16 inside a track of 420 by 28, the bar leaves a margin of 6 on every side.
  engine::GameObject* fill = UiElement(world, "LevelFill", track->transform(), {0.5f, 0.5f}, {0, 0}, {408, 16});
  auto* bar = fill->AddComponent<engine::Image>();
  bar->SetColor(Color::FromBytes(255, 170, 40));
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  // The share of the 408 units shown: 0.2 gives about 82 and 0.65 about 265.
  bar->SetFillAmount(variant == 1 ? 0.2f : 0.65f);
  engine::GameObject* timer = UiElement(world, "Timer", root, {0.5f, 1}, {230, -180}, {64, 64});
  auto* pie = timer->AddComponent<engine::Image>();
  pie->sprite = RingSprite();
  pie->SetColor(Color::FromBytes(255, 255, 255));
  pie->type = engine::ImageType::Filled;
  pie->fillMethod = engine::FillMethod::Radial360;
  // For a full radial fill, origin 2 starts at the top.
  pie->fillOrigin = 2;
  pie->SetFillAmount(0.7f);

  // Whatever is added below this line is missing from variant 1.
  if (variant == 1) return;
  engine::GameObject* button = UiElement(world, "PlayButton", root, {0.5f, 0}, {0, 220}, {420, 130});
  Panel(button, Color::FromBytes(76, 200, 90), 36);
  button->AddComponent<engine::Button>();
  // The colour tags in the text override the label's white, and the size tag makes the second word
  // smaller than the 64 of the first.
  Label(UiElement(world, "Text", button->transform(), {0.5f, 0.5f}, {0, 4}, {400, 120}),
        "<color=#FFFFFF>PLAY</color> <size=40><color=#FFF4A0>now</color></size>", 64, Color::White());
}

}  // namespace

// Values other than 0 and 1 also work: they get the camera, floor and canvas of variant 0, but no
// ring or confetti.
void BuildDemoScene(engine::World& world, int variant) {
  engine::GameObject* camera = world.CreateObject("Main Camera");
  // The tag marks this camera as the main one, so it can be found without a pointer to it.
  camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  camera->AddComponent<engine::Camera>()->fieldOfView = 60;
  camera->transform().SetPosition(variant == 1 ? Vector3{5, 15, -10} : Vector3{0, 14, -12});
  camera->transform().SetRotation(Quaternion::Euler(variant == 1 ? 50 : 45, variant == 1 ? -20 : 0, 0));

  Color tile = variant == 1 ? Color::FromBytes(190, 220, 235) : Color::FromBytes(244, 236, 222);
  // Centred at -0.1 with a height of 0.2, the floor has its top at 0, the level at which the props
  // are placed.
  Shape(world, PrimitiveType::Box, {0, -0.1f, 0}, {12, 0.2f, 22}, tile, false);
  Shape(world, PrimitiveType::Box, {0, 0.5f, 11}, {12, 1.0f, 0.3f}, Color::FromBytes(250, 196, 120), false);
  Shape(world, PrimitiveType::HexPrism, {3.5f, 0.01f, -1.5f}, {1.6f, 0.02f, 1.6f}, Color::FromBytes(90, 190, 250), false);

  Crate(world, {-3.5f, 0, -1}, Color::FromBytes(230, 150, 80));
  Crate(world, {-3.5f, 0, 0.2f}, Color::FromBytes(230, 150, 80));
  Shelf(world, {-1.5f, 0, 5}, Color::FromBytes(230, 70, 70));
  Shelf(world, {2.0f, 0, 5}, Color::FromBytes(250, 210, 60));
  Figure(world, {0, 0, 0}, Color::FromBytes(70, 130, 240), Color::FromBytes(250, 205, 170), Color::FromBytes(80, 50, 30));
  Figure(world, {1.8f, 0, 2.2f}, Color::FromBytes(240, 90, 140), Color::FromBytes(200, 150, 110),
         Color::FromBytes(30, 30, 40));

  if (variant == 0) {
    // Hangs above the pair of crates, halfway between their z positions of -1 and 0.2.
    ProgressRing(world, {-3.5f, 1.9f, -0.4f});
    // Shares its x and z with the second figure, so the burst comes from that figure.
    Confetti(world, {1.8f, 1.2f, 2.2f});
  }

  engine::GameObject* sign = world.CreateObject("PriceSign");
  sign->transform().SetPosition({-1.5f, 2.1f, 5});
  sign->transform().SetRotation(Quaternion::Euler(30, 0, 0));
  auto* text = sign->AddComponent<engine::TextLabel>();
  text->SetText("<color=#2E7D32>$</color>12");
  // World units, since this label stands in the scene above the first shelf and not on the canvas,
  // where sizes are in canvas units.
  text->SetFontSize(0.8f);
  text->SetAlignment(engine::TextAlignment::Center);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetColor(Color::FromBytes(40, 40, 50));

  Canvas(world, variant);
}

}  // namespace frontend::test
