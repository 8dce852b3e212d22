#pragma once

#include <memory>

#include "platform/reflect/ValueType.h"

namespace engine {

// A value of a reflected type, made once when a data file is read and shared by the templates
// that nest it. Immutable once loading is done.
class StoredValue {
 public:
  StoredValue() = default;
  explicit StoredValue(const ValueType& type);

  const ValueType& type() const { return *type_; }
  void* get() { return value_.get(); }
  const void* get() const { return value_.get(); }
  explicit operator bool() const { return value_ != nullptr; }

 private:
  const ValueType* type_ = nullptr;
  std::shared_ptr<void> value_;
};

}  // namespace engine
