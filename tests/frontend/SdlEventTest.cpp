/*
 * Feeds hand-made SDL events through the translator and checks what a game would see, without
 * opening a window. Pointer, key, text and pad input passes through the router into the input
 * queue and is read back one frame at a time, while window requests such as quit or fullscreen
 * land in a separate set of flags. The tests depend on that frame step: a press, the movement
 * after it and the release show up in successive samples, so the order of feeding and sampling
 * matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/input/KeyboardJoystick.h"
#include "frontend/input/SdlEventTranslator.h"

namespace frontend {
namespace {

using engine::Vector2;

class SdlEventTest : public ::testing::Test {
 protected:
  // A HiDPI window: 540 × 1170 points drawn at 1080 × 2340 pixels.
  void SetUp() override { router.SetMetrics(540, 1170, 1080, 2340); }
  void Feed(const SDL_Event& e) { TranslateSdlEvent(e, router, events); }
  // Each call plays one frame: the router goes first, then the queue is read into a fresh state.
  // Calling it twice therefore moves a steered pointer on by a frame, and a press reported by the
  // first call is no longer new in the second.
  engine::InputState Sample() {
    router.BeginFrame();
    engine::InputState s;
    queue.Sample(s);
    return s;
  }
  // SDL_Event is a union, so the fields are set through the member that matches the type. A which
  // of 0 stands for an ordinary mouse here.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = button;
    }
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  // The queue is declared before the router because the router is built from it. GoogleTest makes
  // a new fixture for each test, so no held key or flag leaks into the next one; within a test the
  // flags stay as the events left them.
  engine::InputQueue queue;
  InputRouter router{queue};
  PlatformEvents events;
};

TEST_F(SdlEventTest, LeftButtonIsThePointerInBottomLeftPixels) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  engine::InputState s = Sample();
  EXPECT_TRUE(s.pointerDown);
  // Points are doubled to pixels and y is flipped: x = 100 * 2 = 200, y = 2340 - 200 * 2 = 1940.
  EXPECT_EQ(s.pointerPosition, (Vector2{200, 1940}));
  Feed(Mouse(SDL_MOUSEMOTION, 270, 585));
  s = Sample();
  EXPECT_EQ(s.pointerPosition, (Vector2{540, 1170}));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 270, 585));
  EXPECT_TRUE(Sample().pointerUp);
}

TEST_F(SdlEventTest, OtherButtonsAndTheTouchMouseAreIgnored) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT));
  // SDL can also report a touch as a mouse event with this id; accepting it would count the same
  // finger twice.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(Sample().pointerHeld);
}

TEST_F(SdlEventTest, FingersUseNormalisedPositions) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.75f;
  Feed(e);
  engine::InputState s = Sample();
  EXPECT_TRUE(s.pointerDown);
  // Finger positions are fractions of the window measured from the top: x = 0.5 * 1080 = 540, y =
  // 2340 - 0.75 * 2340 = 585.
  EXPECT_EQ(s.pointerPosition, (Vector2{540, 585}));
  e.type = SDL_FINGERUP;
  Feed(e);
  EXPECT_TRUE(Sample().pointerUp);
}

TEST_F(SdlEventTest, KeysArriveByNameAndFunctionKeysReachTheLoop) {
  Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Feed(Key(SDL_KEYDOWN, SDLK_g));
  Feed(Key(SDL_KEYDOWN, SDLK_F12));
  Feed(Key(SDL_KEYDOWN, SDLK_F11, true));  // a held F11 toggles once, not on every repeat
  engine::InputState s = Sample();
  EXPECT_TRUE(s.GetKeyDown("Escape"));
  EXPECT_TRUE(s.GetKeyDown("G"));
  EXPECT_TRUE(s.GetKeyDown("F12"));
  EXPECT_TRUE(events.screenshot);
  EXPECT_FALSE(events.toggleFullscreen);
  Feed(Key(SDL_KEYDOWN, SDLK_F11));
  EXPECT_TRUE(events.toggleFullscreen);
}

TEST_F(SdlEventTest, ArrowKeysAndWasdSteerTheVirtualPointer) {
  Feed(Key(SDL_KEYDOWN, SDLK_a));
  // The first frame only presses the virtual pointer; the lean to the left shows in the next
  // sample, which is why two are taken.
  EXPECT_TRUE(Sample().pointerDown);
  engine::InputState s = Sample();
  EXPECT_LT(s.pointerPosition.x, 540);
  Feed(Key(SDL_KEYUP, SDLK_a));
  EXPECT_TRUE(Sample().pointerUp);
}

TEST_F(SdlEventTest, WindowEventsBecomeFocusAndQuit) {
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(events.focusLost);
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(events.focusGained);
  EXPECT_FALSE(events.focusLost);  // the last word counts
  EXPECT_FALSE(events.quit);
  Feed(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(events.quit);
}

TEST_F(SdlEventTest, TypedTextGoesToTheTextFields) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The text is three bytes of UTF-8 for two characters, and must arrive byte for byte.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9");
  Feed(e);
  EXPECT_EQ(Sample().typedText, "h\xC3\xA9");
}

// A game pad: the left stick steers the joystick as the keys do (y up the screen), resting
// sticks inside the dead zone let go, Start and B pause, the d-pad and A work a menu as Up,
// Down and Return do, and a pad pulled out steers no more.
TEST_F(SdlEventTest, APadsStickSteersAndStartPauses) {
  auto axis = [](Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
  };
  auto button = [](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    return e;
  };
  const Vector2 anchor = KeyboardJoystick::Anchor({1080, 2340});
  // 3000 of 32767 is about 0.09 of full travel, which lies inside the dead zone.
  Feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // resting a little off centre
  EXPECT_FALSE(Sample().pointerDown);
  // SDL's stick axis is negative upwards, the reverse of the pointer's y. The x value of 3000 fed
  // earlier still applies, as each event carries one axis only.
  Feed(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed away from the player: up the screen
  engine::InputState press = Sample();
  EXPECT_TRUE(press.pointerDown);
  EXPECT_EQ(press.pointerPosition, anchor);
  engine::InputState held = Sample();
  EXPECT_GT(held.pointerPosition.y, anchor.y + 100);
  // The tolerance admits 0 to 30 pixels right of the anchor, so a lean to the left fails too.
  EXPECT_NEAR(held.pointerPosition.x, anchor.x + 15, 15) << "the small x lean barely turns it";

  Feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  EXPECT_TRUE(Sample().GetKeyDown("Escape"));
  Feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(Sample().GetKeyDown("Escape"));
  Feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  Feed(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  engine::InputState menu = Sample();
  EXPECT_TRUE(menu.GetKeyDown("Down"));
  EXPECT_TRUE(menu.GetKeyDown("Return"));

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  // The stick was never centred, so the release below can only come from the removal itself.
  Feed(removed);
  EXPECT_EQ(events.padsRemoved, std::vector<int>{7});
  EXPECT_TRUE(Sample().pointerUp);
}

}  // namespace
}  // namespace frontend
