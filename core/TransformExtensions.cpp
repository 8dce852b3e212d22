/*
 * Searches object hierarchies by tag or name and turns numbers into text. The single-result
 * searches share one recursive template and differ only in the test they pass, while the tag
 * collection walks the same order without stopping. Number formatting takes its marks from a
 * NumberFormat, by default the one read from the user's locale.
 */
#include "core/TransformExtensions.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>

namespace game {

namespace {

// Tests a child before its descendants and finishes its whole subtree before the next sibling, so
// a deep match under the first child wins over a direct second child.
template <class Match>
GameObject* FindFirst(Transform& parent, const Match& match) {
  for (Transform* child : parent.children()) {
    if (match(child->gameObject())) return &child->gameObject();
    if (GameObject* found = FindFirst(*child, match)) return found;
  }
  return nullptr;
}

void CollectWithTag(Transform& parent, std::string_view tag, std::vector<GameObject*>& out) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().CompareTag(tag)) out.push_back(&child->gameObject());
    CollectWithTag(*child, tag, out);
  }
}

}  // namespace

std::vector<GameObject*> TransformExtensions::FindObjectsWithTag(Transform& parent, std::string_view tag) {
  std::vector<GameObject*> out;
  CollectWithTag(parent, tag, out);
  return out;
}

GameObject* TransformExtensions::FindObjectWithTag(Transform& parent, std::string_view tag) {
  return FindFirst(parent, [&](GameObject& o) { return o.CompareTag(tag); });
}

GameObject* TransformExtensions::FindObjectWithName(Transform& parent, std::string_view name) {
  return FindFirst(parent, [&](GameObject& o) { return o.name() == name; });
}

NumberFormat NumberFormat::User() {
  NumberFormat format;
  try {
    std::locale user("");
    const auto& punct = std::use_facet<std::numpunct<char>>(user);
    // The marks are replaced only together, when the locale has a real first group size; otherwise
    // the English defaults stay.
    if (!punct.grouping().empty() && punct.grouping()[0] > 0) {
      format.groupSeparator = std::string(1, punct.thousands_sep());
      format.decimalSeparator = std::string(1, punct.decimal_point());
      format.groupSize = punct.grouping()[0];
    }
  } catch (const std::runtime_error&) {
    // A locale the system does not have: stay with English.
  }
  return format;
}

std::string TransformExtensions::FormatNumber(double value, int decimalCount, const NumberFormat& format) {
  decimalCount = std::max(0, std::min(decimalCount, 15));
  char buffer[64];
  // Formats the absolute value, so the grouping below counts digits only; the sign is added at the
  // end.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimalCount, std::fabs(value));
  std::string digits(buffer);
  std::string whole = digits.substr(0, digits.find('.'));
  std::string fraction = decimalCount > 0 ? digits.substr(digits.find('.') + 1) : "";
  std::string grouped;
  int size = std::max(1, format.groupSize);
  for (size_t i = 0; i < whole.size(); ++i) {
    // A separator goes in where the digits left are a multiple of the group size: 1234567 with
    // size 3 gets one before index 1 and index 4, giving 1,234,567.
    if (i > 0 && (whole.size() - i) % static_cast<size_t>(size) == 0) grouped += format.groupSeparator;
    grouped += whole[i];
  }
  // The rounded text decides the sign, so -0.001 with two decimals gives "0.00" and not "-0.00".
  bool negative = value < 0 && std::stod(digits) != 0.0;
  std::string out = negative ? "-" + grouped : grouped;
  if (decimalCount > 0) out += format.decimalSeparator + fraction;
  return out;
}

std::string TransformExtensions::FormattedText(float value, int decimalCount, const NumberFormat& format) {
  // The truncated value decides the form: in English with one decimal, 1234 gives "1234" without a
  // separator, and 1234.5 gives "1,234.5".
  auto whole = static_cast<long long>(std::trunc(value));
  if (value - static_cast<float>(whole) > 0.0f) return FormatNumber(value, decimalCount, format);
  return std::to_string(whole);
}

}  // namespace game
