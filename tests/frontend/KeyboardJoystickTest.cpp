/*
 * Checks that direction keys drive the game's pointer like a finger on a floating joystick. Each
 * test feeds key, mouse or touch events to an InputRouter, then samples the InputQueue behind it
 * frame by frame and looks at the pointer's press, hold, release and position. GameJoystick turns
 * those frames into a heading, so keys and a real finger can be compared by where they would
 * steer. Events sent between two samples land in the same frame, so the tests choose how many
 * frames pass between events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/input/InputRouter.h"
#include "frontend/input/KeyboardJoystick.h"

namespace frontend {
namespace {

using engine::Vector2;

constexpr int W = 1080, H = 2340;

// What the game's floating joystick computes from the pointer (its heading in degrees, up the
// screen 0 and right 90), fed from sampled input frames the way the game reads them.
struct GameJoystick {
  Vector2 anchor{};
  float heading = 0;
  bool walking = false;
  // The order matters: a press moves the anchor first, so its offset is zero and the old heading
  // stays. The arguments of atan2 are x then y, which puts 0 up the screen and 90 to the right;
  // adding 360 before fmod turns left's -90 into 270.
  void Read(const engine::InputState& s) {
    if (s.pointerDown) anchor = s.pointerPosition;
    walking = s.pointerHeld;
    if (!walking) return;
    // With W at 1080 this is 324 pixels, the offset at which an axis reaches its clamp of 1.
    float r = 0.3f * static_cast<float>(W);
    float dx = (s.pointerPosition.x - anchor.x) / r, dy = (s.pointerPosition.y - anchor.y) / r;
    float cx = std::clamp(dx, -1.0f, 1.0f), cy = std::clamp(dy, -1.0f, 1.0f);
    float h = std::fmod(std::atan2(cx, cy) * 180.0f / 3.14159265f + 360.0f, 360.0f);
    // Past 162 pixels the anchor trails the finger. An offset of (200, 0) gives cx 0.617 and
    // leaves the anchor 50 pixels behind. The heading was computed above, from the anchor before
    // this move.
    if (std::hypot(s.pointerPosition.x - anchor.x, s.pointerPosition.y - anchor.y) > r * 0.5f)
      anchor = s.pointerPosition - Vector2{cx, cy} * (r * 0.25f);
    if (dx != 0 || dy != 0) heading = h;
  }
};

// Samples one InputState per frame, with BeginFrame first so the router can queue what belongs to
// that frame. Each state starts fresh, so a hold that lasts over several frames has to come from
// the router and queue.
std::vector<engine::InputState> Frames(InputRouter& router, engine::InputQueue& queue, int frames) {
  std::vector<engine::InputState> out;
  for (int i = 0; i < frames; ++i) {
    router.BeginFrame();
    engine::InputState s;
    queue.Sample(s);
    out.push_back(s);
  }
  return out;
}

class KeyboardJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { router.SetMetrics(W, H, W, H); }
  engine::InputQueue queue;
  // Built from the queue, so it must stay declared after it: members are initialised in
  // declaration order.
  InputRouter router{queue};
};

TEST_F(KeyboardJoystickTest, PressesAtTheAnchorThenHoldsAtTheOffset) {
  router.Key(true, false, "Right");
  auto frames = Frames(router, queue, 3);
  Vector2 anchor = KeyboardJoystick::Anchor({W, H});
  // Half the width, and a third of the height up from the bottom.
  EXPECT_EQ(anchor, (Vector2{540, 780}));
  EXPECT_TRUE(frames[0].pointerDown);
  EXPECT_EQ(frames[0].pointerPosition, anchor);
  EXPECT_FALSE(frames[1].pointerDown);
  EXPECT_TRUE(frames[1].pointerHeld);
  EXPECT_EQ(frames[1].pointerPosition, KeyboardJoystick::HeldPosition({W, H}, KeyboardJoystick::RIGHT));
  EXPECT_GT(frames[1].pointerPosition.x, anchor.x + 100);
  EXPECT_EQ(frames[2].pointerPosition, frames[1].pointerPosition);

  router.Key(false, false, "Right");
  // The release shows in the first frame; the second proves that the pointer stays up afterwards.
  frames = Frames(router, queue, 2);
  EXPECT_TRUE(frames[0].pointerUp);
  EXPECT_FALSE(frames[1].pointerHeld);
}

// The keys must steer the character exactly as a finger pressed at the anchor and dragged
// the same way would: the same input frames, hence the same heading in the game.
TEST_F(KeyboardJoystickTest, HeldKeysGiveTheHeadingAFingerWould) {
  struct Case {
    std::vector<const char*> keys;
    float heading;
  };
  const Case cases[] = {
      {{"Up"}, 0},        {{"W"}, 0},          {{"Right"}, 90},      {{"D"}, 90},   {{"Down"}, 180},
      {{"S"}, 180},       {{"Left"}, 270},     {{"A"}, 270},         {{"Up", "Right"}, 45},
      {{"W", "A"}, 315},  {{"Down", "D"}, 135}, {{"S", "Left"}, 225},
  };
  for (const Case& c : cases) {
    engine::InputQueue keyQueue, fingerQueue;
    InputRouter keys(keyQueue), finger(fingerQueue);
    keys.SetMetrics(W, H, W, H);
    finger.SetMetrics(W, H, W, H);
    uint8_t directions = 0;
    for (const char* k : c.keys) {
      keys.Key(true, false, k);
      directions |= KeyboardJoystick::DirectionOf(k);
    }
    std::vector<engine::InputState> byKeys = Frames(keys, keyQueue, 4);

    Vector2 anchor = KeyboardJoystick::Anchor({W, H});
    Vector2 held = KeyboardJoystick::HeldPosition({W, H}, directions);
    // Touches are normalised from the top-left while the anchor is in pixels from the bottom,
    // hence the flip: 780 of 2340 becomes 1 - 0.333 = 0.667.
    finger.TouchDown(1, anchor.x / W, 1 - anchor.y / H);
    // One frame is sampled before the move so that the finger's press is seen at the anchor, as
    // the keys' press is. With the three frames after the move this matches the keys' four.
    std::vector<engine::InputState> byFinger = Frames(finger, fingerQueue, 1);
    finger.TouchMove(1, held.x / W, 1 - held.y / H);
    for (auto& s : Frames(finger, fingerQueue, 3)) byFinger.push_back(s);

    GameJoystick a, b;
    // No case expects a value near 123, so a joystick that never turned would fail every one.
    a.heading = b.heading = 123;  // the heading before steering
    for (size_t i = 0; i < byKeys.size(); ++i) {
      // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "+" + std::string.
      std::string what = c.keys[0];
      if (c.keys.size() > 1) {
        what += '+';
        what += c.keys[1];
      }
      EXPECT_EQ(byKeys[i].pointerDown, byFinger[i].pointerDown) << what << " frame " << i;
      EXPECT_EQ(byKeys[i].pointerHeld, byFinger[i].pointerHeld) << what << " frame " << i;
      // The finger's position went through a division and back in floats, so it may differ by a
      // fraction of a pixel.
      EXPECT_NEAR(byKeys[i].pointerPosition.x, byFinger[i].pointerPosition.x, 0.05f) << what << " frame " << i;
      EXPECT_NEAR(byKeys[i].pointerPosition.y, byFinger[i].pointerPosition.y, 0.05f) << what << " frame " << i;
      a.Read(byKeys[i]);
      b.Read(byFinger[i]);
    }
    EXPECT_TRUE(a.walking);
    EXPECT_NEAR(a.heading, c.heading, 0.5f) << c.keys[0];
    EXPECT_NEAR(b.heading, c.heading, 0.5f) << c.keys[0];
  }
}

TEST_F(KeyboardJoystickTest, OppositeKeysCancelAndReleaseThePointer) {
  router.Key(true, false, "Left");
  Frames(router, queue, 2);
  // Left is still down here, so the two directions cancel, and the pointer must lift instead of
  // resting at the anchor.
  router.Key(true, false, "Right");
  auto frames = Frames(router, queue, 1);
  EXPECT_TRUE(frames[0].pointerUp);
  // Letting one go steers the other way, from a new press at the anchor.
  router.Key(false, false, "Left");
  frames = Frames(router, queue, 2);
  EXPECT_TRUE(frames[0].pointerDown);
  EXPECT_EQ(frames[0].pointerPosition, KeyboardJoystick::Anchor({W, H}));
  EXPECT_GT(frames[1].pointerPosition.x, frames[0].pointerPosition.x);
}

TEST_F(KeyboardJoystickTest, AHeldMouseWinsOverTheKeys) {
  router.MouseButton(true, 10, 10);
  router.Key(true, false, "Up");
  auto frames = Frames(router, queue, 3);
  // The mouse's y counts from the top, so 10 becomes 2340 - 10 = 2330. The anchor never shows up
  // while the button is down.
  for (const auto& s : frames) EXPECT_EQ(s.pointerPosition, (Vector2{10, H - 10}));
  router.MouseButton(false, 10, 10);
  frames = Frames(router, queue, 3);
  // Once the mouse lets go, the still-held key takes the pointer.
  EXPECT_TRUE(frames[0].pointerUp);
  // The key's press comes a frame after the mouse's release, so the game sees two separate
  // gestures.
  EXPECT_TRUE(frames[1].pointerDown);
  EXPECT_EQ(frames[1].pointerPosition, KeyboardJoystick::Anchor({W, H}));
}

TEST_F(KeyboardJoystickTest, FocusLossLetsGoOfTheKeys) {
  router.Key(true, false, "Up");
  Frames(router, queue, 2);
  // No key-up event is sent, so the router itself must forget the key; otherwise the second frame
  // could press again.
  router.LoseFocus();
  auto frames = Frames(router, queue, 2);
  EXPECT_TRUE(frames[0].pointerUp);
  EXPECT_FALSE(frames[1].pointerHeld);
}

}  // namespace
}  // namespace frontend
