/*
 * Converts key lists to and from comma-separated text and looks names up by exact, case-sensitive
 * match.
 */
#include "frontend/input/KeyBindings.h"

#include <algorithm>

namespace frontend {

std::string KeyBindings::Join(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& k : keys) {
    if (!text.empty()) text += ", ";
    text += k;
  }
  return text;
}

std::vector<std::string> KeyBindings::Split(std::string_view text) {
  std::vector<std::string> keys;
  size_t start = 0;
  // "Up, W" has 5 characters: the first pass takes 0 to 2, the second starts at 3, finds no comma
  // and ends at 5, and a start of 6 stops the loop. Blank pieces, as in "Up,,W" or empty text, are
  // dropped.
  while (start <= text.size()) {
    size_t end = std::min(text.find(',', start), text.size());
    std::string_view key = text.substr(start, end - start);
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    if (!key.empty()) keys.emplace_back(key);
    start = end + 1;
  }
  return keys;
}

bool KeyBindings::Has(const std::vector<std::string>& keys, std::string_view name) {
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

}  // namespace frontend
