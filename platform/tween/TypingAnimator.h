#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/tween/TweenAnimator.h"
#include "platform/tween/TweenOptions.h"

namespace engine {

// Types a text letter by letter over the text shown when the tween starts. Characters not yet
// typed show the old text, shortened in step when it is the longer one, or random stand-ins
// that change every frame. Counts characters, not bytes, of UTF-8 text.
class TypingAnimator final : public TweenAnimator {
 public:
  TypingAnimator(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                 std::string text, ScrambleMode scramble, Random& random);

  void Start() override;
  void Apply(const TweenProgress& p) override;

 private:
  void AppendScrambled(size_t count);

  std::function<std::string()> getter_;
  std::function<void(const std::string&)> setter_;
  std::string end_;
  std::string start_;
  std::vector<size_t> endChars_;    // byte offset of each character, and the length at the back
  std::vector<size_t> startChars_;
  ScrambleMode scramble_;
  Random* random_;
  std::string text_;  // reused frame after frame
};

}  // namespace engine
