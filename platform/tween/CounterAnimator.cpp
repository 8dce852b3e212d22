/*
 * Mixes two integers by the tween's progress and passes the result to a setter as text, reusing
 * one string as the buffer.
 */
#include "platform/tween/CounterAnimator.h"

#include <charconv>

#include "platform/tween/ValueAnimator.h"

namespace engine {

CounterAnimator::CounterAnimator(std::function<void(const std::string&)> setter, int from, int to,
                                 bool thousandsSeparator)
    : setter_(std::move(setter)), from_(from), to_(to), thousands_(thousandsSeparator) {}

void CounterAnimator::Format(int value, bool thousandsSeparator, std::string& out) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  out.clear();
  const char* p = digits;
  if (*p == '-') out.push_back(*p++);
  // Counted after the sign, so a minus never shifts the grouping.
  const auto count = end - p;
  for (auto i = 0; i < count; ++i) {
    // A comma goes in where the digits left are a multiple of three: 12345 has count 5, so it
    // falls before i = 2.
    if (thousandsSeparator && i > 0 && (count - i) % 3 == 0) out.push_back(',');
    out.push_back(p[i]);
  }
}

void CounterAnimator::Apply(const TweenProgress& p) {
  const int value = MixValue(from_, to_, p.increments, p.eased);
  Format(value, thousands_, text_);
  setter_(text_);
}

}  // namespace engine
