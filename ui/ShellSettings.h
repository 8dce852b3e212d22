#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

namespace game {

enum class WindowMode { Windowed, Fullscreen };

// What the player chose in the settings panel that the game's shell applies: the two volumes
// here, the rest by the desktop window. The game's own switches (sound, vibration) stay in its
// preferences.
struct ShellSettings {
  static constexpr int VOLUME_STEP = 10;  // percent, one press of a volume button
  int musicVolume = 100;                  // percent
  int effectsVolume = 100;
  WindowMode windowMode = WindowMode::Windowed;
  bool vsync = true;
  bool antiAliasing = true;

  constexpr bool operator==(const ShellSettings&) const = default;
  // Out-of-range volumes (from a hand-edited file) are brought back into 0..100.
  ShellSettings Clamped() const;
};

std::string_view WindowModeName(WindowMode mode);

// The settings of one world's game and the requests its pause panel makes of the shell around
// it. A world service: the panel changes it, the shell reads it after each frame.
class ShellState {
 public:
  explicit ShellState(engine::World& world) : world_(world) {}
  static ShellState& Of(engine::World& world);

  const ShellSettings& settings() const { return settings_; }
  // The volumes reach the mixer at once; `revision` moves so the shell knows to apply the rest
  // and keep them.
  void Change(const ShellSettings& settings);
  uint64_t revision() const { return revision_; }

  // While the pause panel is open game time stands still.
  bool paused = false;
  // The player asked to leave the game.
  bool quitRequested = false;

 private:
  engine::World& world_;
  ShellSettings settings_;
  uint64_t revision_ = 0;
};

}  // namespace game
