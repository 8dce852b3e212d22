#pragma once

namespace game {

// What the UI manager asks of the display at start-up. A phone applies it; the desktop keeps
// its window and lets the front end read the values.
struct RenderSettings {
  static constexpr int WIDTH = 720;
  static constexpr int FRAME_RATE = 60;

  int width = WIDTH;
  int height = 0;
  int refreshRate = FRAME_RATE;
  bool fullScreen = true;
  int targetFrameRate = FRAME_RATE;
  int vSyncCount = 0;

  // 720 wide, and as tall as the screen's aspect makes it, truncated toward zero.
  static RenderSettings ForScreen(float screenWidth, float screenHeight) {
    RenderSettings s;
    s.height = screenWidth > 0 ? static_cast<int>(screenHeight / screenWidth * static_cast<float>(WIDTH)) : 0;
    return s;
  }
};

}  // namespace game
