#pragma once

#include <functional>
#include <string>

#include "platform/tween/TweenAnimator.h"

namespace engine {

// Counts whole numbers from one value to another and writes each as text, optionally with
// comma thousands separators ("12,345").
class CounterAnimator final : public TweenAnimator {
 public:
  CounterAnimator(std::function<void(const std::string&)> setter, int from, int to, bool thousandsSeparator);

  void Start() override {}
  void Apply(const TweenProgress& p) override;

  static void Format(int value, bool thousandsSeparator, std::string& out);

 private:
  std::function<void(const std::string&)> setter_;
  int from_;
  int to_;
  bool thousands_;
  std::string text_;  // reused frame after frame
};

}  // namespace engine
