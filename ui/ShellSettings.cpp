/*
 * Keeps the player's volumes in range, hands them to the mixer as fractions and counts every
 * change, so a reader that remembers the last revision can tell when to act.
 */
#include "ui/ShellSettings.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace game {

ShellSettings ShellSettings::Clamped() const {
  ShellSettings s = *this;
  s.musicVolume = std::clamp(s.musicVolume, 0, 100);
  s.effectsVolume = std::clamp(s.effectsVolume, 0, 100);
  return s;
}

std::string_view WindowModeName(WindowMode mode) { return mode == WindowMode::Fullscreen ? "Fullscreen" : "Windowed"; }

ShellState& ShellState::Of(engine::World& world) { return world.GetService<ShellState>(); }

void ShellState::Change(const ShellSettings& settings) {
  // Clamping comes first so the stored settings and the mixer agree: 130 is kept as 100 and
  // reaches the mixer as 1.0.
  settings_ = settings.Clamped();
  auto& mixer = world_.GetService<engine::AudioMixer>();
  mixer.SetGroupVolume(engine::MixGroup::Music, static_cast<float>(settings_.musicVolume) / 100.0f);
  mixer.SetGroupVolume(engine::MixGroup::Effects, static_cast<float>(settings_.effectsVolume) / 100.0f);
  ++revision_;
}

}  // namespace game
