#include <gtest/gtest.h>

#include "frontend/window/WindowFit.h"
#include "platform/ui/Canvas.h"

namespace frontend {
namespace {

// A 1920x1080 monitor with a 32-pixel panel and a 30-pixel title bar.
constexpr WindowRect USABLE{0, 62, 1920, 1018};

TEST(WindowFit, TheDefaultWindowIsAPhoneAsTallAsTheDisplayAllows) {
  WindowRect r = WindowFit::Default(USABLE);
  EXPECT_EQ(r.height, 1018);
  EXPECT_EQ(r.width, 1018 * 18 / 39);
  EXPECT_EQ(r.y, 62) << "the whole window, title bar and all, stays on the screen";
  EXPECT_EQ(r.x, (1920 - r.width) / 2);
  // A portrait monitor narrower than the phone shape: the width limits it.
  WindowRect narrow = WindowFit::Default({0, 0, 400, 2000});
  EXPECT_EQ(narrow.width, 400);
  EXPECT_EQ(narrow.height, 400 * 39 / 18);
}

TEST(WindowFit, ARememberedWindowIsShrunkAndBroughtBackOnScreen) {
  struct Case {
    WindowRect wanted;
    bool hasPosition;
    WindowRect expected;
  };
  const Case cases[] = {
      {{100, 100, 500, 900}, true, {100, 100, 500, 900}},    // fits: kept as it was
      {{100, 100, 540, 1170}, true, {725, 62, 469, 1018}},  // too tall: shrunk in shape, centred
      {{5000, 100, 500, 900}, true, {710, 121, 500, 900}},  // on a monitor that is gone: centred
      {{100, 100, 500, 900}, false, {710, 121, 500, 900}},  // never placed: centred
  };
  for (const Case& c : cases) {
    WindowRect r = WindowFit::Within(c.wanted, c.hasPosition, USABLE);
    EXPECT_EQ(r, c.expected) << c.wanted.x << "," << c.wanted.y << " " << c.wanted.width << "x" << c.wanted.height << " -> "
                             << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

// Portrait screens keep the 720-unit canvas; wide windows keep the HUD at its 9:16 size, the
// canvas growing wider instead of the HUD growing taller than the window.
TEST(WindowFit, TheHudKeepsItsSizeInWideWindows) {
  EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({1080, 2340}), 1.5f);
  EXPECT_EQ(engine::Canvas::SizeFor({1080, 2340}).x, 720.0f);
  EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({720, 1280}), 1.0f);
  // 1920x1080: by width it would be 2.67 px a unit, a HUD 2.5 times too big for the height.
  EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({1920, 1080}), 1080.0f / 1280.0f);
  EXPECT_FLOAT_EQ(engine::Canvas::SizeFor({1920, 1080}).y, 1280.0f);
  EXPECT_NEAR(engine::Canvas::SizeFor({1920, 1080}).x, 1920.0f * 1280.0f / 1080.0f, 0.01f);
}

}  // namespace
}  // namespace frontend
