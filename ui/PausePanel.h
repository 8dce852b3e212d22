#pragma once

#include <string>
#include <vector>

#include "core/DuoBehaviour.h"
#include "ui/ShellSettings.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

// The pause panel and the settings behind it. Escape or the HUD's pause button opens it; it
// holds game time still (ShellState::paused) until it is resumed. Its menu resumes, opens the
// settings, or quits; the settings step the music and effects volumes, switch vibration (the
// game's own switch), the window mode, vsync and anti-aliasing, and show the keys. Its backdrop
// is a button that does nothing, so a press on it belongs to the panel, not to the joystick.
class PausePanel : public DuoBehaviour {
 public:
  static constexpr const char* PAUSE_KEY = "Escape";
  static constexpr const char* MENU_NAME = "Menu";
  static constexpr const char* SETTINGS_NAME = "Settings";
  static constexpr const char* PAUSE_BUTTON_NAME = "PauseButton";
  // Keys that move between the open page's buttons and press the one in focus (a pad's d-pad
  // and A arrive as these too).
  static constexpr const char* FOCUS_UP_KEY = "Up";
  static constexpr const char* FOCUS_DOWN_KEY = "Down";
  static constexpr const char* PRESS_KEY = "Return";
  static constexpr float FOCUS_SCALE = 1.08f;

  // What the settings page shows for the keys, set by the shell that reads them.
  std::string keysText = "MOVE: ARROWS / W A S D   PAUSE: ESCAPE";

  // The open page's button in focus, or null while the panel is closed.
  engine::Button* Focused() const;
  bool IsOpen() const;
  bool IsSettingsOpen() const;
  void Open();
  void Resume();
  void OpenSettings();
  void CloseSettings();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Calls `action` when the button at `path` is pressed.
  void Hook(const char* path, void (PausePanel::*action)());
  void Change(void (*edit)(ShellSettings&));
  void Refresh();
  void SetLabel(const char* buttonPath, const std::string& text);
  bool VibrationOn();
  void ToggleVibration();
  void Quit();
  void MoveFocus(int step);
  void ShowFocus();
  std::vector<engine::Button*> PageButtons() const;

  int focus_ = 0;
  Ref<GameObject> menu_;
  Ref<GameObject> settings_;
};

}  // namespace game
