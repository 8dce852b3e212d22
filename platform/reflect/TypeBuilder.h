#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ValueType.h"

namespace engine {

class ComponentRegistry;

template <class F>
const ValueType& ReflectedType(ComponentRegistry& registry);
const std::vector<FieldInfo>* RegisteredFieldsOf(const ComponentRegistry& registry, std::type_index type);

// Declares the fields of a registered component or record, one call per field:
//   registry.Register<BoxCollider>("BoxCollider")
//       .Field("size", &BoxCollider::size)
//       .Property("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetTrigger);
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(ComponentRegistry& registry, std::vector<FieldInfo>& fields, std::string typeName)
      : registry_(registry), fields_(fields), typeName_(std::move(typeName)) {}

  // A data member, of T or of one of its bases.
  template <class F, class B>
  TypeBuilder& Field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the registered type");
    FieldInfo f;
    f.name = std::move(name);
    f.type = &ReflectedType<F>(registry_);
    f.set = [member](void* owner, const void* value) {
      static_cast<T*>(owner)->*member = *static_cast<const F*>(value);
    };
    f.get = [member](const void* owner, void* out) {
      *static_cast<F*>(out) = static_cast<const T*>(owner)->*member;
    };
    return Add(std::move(f));
  }

  // A value read through `getter` and written through `setter`: member functions of T (or of
  // a base), or callables taking (const T&) and (T&, value).
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using F = std::decay_t<std::invoke_result_t<G, const T&>>;
    static_assert(std::is_invocable_v<S, T&, const F&>, "the setter must take the getter's type");
    FieldInfo f;
    f.name = std::move(name);
    f.type = &ReflectedType<F>(registry_);
    f.set = [setter](void* owner, const void* value) {
      std::invoke(setter, *static_cast<T*>(owner), *static_cast<const F*>(value));
    };
    f.get = [getter](const void* owner, void* out) {
      *static_cast<F*>(out) = std::invoke(getter, *static_cast<const T*>(owner));
    };
    return Add(std::move(f));
  }

  // Takes over every field registered so far for Base, a registered base class of T.
  template <class Base>
  TypeBuilder& Inherits() {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base of T");
    const std::vector<FieldInfo>* baseFields = RegisteredFieldsOf(registry_, typeid(Base));
    if (!baseFields) throw std::logic_error(typeName_ + ": its base type is not registered yet");
    for (const FieldInfo& base : *baseFields) {
      FieldInfo f = base;
      f.set = [set = base.set](void* owner, const void* value) {
        set(static_cast<Base*>(static_cast<T*>(owner)), value);
      };
      f.get = [get = base.get](const void* owner, void* out) {
        get(static_cast<const Base*>(static_cast<const T*>(owner)), out);
      };
      Add(std::move(f));
    }
    return *this;
  }

 private:
  TypeBuilder& Add(FieldInfo f) {
    for (const FieldInfo& existing : fields_)
      if (existing.name == f.name) throw std::logic_error(typeName_ + ": field '" + f.name + "' registered twice");
    fields_.push_back(std::move(f));
    return *this;
  }

  ComponentRegistry& registry_;
  std::vector<FieldInfo>& fields_;
  std::string typeName_;
};

}  // namespace engine
