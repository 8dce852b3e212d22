#include <gtest/gtest.h>

#include <vector>

#include "frontend/render/SceneCollector.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

struct Piece {
  const char* name;
  Vector3 position, scale, eulerAngles;
  float alpha;
};

// Red channel of each instance names the piece it came from (its index in the table / 16).
std::vector<int> Names(const std::vector<frontend::MeshInstance>& instances) {
  std::vector<int> out;
  for (const auto& i : instances) out.push_back(static_cast<int>(i.color[0] * 16.0f + 0.5f));
  return out;
}

// A store floor is several layers deep; whatever stands on it goes first and the layers after,
// top down, so each floor pixel is shaded once. Flatness is judged on the world box: a plank
// turned onto its face is flat, a tile stood on its edge is not.
TEST(SceneCollectorOrder, FlatSolidsComeAfterStandingOnesHighestFirst) {
  const std::vector<Piece> pieces = {
      {"ground", {0, -0.4f, 0}, {80, 0.2f, 80}, {}, 1},             // 0: top -0.3
      {"floor", {0, -0.25f, 0}, {12, 0.3f, 20}, {}, 1},             // 1: top -0.1
      {"crate", {0, 0.5f, 0}, {1, 1, 1}, {}, 1},                    // 2: stands
      {"tile", {1, -0.095f, 1}, {2, 0.01f, 2}, {}, 1},              // 3: top -0.09
      {"plank", {0, 1.0f, 2}, {1, 2, 0.1f}, {90, 0, 0}, 1},         // 4: lies on its face, top 1.05
      {"sign", {2, 1, 0}, {2, 0.1f, 2}, {0, 0, 90}, 1},             // 5: a tile on its edge stands
      {"glass", {0, 0.2f, -2}, {3, 0.05f, 3}, {}, 0.5f},            // 6: see-through stays apart
      {"second tile", {-1, -0.095f, 1}, {2, 0.01f, 2}, {}, 1},      // 7: same top as the tile
  };
  engine::World world;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    auto* o = world.CreateObject(p.name);
    o->transform().SetPosition(p.position);
    o->transform().SetRotation(engine::Quaternion::Euler(p.eulerAngles.x, p.eulerAngles.y, p.eulerAngles.z));
    o->transform().SetLocalScale(p.scale);
    o->AddComponent<engine::MeshRenderer>(PrimitiveType::Box, Color(static_cast<float>(i) / 16.0f, 0, 0, p.alpha));
  }

  frontend::SceneCollector collector;
  frontend::FrameData frame;
  collector.Collect(world, 400, 800, frame);
  const frontend::MeshBatch& box = frame.primitives[static_cast<size_t>(PrimitiveType::Box)];
  EXPECT_EQ(Names(box.opaque), (std::vector<int>{2, 5}));
  EXPECT_EQ(Names(box.flat), (std::vector<int>{4, 3, 7, 1, 0}));
  EXPECT_EQ(Names(box.transparent), (std::vector<int>{6}));
  EXPECT_EQ(frame.MeshInstanceCount(), pieces.size());

  // The next frame starts from nothing: no flat piece is carried over or drawn twice.
  collector.Collect(world, 400, 800, frame);
  EXPECT_EQ(box.flat.size(), 5u);
  EXPECT_EQ(box.flatTops.size(), 5u);
}

}  // namespace
