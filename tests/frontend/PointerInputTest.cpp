/*
 * Checks the way from raw mouse, touch and key events to the input state the game samples each
 * frame. PointerMapper converts window points or normalised touches into drawable pixels counted
 * from the bottom-left. InputRouter applies that conversion, decides which device owns the single
 * pointer and feeds the queue that the tests sample. Metrics have to be set before positions mean
 * anything, so the fixture does that first.
 */
#include <gtest/gtest.h>

#include "frontend/input/InputRouter.h"
#include "frontend/input/PointerMapper.h"

namespace frontend {
namespace {

using engine::Vector2;

// One conversion: the window's size in points, its drawable's size in pixels, and a position
// before and after.
struct MapperCase {
  const char* name;
  int windowW, windowH, drawableW, drawableH;
  float x, y;  // window points from the top-left
  Vector2 expected;  // drawable pixels from the bottom-left
};

TEST(PointerMapper, WindowPointsBecomeBottomLeftDrawablePixels) {
  // Each axis is scaled by drawable over window, then y is flipped. In the fractional case the
  // scale is 1.5, so y 790 becomes 1185 and 1200 - 1185 leaves 15.
  const MapperCase cases[] = {
      {"top-left corner", 540, 1170, 540, 1170, 0, 0, {0, 1170}},
      {"bottom-left corner", 540, 1170, 540, 1170, 0, 1170, {0, 0}},
      {"inside", 540, 1170, 540, 1170, 100, 200, {100, 970}},
      {"HiDPI doubles both axes", 540, 1170, 1080, 2340, 100, 200, {200, 1940}},
      {"fractional scale", 400, 800, 600, 1200, 10, 790, {15, 15}},
  };
  for (const MapperCase& c : cases) {
    PointerMapper mapper;
    mapper.SetMetrics(c.windowW, c.windowH, c.drawableW, c.drawableH);
    Vector2 p = mapper.FromWindow(c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.name;
  }
}

TEST(PointerMapper, NormalisedTouchUsesTheDrawable) {
  PointerMapper mapper;
  mapper.SetMetrics(540, 1170, 1080, 2340);
  // A quarter of 1080 is 270; a quarter down from 2340 is 585, leaving 1755. The window's size in
  // points plays no part.
  EXPECT_EQ(mapper.FromNormalized(0.25f, 0.25f), (Vector2{270, 1755}));
  EXPECT_EQ(mapper.FromNormalized(1, 1), (Vector2{1080, 0}));
}

class RouterTest : public ::testing::Test {
 protected:
  // Two pixels per point, so a position that skipped the scaling would show up in the tests below.
  void SetUp() override { router.SetMetrics(540, 1170, 1080, 2340); }
  // Runs one frame the way the game sees it: the router finishes its part, then the queue fills a
  // fresh state.
  engine::InputState Sample() {
    router.BeginFrame();
    engine::InputState s;
    queue.Sample(s);
    return s;
  }
  engine::InputQueue queue;
  InputRouter router{queue};
};

TEST_F(RouterTest, TellsTheGameItsScreenInDrawablePixels) {
  engine::InputState s = Sample();
  EXPECT_EQ(s.screenSize, (Vector2{1080, 2340}));
  EXPECT_EQ(s.safeArea, (engine::Rect{0, 0, 1080, 2340}));
}

TEST_F(RouterTest, MouseDragIsOnePressMovesAndARelease) {
  router.MouseMove(10, 10);  // hovering moves no finger
  engine::InputState s = Sample();
  EXPECT_FALSE(s.pointerHeld);

  router.MouseButton(true, 100, 200);
  s = Sample();
  EXPECT_TRUE(s.pointerDown);
  // 100 points double to 200 pixels, and 200 points down become 2340 - 400 = 1940.
  EXPECT_EQ(s.pointerPosition, (Vector2{200, 1940}));

  router.MouseMove(110, 180);
  s = Sample();
  EXPECT_FALSE(s.pointerDown);
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_EQ(s.pointerPosition, (Vector2{220, 1980}));

  // The button is released 10 points right of the last move, with no move event between, so the
  // release must carry its own position: x 120 gives 240.
  router.MouseButton(false, 120, 180);
  s = Sample();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_EQ(s.pointerPosition, (Vector2{240, 1980}));
}

TEST_F(RouterTest, FirstFingerOwnsThePointerUntilItLifts) {
  router.TouchDown(7, 0.5f, 0.5f);
  router.TouchDown(8, 0.1f, 0.1f);  // a second finger is not the pointer
  router.MouseButton(true, 1, 1);   // nor is the mouse while a finger is down
  engine::InputState s = Sample();
  EXPECT_TRUE(s.pointerDown);
  EXPECT_EQ(s.pointerPosition, (Vector2{540, 1170}));
  // Finger 8 does not own the pointer, so neither its move nor its lift may disturb finger 7's
  // hold.
  router.TouchMove(8, 0.9f, 0.9f);
  router.TouchUp(8);
  s = Sample();
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_EQ(s.pointerPosition, (Vector2{540, 1170}));
  router.TouchUp(7);
  s = Sample();
  EXPECT_TRUE(s.pointerUp);
}

TEST_F(RouterTest, KeysAreReportedOnceByNameAndRepeatsAreIgnored) {
  router.Key(true, false, "Escape");
  router.Key(true, true, "Escape");
  router.Key(true, false, "G");
  engine::InputState s = Sample();
  EXPECT_TRUE(s.GetKeyDown("Escape"));
  EXPECT_TRUE(s.GetKeyDown("G"));
  // With only a repeat in this frame, the key must not count as newly pressed, even though it is
  // still down.
  router.Key(true, true, "Escape");
  s = Sample();
  EXPECT_FALSE(s.GetKeyDown("Escape"));
}

// Keys rebound in the settings file steer and pause; a pause key also reaches the game as
// Escape, the key its pause panel listens for.
TEST_F(RouterTest, ReboundKeysSteerAndPause) {
  // Only up and pause are replaced; the other bindings keep their defaults.
  KeyBindings keys;
  keys.up = {"I"};
  keys.pause = {"Escape", "Left Shift"};
  router.SetKeyBindings(keys);
  router.Key(true, false, "W");
  router.Key(true, false, "Left Shift");
  engine::InputState s = Sample();
  EXPECT_FALSE(s.pointerDown) << "W no longer steers";
  // A key that steers nothing still reaches the game under its own name.
  EXPECT_TRUE(s.GetKeyDown("W"));
  EXPECT_TRUE(s.GetKeyDown("Escape"));
  router.Key(true, false, "I");
  s = Sample();
  EXPECT_TRUE(s.pointerDown);
}

TEST_F(RouterTest, LosingFocusReleasesAHeldPointer) {
  router.MouseButton(true, 100, 100);
  // Lets the press arrive in a frame of its own, so the next sample shows only what losing focus
  // did.
  Sample();
  router.LoseFocus();
  engine::InputState s = Sample();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  // The mouse button coming up later, in another window, changes nothing.
  router.MouseButton(false, 100, 100);
  s = Sample();
  EXPECT_FALSE(s.pointerUp);
}

}  // namespace
}  // namespace frontend
