#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/reflect/ValueKind.h"

namespace engine {

// A material: a main colour plus named float and colour properties (for example a ring's
// "_Arc2" angle). Shared between the renderers that use it; changes show on all of them.
class Material {
 public:
  explicit Material(std::string name = "Default") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }

  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  Color GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
  }
  void SetColor(const std::string& property, Color value) { colors_[property] = value; }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::string name_;
  Color color_ = Color::White();
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

using MaterialRef = std::shared_ptr<Material>;

// Data files name it by resource path.
template <>
struct ResourceValueKind<MaterialRef> {
  static constexpr bool resource = true;
  static constexpr ValueKind kind = ValueKind::Material;
};

}  // namespace engine
