#pragma once

#include <functional>
#include <string>

namespace engine {

struct ValueType;

// A named field of a component or a record. `owner` points at the object as its registered
// C++ type (ComponentType::Self gives that for a component); `value` at a value of `type`.
struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  std::function<void(void* owner, const void* value)> set;
  std::function<void(const void* owner, void* out)> get;
};

}  // namespace engine
