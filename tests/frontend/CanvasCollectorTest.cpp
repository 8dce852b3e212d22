/*
 * Lays out a small canvas, runs CanvasCollector over it and checks the vertices that come out. The
 * fixture owns the world, the collector and one FrameData that is used again for each collection.
 * A test adds images, changes their settings and calls Collect, which does the layout before
 * collecting. The expected rectangles are in pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include "frontend/render/CanvasCollector.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace frontend {
namespace {

using engine::Vector2;

// A 720-pixel-wide screen, so canvas units are pixels.
class CanvasCollectorTest : public ::testing::Test {
 protected:
  // The screen size is set and one frame run before the canvas exists, so the canvas is created in
  // a world that already knows its width.
  void SetUp() override {
    world.inputQueue().SetScreen({720, 1440}, {0, 0, 720, 1440});
    world.Frame(1.0f / 60);
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root = &canvas->transform();
  }
  // An image whose rectangle runs from (100, 200) to (300, 300) on the screen.
  engine::Image* AddImage() {
    engine::GameObject* o = world.CreateObject("Image", root);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // With anchors and pivot all at the bottom-left corner, the anchored position is that corner
    // and the size delta is the full size: 100 + 200 = 300 across and 200 + 100 = 300 up.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({100, 200});
    return o->AddComponent<engine::Image>();
  }
  // Layout has to come first, or the collector would read rectangles from before the latest
  // change. The result refers to the shared frame, so the next call overwrites it.
  const QuadList& Collect() {
    world.GetService<engine::UiSystem>().LayoutNow();
    frame.Clear();
    frame.view.width = 720;
    frame.view.height = 1440;
    collector.Collect(world, frame);
    return frame.screen;
  }
  // An opaque white sprite with the same border on all four sides. The pixels do not matter to
  // these tests, only the size and the borders.
  static engine::SpriteRef Sprite(int w, int h, float border) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
  }
  // Bounds of the vertices of quad `i` (six vertices each).
  static engine::Rect Bounds(const QuadList& list, size_t i) {
    // Starts from an inside-out box, so the first vertex replaces all four limits.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t v = i * 6; v < i * 6 + 6; ++v) {
      x0 = std::min(x0, list.vertices[v].x);
      x1 = std::max(x1, list.vertices[v].x);
      y0 = std::min(y0, list.vertices[v].y);
      y1 = std::max(y1, list.vertices[v].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  engine::World world;
  engine::Transform* root = nullptr;
  CanvasCollector collector;
  FrameData frame;
};

TEST_F(CanvasCollectorTest, PlainImageCoversItsRectangle) {
  AddImage()->SetColor(engine::Color(1, 0, 0, 0.5f));
  const QuadList& list = Collect();
  ASSERT_EQ(list.vertices.size(), 6u);
  EXPECT_EQ(Bounds(list, 0), (engine::Rect{100, 200, 200, 100}));
  // Half of 255 is 127.5, which must round up to 128 rather than be cut to 127.
  EXPECT_EQ(list.vertices[0].a, 128);
  EXPECT_EQ(list.vertices[0].shape[0], 16);  // untextured, plain
}

// Slicing gives nine quads, row by row from the bottom left, so 0, 4 and 8 are the first corner,
// the middle and the last corner. The middle keeps what the borders leave: 200 - 20 = 180 by 100 -
// 20 = 80.
TEST_F(CanvasCollectorTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  engine::Image* image = AddImage();
  image->sprite = Sprite(40, 40, 10);
  image->type = engine::ImageType::Sliced;
  const QuadList& list = Collect();
  ASSERT_EQ(list.vertices.size(), 9u * 6u);
  EXPECT_EQ(Bounds(list, 0), (engine::Rect{100, 200, 10, 10}));   // bottom-left corner
  EXPECT_EQ(Bounds(list, 4), (engine::Rect{110, 210, 180, 80}));  // the middle
  EXPECT_EQ(Bounds(list, 8), (engine::Rect{290, 290, 10, 10}));   // top-right corner
  // The corner shows the sprite's corner: its first 10 of 40 pixels, v counted from the top.
  EXPECT_FLOAT_EQ(list.vertices[0].u, 0.0f);
  EXPECT_FLOAT_EQ(list.vertices[0].v, 1.0f);
  // Vertex 2 is the inner corner of that quad: 10 / 40 = 0.25 across, and 1 - 0.25 = 0.75 because
  // v runs downwards.
  EXPECT_FLOAT_EQ(list.vertices[2].u, 0.25f);
  EXPECT_FLOAT_EQ(list.vertices[2].v, 0.75f);
}

TEST_F(CanvasCollectorTest, LinearFillsCropFromTheirOrigin) {
  struct Case {
    engine::FillMethod method;
    int origin;
    engine::Rect expected;
  };
  // A quarter of 200 is 50 and a quarter of 100 is 25. Origin 0 keeps the left or bottom part;
  // origin 1 keeps the far end, so the rectangle starts at 300 - 50 = 250 or 300 - 25 = 275.
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0, {100, 200, 50, 100}},
      {engine::FillMethod::Horizontal, 1, {250, 200, 50, 100}},
      {engine::FillMethod::Vertical, 0, {100, 200, 200, 25}},
      {engine::FillMethod::Vertical, 1, {100, 275, 200, 25}},
  };
  engine::Image* image = AddImage();
  image->sprite = Sprite(8, 8, 0);
  image->type = engine::ImageType::Filled;
  image->SetFillAmount(0.25f);
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    const QuadList& list = Collect();
    ASSERT_EQ(list.vertices.size(), 6u);
    EXPECT_EQ(Bounds(list, 0), c.expected) << static_cast<int>(c.method) << "/" << c.origin;
  }
  // An empty fill must give no quad at all, not one of zero width.
  image->SetFillAmount(0);
  EXPECT_TRUE(Collect().vertices.empty());
}

TEST_F(CanvasCollectorTest, RadialFillsHandTheShaderTheirCentreStartAndSweep) {
  struct Case {
    engine::FillMethod method;
    int origin;
    bool clockwise;
    Vector2 centre;
    float sweep, start;
  };
  // Start is a fraction of a full turn, measured clockwise from the top: 0.25 is right, 0.5 is
  // down and 0.75 is left. Sweep is the part of a turn that a complete fill covers, and centre is
  // given as a fraction of the rectangle.
  const Case cases[] = {
      {engine::FillMethod::Radial360, 2, true, {0.5f, 0.5f}, 1.0f, 0.0f},     // from the top
      {engine::FillMethod::Radial360, 0, false, {0.5f, 0.5f}, 1.0f, 0.5f},    // from the bottom
      {engine::FillMethod::Radial180, 0, true, {0.5f, 0.0f}, 0.5f, 0.75f},    // left round to right
      {engine::FillMethod::Radial90, 0, true, {0.0f, 0.0f}, 0.25f, 0.0f},     // up round to right
      {engine::FillMethod::Radial90, 0, false, {0.0f, 0.0f}, 0.25f, 0.25f},   // right round to up
  };
  engine::Image* image = AddImage();
  image->type = engine::ImageType::Filled;
  image->SetFillAmount(0.4f);
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    const QuadList& list = Collect();
    // A radial fill is not cut into triangles. It stays one full quad, and the shape values tell
    // the shader which part to show.
    ASSERT_EQ(list.vertices.size(), 6u);
    const QuadVertex& v = list.vertices[0];
    EXPECT_EQ(v.shape[0], 16 + 2);
    EXPECT_FLOAT_EQ(v.shape[1], 0.4f);
    EXPECT_FLOAT_EQ(v.shape[2], c.start);
    EXPECT_EQ(v.shape[3], c.clockwise ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(v.shapeExtra[0], c.centre.x);
    EXPECT_FLOAT_EQ(v.shapeExtra[1], c.centre.y);
    EXPECT_FLOAT_EQ(v.shapeExtra[2], c.sweep);
  }
}

// Covers two separate ways to be invisible: an inactive object and an alpha of 0.
TEST_F(CanvasCollectorTest, HiddenAndFullyTransparentElementsDrawNothing) {
  engine::Image* a = AddImage();
  engine::Image* b = AddImage();
  a->gameObject().SetActive(false);
  b->SetAlpha(0);
  EXPECT_TRUE(Collect().vertices.empty());
}

// Does the steps of Collect by hand, because Collect fixes the view at 720 by 1440. Here the view
// is twice the screen each way, so position and size both double, as in 100 to 200.
TEST_F(CanvasCollectorTest, ADrawableLargerThanTheGamesScreenScalesTheLayout) {
  AddImage();
  world.GetService<engine::UiSystem>().LayoutNow();
  frame.Clear();
  frame.view.width = 1440;
  frame.view.height = 2880;
  collector.Collect(world, frame);
  EXPECT_EQ(Bounds(frame.screen, 0), (engine::Rect{200, 400, 400, 200}));
}

}  // namespace
}  // namespace frontend
