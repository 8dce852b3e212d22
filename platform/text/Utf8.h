#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point at `at` and moves `at` past it; a malformed sequence yields U+FFFD
// and skips one byte, so decoding always advances.
char32_t Next(std::string_view text, size_t& at);
void Append(std::string& out, char32_t codepoint);
size_t Length(std::string_view text);
// Byte offset of code point number `index` (the end of the text when past it).
size_t Offset(std::string_view text, size_t index);

}  // namespace engine::utf8
