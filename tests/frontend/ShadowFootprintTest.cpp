#include <gtest/gtest.h>

#include <vector>

#include "frontend/render/ShadowFootprint.h"
#include "frontend/render/ViewMath.h"

namespace {

using frontend::BlobShadow;
using frontend::ShadowFootprint;

constexpr int WIDTH = 405, HEIGHT = 878;

// Above and behind the origin, looking down at it.
engine::Matrix4x4 ViewProjection() {
  engine::Matrix4x4 view = frontend::ViewMath::View({0, 12, -12}, engine::Quaternion::Euler(45, 0, 0));
  return frontend::ViewMath::Perspective(60, static_cast<float>(WIDTH) / HEIGHT, 0.3f, 200) * view;
}

BlobShadow Blob(float x, float z, float radius = 0.5f) { return {x, 0.0f, z, radius, 0.5f, 1.0f}; }

// Each pixel may be blended once: rectangles that overlapped would darken it twice.
void ExpectDisjoint(const std::vector<ShadowFootprint::Rect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const auto &a = rects[i], &b = rects[j];
      EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) << i << " and " << j << " overlap";
    }
}

bool Covers(const std::vector<ShadowFootprint::Rect>& rects, float x, float y) {
  for (const auto& r : rects)
    if (x >= static_cast<float>(r.x0) && x < static_cast<float>(r.x1) && y >= static_cast<float>(r.y0) &&
        y < static_cast<float>(r.y1))
      return true;
  return false;
}

TEST(ShadowFootprint, CoversTheSpotsUnderTheCastersAndLittleElse) {
  ShadowFootprint footprint;
  const std::vector<BlobShadow> shadows = {Blob(0, 0), Blob(0.4f, 0.2f), Blob(-3, 4, 1.0f)};
  footprint.Build(shadows, ViewProjection(), WIDTH, HEIGHT, 8);
  ASSERT_FALSE(footprint.rects().empty());
  ExpectDisjoint(footprint.rects());
  for (const BlobShadow& s : shadows) {
    engine::Vector4 clip = frontend::ViewMath::Project(ViewProjection(), {s.centerX, s.bottomY, s.centerZ});
    EXPECT_TRUE(Covers(footprint.rects(), (clip.x / clip.w * 0.5f + 0.5f) * WIDTH,
                       (clip.y / clip.w * 0.5f + 0.5f) * HEIGHT));
  }
  EXPECT_LT(footprint.Coverage(WIDTH, HEIGHT), 0.15f);
}

TEST(ShadowFootprint, EdgeCases) {
  struct Case {
    const char* what;
    std::vector<BlobShadow> shadows;
    float coverage;
  };
  const std::vector<Case> cases = {
      {"no shadows", {}, 0.0f},
      {"off the screen to the side", {Blob(200, 0)}, 0.0f},
      {"behind the camera", {Blob(0, -40)}, 0.0f},
      // A box reaching from in front of the camera to behind it has no rectangle on the screen
      // that bounds it: all of the screen is blended.
      {"around the camera", {Blob(0, 0), Blob(0, -12, 20)}, 1.0f},
  };
  for (const Case& c : cases) {
    ShadowFootprint footprint;
    footprint.Build(c.shadows, ViewProjection(), WIDTH, HEIGHT, 8);
    EXPECT_FLOAT_EQ(footprint.Coverage(WIDTH, HEIGHT), c.coverage) << c.what;
    ExpectDisjoint(footprint.rects());
  }
}

// A spot across the whole view merges into few rectangles, none past the screen's edge.
TEST(ShadowFootprint, RunsOfCellsMergeAndStayOnTheScreen) {
  ShadowFootprint footprint;
  footprint.Build({Blob(0, 4, 60)}, ViewProjection(), WIDTH, HEIGHT, 8);
  ExpectDisjoint(footprint.rects());
  EXPECT_FLOAT_EQ(footprint.Coverage(WIDTH, HEIGHT), 1.0f);
  EXPECT_LE(footprint.rects().size(), 2u);
  for (const auto& r : footprint.rects()) {
    EXPECT_GE(r.x0, 0);
    EXPECT_GE(r.y0, 0);
    EXPECT_LE(r.x1, WIDTH);
    EXPECT_LE(r.y1, HEIGHT);
  }
}

}  // namespace
