/*
 * Runs the pause menu and the settings page inside it as objects switched on and off; their active
 * flags are the open state, and no other flag records it. Awake finds the buttons by path and
 * wires them, passing over a path that has no button. Open and Resume set the shared paused flag.
 * Most settings buttons go through Change, which hands edited settings to the shell and then
 * refreshes the labels, while vibration goes through the UI manager. Update gives the keyboard the
 * same actions.
 */
#include "ui/PausePanel.h"

#include "persistence/PlayerPreferences.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

std::string Percent(int value) { return std::to_string(value) + "%"; }
std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

void PausePanel::Awake() {
  Transform* menu = transform().Find(MENU_NAME);
  menu_ = menu ? &menu->gameObject() : nullptr;
  Transform* settings = menu ? menu->Find(SETTINGS_NAME) : nullptr;
  settings_ = settings ? &settings->gameObject() : nullptr;
  Hook(PAUSE_BUTTON_NAME, &PausePanel::Open);
  Hook("Menu/Box/ResumeButton", &PausePanel::Resume);
  Hook("Menu/Box/SettingsButton", &PausePanel::OpenSettings);
  Hook("Menu/Box/QuitButton", &PausePanel::Quit);
  Hook("Menu/Settings/BackButton", &PausePanel::CloseSettings);
  Hook("Menu/Settings/VibrationButton", &PausePanel::ToggleVibration);
  // Each listener holds a Ref and tests it before use, so a press that comes after the panel is
  // gone does nothing.
  Ref<PausePanel> self(this);
  auto bind = [&](const char* path, void (*edit)(ShellSettings&)) {
    Transform* t = transform().Find(path);
    engine::Button* b = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (b) b->onClick.AddListener([self, edit] { if (self) self->Change(edit); });
  };
  // A compile-time constant, so the lambdas below can read it without a capture; a capture would
  // stop them converting to the plain function pointer that bind takes.
  constexpr int STEP = ShellSettings::VOLUME_STEP;
  bind("Menu/Settings/MusicDown", [](ShellSettings& s) { s.musicVolume -= STEP; });
  bind("Menu/Settings/MusicUp", [](ShellSettings& s) { s.musicVolume += STEP; });
  bind("Menu/Settings/EffectsDown", [](ShellSettings& s) { s.effectsVolume -= STEP; });
  bind("Menu/Settings/EffectsUp", [](ShellSettings& s) { s.effectsVolume += STEP; });
  bind("Menu/Settings/WindowModeButton", [](ShellSettings& s) {
    s.windowMode = s.windowMode == WindowMode::Fullscreen ? WindowMode::Windowed : WindowMode::Fullscreen;
  });
  bind("Menu/Settings/VsyncButton", [](ShellSettings& s) { s.vsync = !s.vsync; });
  bind("Menu/Settings/AntiAliasingButton", [](ShellSettings& s) { s.antiAliasing = !s.antiAliasing; });
  if (menu_) menu_->SetActive(false);
}

void PausePanel::Start() { LoadManagers(); }

void PausePanel::Hook(const char* path, void (PausePanel::*action)()) {
  Transform* t = transform().Find(path);
  engine::Button* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  if (!button || !action) return;
  Ref<PausePanel> self(this);
  button->onClick.AddListener([self, action] {
    if (self) ((*self).*action)();
  });
}

void PausePanel::Update() {
  const engine::InputState& input = GetWorld().input();
  if (IsOpen()) {
    if (input.GetKeyDown(FOCUS_UP_KEY)) MoveFocus(-1);
    if (input.GetKeyDown(FOCUS_DOWN_KEY)) MoveFocus(1);
    if (input.GetKeyDown(PRESS_KEY))
      if (engine::Button* button = Focused()) button->Press();
  }
  if (!input.GetKeyDown(PAUSE_KEY)) return;
  // Escape walks back one step: settings to the menu, the menu to the game.
  if (IsSettingsOpen())
    CloseSettings();
  else if (IsOpen())
    Resume();
  else
    Open();
}

// Lists the open page's buttons in the order the focus keys walk them. A path without a button is
// left out and the later ones move up, so CloseSettings finds the settings button at index 1 only
// while the resume button is there.
std::vector<engine::Button*> PausePanel::PageButtons() const {
  static constexpr const char* MENU[] = {"Menu/Box/ResumeButton", "Menu/Box/SettingsButton", "Menu/Box/QuitButton"};
  static constexpr const char* SETTINGS[] = {
      "Menu/Settings/MusicDown",   "Menu/Settings/MusicUp",          "Menu/Settings/EffectsDown",
      "Menu/Settings/EffectsUp",   "Menu/Settings/VibrationButton",  "Menu/Settings/WindowModeButton",
      "Menu/Settings/VsyncButton", "Menu/Settings/AntiAliasingButton", "Menu/Settings/BackButton"};
  std::vector<engine::Button*> buttons;
  auto add = [&](const char* path) {
    Transform* t = transform().Find(path);
    if (auto* b = t ? t->gameObject().GetComponent<engine::Button>() : nullptr) buttons.push_back(b);
  };
  // The settings are tested first because IsOpen is also true while they show.
  if (IsSettingsOpen())
    for (const char* path : SETTINGS) add(path);
  else if (IsOpen())
    for (const char* path : MENU) add(path);
  return buttons;
}

engine::Button* PausePanel::Focused() const {
  std::vector<engine::Button*> buttons = PageButtons();
  // The modulo brings the index into range if the list is shorter than focus_ expects. focus_ is
  // never negative, so the cast keeps its value.
  return buttons.empty() ? nullptr : buttons[static_cast<size_t>(focus_) % buttons.size()];
}

void PausePanel::MoveFocus(int step) {
  const int count = static_cast<int>(PageButtons().size());
  if (count == 0) return;
  // Adding count before the second modulo wraps a step up from the top: with 3 buttons, focus 0
  // and step -1 give -1, then 2.
  focus_ = ((focus_ + step) % count + count) % count;
  ShowFocus();
}

// The button in focus stands out a little; the rest rest at their own size.
void PausePanel::ShowFocus() {
  engine::Button* focused = Focused();
  // Both pages are walked, not just the open one, so a button that had the focus before a page
  // change goes back to its own size.
  for (const char* page : {"Menu/Box", "Menu/Settings"}) {
    Transform* t = transform().Find(page);
    if (!t) continue;
    for (engine::Button* b : t->gameObject().GetComponentsInChildren<engine::Button>(true)) {
      const float s = b == focused ? FOCUS_SCALE : 1.0f;
      b->transform().SetLocalScale({s, s, 1.0f});
    }
  }
}

bool PausePanel::IsOpen() const { return menu_ && menu_->activeSelf(); }
// The settings' own flag can stay set after Resume, which switches off only the menu around them,
// so both are checked.
bool PausePanel::IsSettingsOpen() const { return IsOpen() && settings_ && settings_->activeSelf(); }

void PausePanel::Open() {
  if (!menu_) return;
  // Over whatever the HUD built since the scene loaded (its buttons come from templates).
  transform().SetAsLastSibling();
  menu_->SetActive(true);
  // Resume may have left the settings active; without this the next opening would land on them
  // instead of the menu.
  if (settings_) settings_->SetActive(false);
  ShellState::Of(GetWorld()).paused = true;
  focus_ = 0;
  ShowFocus();
  Refresh();
}

void PausePanel::Resume() {
  if (menu_) menu_->SetActive(false);
  ShellState::Of(GetWorld()).paused = false;
}

void PausePanel::OpenSettings() {
  if (!settings_) return;
  settings_->SetActive(true);
  focus_ = 0;
  // Runs after the page is switched on, since the focused button is looked up on whichever page is
  // open.
  ShowFocus();
  Refresh();
}

void PausePanel::CloseSettings() {
  if (settings_) settings_->SetActive(false);
  focus_ = 1;  // back on the button that opened them
  ShowFocus();
}

// Only raises a flag for the shell: the panel stays open and the game stays paused.
void PausePanel::Quit() { ShellState::Of(GetWorld()).quitRequested = true; }

// The switch as the save holds it: the HUD may have no vibration button to keep it in step.
bool PausePanel::VibrationOn() { return !PlayerPreferences::Of(GetWorld()).IsHapticMuted(); }

void PausePanel::ToggleVibration() {
  // Passes the opposite of what the save holds now. The refresh then reads the save again, so the
  // label shows the stored state and not an assumed one.
  if (Need(uiManager, "uiManager")) uiManager->UpdateHapticState(!VibrationOn());
  Refresh();
}

void PausePanel::Change(void (*edit)(ShellSettings&)) {
  ShellState& shell = ShellState::Of(GetWorld());
  // The edit works on a copy, so the shell sees the new values only through its own Change.
  // Refresh then reads them back from the shell.
  ShellSettings s = shell.settings();
  edit(s);
  shell.Change(s);
  Refresh();
}

void PausePanel::SetLabel(const char* path, const std::string& text) {
  Transform* t = transform().Find(path);
  // Open refreshes while the settings page is still hidden, so the search has to take in inactive
  // objects.
  TextLabel* label = t ? t->gameObject().GetComponentInChildren<TextLabel>(true) : nullptr;
  if (label) label->SetText(text);
}

void PausePanel::Refresh() {
  const ShellSettings& s = ShellState::Of(GetWorld()).settings();
  SetLabel("Menu/Settings/MusicValue", "MUSIC " + Percent(s.musicVolume));
  SetLabel("Menu/Settings/EffectsValue", "EFFECTS " + Percent(s.effectsVolume));
  SetLabel("Menu/Settings/VibrationButton", "VIBRATION: " + OnOff(VibrationOn()));
  SetLabel("Menu/Settings/WindowModeButton",
           std::string("WINDOW: ") + (s.windowMode == WindowMode::Fullscreen ? "FULL SCREEN" : "WINDOWED"));
  SetLabel("Menu/Settings/VsyncButton", "VSYNC: " + OnOff(s.vsync));
  SetLabel("Menu/Settings/AntiAliasingButton", "ANTI-ALIASING: " + OnOff(s.antiAliasing));
  SetLabel("Menu/Settings/KeysText", keysText);
}

}  // namespace game
