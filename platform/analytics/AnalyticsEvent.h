#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One event reported to analytics: a name, its properties in the order given, and the game
// time it happened at.
struct AnalyticsEvent {
  using Value = std::variant<bool, double, std::string>;

  std::string name;
  std::vector<std::pair<std::string, Value>> properties;
  double gameTime = 0.0;

  const Value* Find(std::string_view property) const {
    for (auto& [key, value] : properties)
      if (key == property) return &value;
    return nullptr;
  }
};

}  // namespace engine
