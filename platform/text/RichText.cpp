/*
 * Turns label text with size and colour tags into a flat list of styled characters. Parse walks
 * the bytes and offers what stands between angle brackets to TryTag, which pushes or pops a size
 * or colour. The tops of the two stacks style the characters that follow.
 */
#include "platform/text/RichText.h"

#include <charconv>

#include "platform/text/Utf8.h"

namespace engine {

namespace {

// The whole string must be a number, so "12a" fails.
bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size();
}

// "N", "Npx", "N%", "+N", "-N" relative to the size in force.
bool ParseSize(std::string_view value, float current, float baseSize, float& out) {
  if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
  if (!value.empty() && value.back() == '%') {
    float percent;
    if (!ParseNumber(value.substr(0, value.size() - 1), percent)) return false;
    // Percentages go by the base size even inside another size tag: 50% of 36 is 18.
    out = baseSize * percent / 100.0f;
    return true;
  }
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    float delta;
    // The sign is cut off first because from_chars accepts no leading plus.
    if (!ParseNumber(value.substr(1), delta)) return false;
    out = current + (value.front() == '+' ? delta : -delta);
    return true;
  }
  return ParseNumber(value, out);
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// Tag names are case-insensitive, values are not.
bool NameIs(std::string_view tag, std::string_view name) {
  // This tests a prefix, and name must be lower case. Callers matching a closing tag check the
  // length too, so "/sizes" does not pass for "/size".
  if (tag.size() < name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = tag[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != name[i]) return false;
  }
  return true;
}

}  // namespace

bool RichText::TryTag(std::string_view tag, float baseSize) {
  if (tag.size() == 5 && NameIs(tag, "/size")) {
    // The bottom entry is the base size and must stay, as Parse reads the top for each character.
    if (sizes_.size() <= 1) return false;
    sizes_.pop_back();
    return true;
  }
  if (tag.size() == 6 && NameIs(tag, "/color")) {
    if (colors_.empty()) return false;
    colors_.pop_back();
    return true;
  }
  if (NameIs(tag, "size=")) {
    float size;
    // A relative size can fall below zero, as -40 does at 36; the tag then stays as text.
    if (!ParseSize(Unquote(tag.substr(5)), sizes_.back(), baseSize, size) || size < 0) return false;
    sizes_.push_back(size);
    return true;
  }
  std::string_view colour;
  if (NameIs(tag, "color=")) colour = Unquote(tag.substr(6));
  else if (tag.starts_with("#")) colour = tag;
  else return false;
  Color c;
  if (!Color::TryParseHtml(colour, c)) return false;
  colors_.push_back(c);
  return true;
}

void RichText::Parse(std::string_view text, float baseSize, bool richText, std::vector<StyledChar>& out) {
  out.clear();
  // The parser is reused, so tags left open in the last text must not carry over.
  sizes_.assign(1, baseSize);
  colors_.clear();
  size_t at = 0;
  while (at < text.size()) {
    if (richText && text[at] == '<') {
      size_t close = text.find('>', at + 1);
      if (close != std::string_view::npos && TryTag(text.substr(at + 1, close - at - 1), baseSize)) {
        at = close + 1;
        continue;
      }
    }
    // After a failed tag just the "<" is taken literally, so in "<b <size=10>" the inner tag still
    // counts.
    StyledChar c;
    // Taken before Next moves the position on.
    c.sourceIndex = static_cast<uint32_t>(at);
    c.codepoint = utf8::Next(text, at);
    c.fontSize = sizes_.back();
    if (!colors_.empty()) {
      c.color = colors_.back();
      c.hasColor = true;
    }
    out.push_back(c);
  }
}

}  // namespace engine
