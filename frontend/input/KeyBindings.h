#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// Which keys steer and which one pauses, by the key names SDL reports ("W", "Up", "Escape").
// A person may rebind them in the settings file; each action takes several keys.
struct KeyBindings {
  std::vector<std::string> up{"Up", "W"};
  std::vector<std::string> down{"Down", "S"};
  std::vector<std::string> left{"Left", "A"};
  std::vector<std::string> right{"Right", "D"};
  std::vector<std::string> pause{"Escape"};

  // The keys as the settings file writes them: names separated by commas ("Up, W"), since
  // some names hold spaces ("Left Shift").
  static std::string Join(const std::vector<std::string>& keys);
  static std::vector<std::string> Split(std::string_view text);
  static bool Has(const std::vector<std::string>& keys, std::string_view name);
};

}  // namespace frontend
