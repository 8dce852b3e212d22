/*
 * Fills a world with a fixed scene, so the frontend benchmarks measure the same drawing load on
 * each run. BuildStore creates the camera, passes the solid shapes through AddShape, which reports
 * each as one mesh so that the sum stays right, and then lays the HUD on a canvas. Positions and
 * colours come from loop indices alone, with nothing random. It adds to the world without clearing
 * it, so each call needs a fresh one. The video driver choice is separate and has to come before
 * SDL starts its video, since SDL reads the variable then.
 */
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace frontend::bench {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// Without a display the benchmarks render through SDL's offscreen driver on EGL.
inline void UseOffscreenVideoWithoutDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as no display. The final 0 keeps a driver already set in the
  // environment, so a run can still pick its own.
  if ((!display || !*display) && (!wayland || !*wayland)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

inline int AddShape(engine::World& world, PrimitiveType type, Vector3 position, Vector3 scale, Color color,
                    bool shadow) {
  // The world owns the object. The constant 1 returned below lets callers add the call straight
  // into their mesh count.
  engine::GameObject* o = world.CreateObject("Shape");
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  o->AddComponent<engine::MeshRenderer>(type, color)->SetCastShadows(shadow);
  return 1;
}

// A full store at the size the game reaches late: about 1500 mesh renderers (floor tiles,
// walls, shelves full of products, crates, people, coins), price labels and a HUD. Returns the
// number of mesh renderers.
inline int BuildStore(engine::World& world) {
  int meshes = 0;
  engine::GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({0, 16, -14});
  camera->transform().SetRotation(engine::Quaternion::Euler(48, 0, 0));

  // 16 by 24 makes 384 tiles. Centres lie 2 apart and the scale is 1.98, which leaves a thin seam;
  // the parity of x + z alternates the two colours.
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 24; ++z)
      meshes += AddShape(world, PrimitiveType::Box, {-15.0f + 2.0f * static_cast<float>(x), -0.1f, -10.0f + 2.0f * static_cast<float>(z)},
                         {1.98f, 0.2f, 1.98f}, (x + z) % 2 ? Color(0.95f, 0.92f, 0.86f) : Color(0.9f, 0.86f, 0.8f), false);
  for (int i = 0; i < 16; ++i) {
    meshes += AddShape(world, PrimitiveType::Box, {-15.0f + 2.0f * static_cast<float>(i), 1.0f, 37}, {2, 2, 0.3f}, Color(0.98f, 0.77f, 0.47f), false);
    meshes += AddShape(world, PrimitiveType::Box, {-16.2f, 1.0f, -10.0f + 3.0f * static_cast<float>(i)}, {0.3f, 2, 3}, Color(0.98f, 0.77f, 0.47f), false);
  }
  const Color products[6] = {{0.9f, 0.3f, 0.3f}, {0.98f, 0.8f, 0.25f}, {0.95f, 0.95f, 0.9f},
                             {0.7f, 0.45f, 0.25f}, {0.3f, 0.6f, 0.95f}, {0.5f, 0.8f, 0.4f}};
  const PrimitiveType shapes[6] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Box, PrimitiveType::Sphere};
  // 24 shelves in 4 rows of 6: s = 23 gives column 5 and row 3, so x = 8 and z = 20. Each adds 3
  // boards, a back and 16 products, 20 meshes in all.
  for (int s = 0; s < 24; ++s) {
    Vector3 at{-12.0f + 4.0f * static_cast<float>(s % 6), 0, 2.0f + 6.0f * static_cast<float>(s / 6)};
    for (float y : {0.05f, 0.6f, 1.15f}) meshes += AddShape(world, PrimitiveType::Box, at + Vector3{0, y, 0}, {3, 0.08f, 0.8f}, Color(0.92f, 0.93f, 0.95f), false);
    meshes += AddShape(world, PrimitiveType::Box, at + Vector3{0, 0.7f, 0.4f}, {3, 1.4f, 0.08f}, Color(0.85f, 0.86f, 0.9f), false);
    // Two layers of eight: p = 0 to 7 go above the lowest board, 8 to 15 above the middle one, and
    // the top board stays empty. Shape and colour follow the shelf's column.
    for (int p = 0; p < 16; ++p)
      meshes += AddShape(world, shapes[s % 6], at + Vector3{-1.3f + 0.35f * static_cast<float>(p % 8), p < 8 ? 0.28f : 0.83f, 0},
                         {0.28f, 0.16f, 0.28f}, products[s % 6], true);
    // Text only, so it isn't added to the mesh count. Prices run from $5 to $28.
    engine::GameObject* price = world.CreateObject("Price");
    price->transform().SetPosition(at + Vector3{0, 1.8f, 0});
    price->transform().SetRotation(engine::Quaternion::Euler(40, 0, 0));
    auto* label = price->AddComponent<engine::TextLabel>();
    label->SetText("<color=#2E7D32>$</color>" + std::to_string(5 + s));
    label->SetFontSize(0.6f);
    label->SetAlignment(engine::TextAlignment::Center);
  }
  for (int c = 0; c < 12; ++c)
    for (int k = 0; k < 4; ++k)
      meshes += AddShape(world, PrimitiveType::Box, {-14.0f + 2.4f * static_cast<float>(c), 0.3f + 0.62f * static_cast<float>(k), -6}, {1, 0.6f, 1}, Color(0.9f, 0.6f, 0.3f), true);
  // Six meshes a person: body, head, hair and three carried boxes. The hair casts no shadow; the
  // other five do.
  for (int p = 0; p < 30; ++p) {
    Vector3 at{-12.0f + 0.9f * static_cast<float>(p), 0, -3.0f + static_cast<float>(p % 5)};
    meshes += AddShape(world, PrimitiveType::Capsule, at + Vector3{0, 0.55f, 0}, {0.55f, 0.45f, 0.45f}, Color(0.3f, 0.5f, 0.9f), true);
    meshes += AddShape(world, PrimitiveType::Sphere, at + Vector3{0, 1.25f, 0}, {0.42f, 0.42f, 0.42f}, Color(0.98f, 0.8f, 0.67f), true);
    meshes += AddShape(world, PrimitiveType::Sphere, at + Vector3{0, 1.36f, 0.03f}, {0.45f, 0.3f, 0.45f}, Color(0.3f, 0.2f, 0.1f), false);
    for (int box = 0; box < 3; ++box)
      meshes += AddShape(world, PrimitiveType::Box, at + Vector3{0, 0.9f + 0.25f * static_cast<float>(box), -0.4f}, {0.4f, 0.22f, 0.3f}, products[p % 6], true);
  }
  // Coins fill whatever is left up to 1500. The parts above make 384 + 32 + 480 + 48 + 180 = 1124,
  // so 376 coins follow, in 12 rows of 30 and one of 16. Adding shapes earlier lowers the number
  // of coins, not the total, until 1500 is passed.
  for (int i = 0; meshes < 1500; ++i)
    meshes += AddShape(world, PrimitiveType::Cylinder, {-6.0f + 0.4f * static_cast<float>(i % 30), 0.06f, -8.0f + 0.4f * static_cast<float>(i / 30)},
                       {0.3f, 0.03f, 0.3f}, Color(1.0f, 0.8f, 0.2f), true);

  // The HUD: a coin counter, a level bar and a row of buttons.
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* o = world.CreateObject("Panel", &canvas->transform());
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Both anchors sit at the top centre of the parent, so the negative y offsets below count
    // downwards: -80 for the first six panels, -170 for the rest.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta({150, 70});
    rect->SetAnchoredPosition({-270.0f + 108.0f * static_cast<float>(i % 6), -80.0f - 90.0f * static_cast<float>(i / 6)});
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(Color(0, 0, 0, 0.35f));
    // Each panel gets a material of its own, so the twelve don't share one instance.
    image->material = std::make_shared<engine::Material>();
    image->material->SetFloat("_CornerRadius", 30);
    engine::GameObject* t = world.CreateObject("Text", &o->transform());
    t->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 70});
    auto* label = t->AddComponent<engine::TextLabel>();
    label->SetText(std::to_string(100 * i + 25));
    label->SetAlignment(engine::TextAlignment::Center);
  }
  return meshes;
}

}  // namespace frontend::bench
