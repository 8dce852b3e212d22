/*
 * Builds each frame's text from the typed part of the new text plus a filler for the rest, and
 * hands it to the setter. Start must run before Apply, since it reads the old text and indexes
 * both texts by character. Apply then cuts only at those offsets, so no multi-byte character is
 * split.
 */
#include "platform/tween/TypingAnimator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view NUMERALS = "0123456789";
constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Byte offsets where the characters of UTF-8 `text` begin, with its size at the back.
std::vector<size_t> CharacterOffsets(const std::string& text) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(i);
  // The closing offset lets a cut after the last character be looked up like the others, and makes
  // the vector non-empty even for empty text.
  offsets.push_back(text.size());
  return offsets;
}

}  // namespace

TypingAnimator::TypingAnimator(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                               std::string text, ScrambleMode scramble, Random& random)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(text)), scramble_(scramble),
      random_(&random) {}

void TypingAnimator::Start() {
  start_ = getter_();
  endChars_ = CharacterOffsets(end_);
  startChars_ = CharacterOffsets(start_);
  text_.reserve(std::max(start_.size(), end_.size()) + 8);
}

void TypingAnimator::AppendScrambled(size_t count) {
  std::string_view pool = scramble_ == ScrambleMode::Numerals ? NUMERALS : LETTERS;
  for (size_t i = 0; i < count; ++i)
    text_.push_back(pool[static_cast<size_t>(random_->Range(0, static_cast<int>(pool.size())))]);
}

void TypingAnimator::Apply(const TweenProgress& p) {
  const size_t endCount = endChars_.size() - 1;
  const size_t startCount = startChars_.size() - 1;
  // Clamped because an easing curve may overshoot 0 to 1. Halves round to even: 5 characters at
  // 0.5 give 2.5, so 2 are typed.
  const double typedExact = std::nearbyint(static_cast<double>(endCount) * std::clamp(p.eased, 0.0f, 1.0f));
  const size_t typed = std::min(endCount, static_cast<size_t>(typedExact));
  text_.assign(end_, 0, endChars_[typed]);
  if (scramble_ != ScrambleMode::None) {
    AppendScrambled(endCount - typed);
  } else if (typed < endCount && typed < startCount) {
    // What is left of the old text; a longer old text shrinks as fast as the new one grows.
    size_t keep = startCount - typed;
    // With 10 old and 4 new characters and 2 typed, keep is 10 - 10 * 2 / 4 = 5, so 7 characters
    // show. The division is fine because typed < endCount rules out zero.
    if (startCount > endCount) keep = startCount - startCount * typed / endCount;
    keep = std::min(keep, startCount - typed);
    text_.append(start_, startChars_[typed], startChars_[typed + keep] - startChars_[typed]);
  }
  setter_(text_);
}

}  // namespace engine
