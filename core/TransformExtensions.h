#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"

namespace game {

// The grouping and decimal marks of a number format.
struct NumberFormat {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  int groupSize = 3;

  static NumberFormat English() { return {}; }
  // The user's locale (LC_ALL / LC_NUMERIC / LANG); English where it names none or no grouping.
  static NumberFormat User();
};

// Hierarchy searches below a parent (depth first, children in order, the parent excluded)
// and number formatting shared by many parts of the game.
struct TransformExtensions {
  static std::vector<GameObject*> FindObjectsWithTag(Transform& parent, std::string_view tag);
  static GameObject* FindObjectWithTag(Transform& parent, std::string_view tag);
  static GameObject* FindObjectWithName(Transform& parent, std::string_view name);
  // A whole value as a plain integer; anything with a fraction with group separators and
  // exactly `decimalCount` decimals.
  static std::string FormattedText(float value, int decimalCount, const NumberFormat& format = NumberFormat::User());
  // `value` with group separators and `decimalCount` decimals (the "n" format; "n0" is 0).
  static std::string FormatNumber(double value, int decimalCount, const NumberFormat& format = NumberFormat::User());
};

}  // namespace game
