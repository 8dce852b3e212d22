#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ValueType.h"

namespace engine {

// A component type known to the registry by name: how to make one and which fields a data
// file may set on it.
class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  using SelfCast = void* (*)(Component&);

  ComponentType(std::string name, std::type_index type, Factory create, SelfCast self);
  ~ComponentType();
  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  std::unique_ptr<Component> Create() const { return create_(); }
  // The component as its registered C++ type, which is what field setters expect.
  void* Self(Component& component) const { return self_(component); }

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view fieldName) const;

  // Whether a Ref<T> described by `refType` can hold a component of this type.
  bool ConvertsTo(const ValueType& refType) const;

  // Typed access by field name, for tools and tests; throws std::invalid_argument when the
  // field is unknown or holds another type.
  template <class F>
  void SetField(Component& component, std::string_view fieldName, const F& value) const {
    Typed<F>(fieldName).set(Self(component), &value);
  }
  template <class F>
  F GetField(Component& component, std::string_view fieldName) const {
    F out{};
    Typed<F>(fieldName).get(Self(component), &out);
    return out;
  }

 private:
  friend class ComponentRegistry;  // declares the fields, once, at registration
  template <class F>
  const FieldInfo& Typed(std::string_view fieldName) const {
    const FieldInfo* field = FindField(fieldName);
    if (!field || field->type->type != std::type_index(typeid(F)))
      throw std::invalid_argument(name_ + " has no field '" + std::string(fieldName) + "' of that type");
    return *field;
  }

  std::string name_;
  std::type_index type_;
  Factory create_;
  SelfCast self_;
  std::vector<FieldInfo> fields_;
  // Made on the first reference-type test: a component's kind can only be asked of an object.
  mutable std::unique_ptr<Component> prototype_;
};

}  // namespace engine
