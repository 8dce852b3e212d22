#pragma once

#include <string>
#include <string_view>

namespace engine {

// A tween's id, text or a number, by which tweens are found and controlled together.
class TweenId {
 public:
  TweenId() = default;
  TweenId(std::string text) : text_(std::move(text)), kind_(Kind::Text) {}  // NOLINT: implicit
  TweenId(const char* text) : TweenId(std::string(text)) {}                 // NOLINT: implicit
  TweenId(std::string_view text) : TweenId(std::string(text)) {}            // NOLINT: implicit
  TweenId(int number) : number_(number), kind_(Kind::Number) {}             // NOLINT: implicit

  bool IsSet() const { return kind_ != Kind::None; }
  bool operator==(const TweenId&) const = default;

 private:
  enum class Kind : uint8_t { None, Text, Number };
  std::string text_;
  int number_ = 0;
  Kind kind_ = Kind::None;
};

}  // namespace engine
