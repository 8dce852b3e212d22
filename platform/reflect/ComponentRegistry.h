/*
 * Maps C++ types to descriptions that let data be read and written through untyped pointers.
 * Registering a component or record creates its entry and returns a TypeBuilder that appends to
 * the entry's field list; each field added asks for its type's description, which is made on first
 * use and shared from then on. DescribeValue chooses at compile time what a description can do.
 * Entries live on the heap, so the pointers held by fields, lists and name indexes stay valid as
 * the containers grow.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/ValueTraits.h"
#include "platform/reflect/ValueType.h"

namespace engine {

// The component types, enums and records that data files may name, with their fields. Each
// subsystem registers its own types once at start-up:
//
//   registry.Register<BoxCollider>("BoxCollider")
//       .Field("center", &BoxCollider::center)
//       .Property("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetTrigger);
//   registry.RegisterEnum<ProductType>("ProductType", {{"Meat", ProductType::Meat}});
//   registry.RegisterStruct<SoundEntry>("SoundEntry").Field("name", &SoundEntry::name);
//
// Field types: bool, integers, float, double, std::string, registered enums, Vector2, Vector3,
// Quaternion, Color, Ref<GameObject>, Ref<T> of a component, SpriteRef, MaterialRef,
// registered records, and std::vector of any of these. The registry must outlive every
// template loaded with it.
class ComponentRegistry {
 public:
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  template <class T>
  TypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Register is for components; use RegisterStruct for records");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    // Field setters cast their void pointer straight back to T*, so the last lambda must convert
    // to T* before the type is erased; with several bases the Component address may differ from
    // that of T.
    ComponentType& type = AddComponentType(std::make_unique<ComponentType>(
        name, typeid(T), []() -> std::unique_ptr<Component> { return MakeComponent<T>(); },
        [](Component& c) -> void* { return static_cast<T*>(&c); }));
    return TypeBuilder<T>(*this, type.fields_, std::move(name));
  }

  template <class E>
  void RegisterEnum(std::string name, std::initializer_list<std::pair<std::string, E>> cases) {
    static_assert(std::is_enum_v<E>, "RegisterEnum is for enum types");
    // If a field of type E was declared earlier, this is the entry it already points at, so enums
    // may be registered after their first use.
    ValueType& vt = MutableType<E>();
    std::vector<std::pair<std::string, int64_t>> numbered;
    for (const auto& [caseName, value] : cases) numbered.emplace_back(caseName, static_cast<int64_t>(value));
    // Throws on a second registration, before the first one's enumerators could be overwritten.
    NameType(vt, std::move(name), ValueKind::Enum);
    vt.enumerators = std::move(numbered);
  }

  // The assertion lets other classes through, but NameType throws for a type with a kind of its
  // own: RegisterStruct<Vector3> compiles and fails when run.
  template <class S>
  TypeBuilder<S> RegisterStruct(std::string name) {
    static_assert(std::is_class_v<S> && !std::is_base_of_v<Component, S>, "RegisterStruct is for plain records");
    ValueType& vt = MutableType<S>();
    NameType(vt, name, ValueKind::Record);
    return TypeBuilder<S>(*this, vt.fields, std::move(name));
  }

  const ComponentType* Find(std::string_view name) const;
  // Matches the exact type: a class derived from a registered component is not found through its
  // base.
  const ComponentType* Find(std::type_index type) const;
  template <class T>
  const ComponentType* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // Every registered component type, in registration order.
  const std::vector<std::unique_ptr<ComponentType>>& componentTypes() const { return components_; }

  // How a field type is seen; made on first use.
  template <class F>
  const ValueType& TypeOf() {
    return MutableType<F>();
  }
  // Unlike TypeOf, makes nothing: null until a field or a registration has used the type.
  const ValueType* FindType(std::type_index type) const;

  // The fields of a registered component or record type, or null.
  const std::vector<FieldInfo>* FieldsOf(std::type_index type) const;

 private:
  template <class F>
  ValueType& MutableType() {
    auto it = types_.find(typeid(F));
    if (it != types_.end()) return *it->second;
    // The reference is to the heap object, not the map slot, because describing a list may insert
    // its element type and rehash the map. For a vector of SoundEntry the list entry comes first,
    // then a record entry that RegisterStruct later names.
    ValueType& vt = *types_.emplace(typeid(F), std::make_unique<ValueType>()).first->second;
    DescribeValue<F>(*this, vt);
    return vt;
  }
  ComponentType& AddComponentType(std::unique_ptr<ComponentType> type);
  void NameType(ValueType& vt, std::string name, ValueKind expected);

  // Owns the component types; the two maps below only point into it.
  std::vector<std::unique_ptr<ComponentType>> components_;
  std::unordered_map<std::string, ComponentType*> componentsByName_;
  std::unordered_map<std::type_index, ComponentType*> componentsByType_;
  // Holds unnamed types too, such as float or a list, and records not registered yet.
  std::unordered_map<std::type_index, std::unique_ptr<ValueType>> types_;
  std::unordered_map<std::string, ValueType*> typesByName_;
};

// Lets TypeBuilder, which sees the registry only as a forward declaration, reach TypeOf.
template <class F>
const ValueType& ReflectedType(ComponentRegistry& registry) {
  return registry.TypeOf<F>();
}

template <class F>
void DescribeValue(ComponentRegistry& registry, ValueType& vt) {
  using namespace reflect_detail;
  // Its elements are packed bits without an address, so `at` could not return a pointer to one.
  static_assert(!std::is_same_v<F, std::vector<bool>>, "use std::vector<int> or a record for lists of flags");
  DescribeCommon<F>(vt);
  // Must come before the integral test, which is true for bool as well.
  if constexpr (std::is_same_v<F, bool>) {
    vt.kind = ValueKind::Bool;
  } else if constexpr (std::is_integral_v<F>) {
    vt.kind = ValueKind::Integer;
    DescribeInteger<F>(vt);
  } else if constexpr (std::is_floating_point_v<F>) {
    vt.kind = ValueKind::Real;
    vt.assignReal = [](void* p, double n) { *static_cast<F*>(p) = static_cast<F>(n); };
    vt.readReal = [](const void* p) { return static_cast<double>(*static_cast<const F*>(p)); };
  } else if constexpr (std::is_enum_v<F>) {
    vt.kind = ValueKind::Enum;
    DescribeInteger<F>(vt);
  } else if constexpr (std::is_same_v<F, std::string>) {
    vt.kind = ValueKind::String;
  } else if constexpr (std::is_same_v<F, Vector2>) {
    vt.kind = ValueKind::Vector2;
  } else if constexpr (std::is_same_v<F, Vector3>) {
    vt.kind = ValueKind::Vector3;
  } else if constexpr (std::is_same_v<F, Quaternion>) {
    vt.kind = ValueKind::Quaternion;
  } else if constexpr (std::is_same_v<F, Color>) {
    vt.kind = ValueKind::Color;
  } else if constexpr (ResourceValueKind<F>::resource) {
    vt.kind = ResourceValueKind<F>::kind;
  } else if constexpr (IsRef<F>::value) {
    using Target = typename IsRef<F>::Target;
    // Gives any Ref's target as an Entity, so a reader need not know the target type.
    vt.readEntity = [](const void* ref) -> Entity* { return static_cast<const F*>(ref)->Get(); };
    if constexpr (std::is_same_v<Target, GameObject>) {
      vt.kind = ValueKind::ObjectRef;
      vt.assignObject = [](void* ref, GameObject* target) { *static_cast<F*>(ref) = Ref<GameObject>(target); };
    } else {
      static_assert(std::is_base_of_v<Component, Target>, "Ref fields hold a GameObject or a component");
      vt.kind = ValueKind::ComponentRef;
      // A component of another type casts to null, and the Ref is then built from null instead of
      // a wrong pointer.
      vt.assignComponent = [](void* ref, Component* target) {
        *static_cast<F*>(ref) = Ref<Target>(dynamic_cast<Target*>(target));
      };
      // ComponentType::ConvertsTo asks this of a prototype object, so a Ref to a base class
      // accepts derived components.
      vt.accepts = [](const Component& c) {
        if constexpr (std::is_same_v<Target, Component>)
          return true;
        else
          return dynamic_cast<const Target*>(&c) != nullptr;
      };
    }
  } else if constexpr (IsVector<F>::value) {
    using Element = typename IsVector<F>::Element;
    vt.kind = ValueKind::List;
    vt.element = &registry.TypeOf<Element>();
    vt.size = [](const void* p) { return static_cast<const F*>(p)->size(); };
    vt.resize = [](void* p, size_t n) { static_cast<F*>(p)->resize(n); };
    // Points into the vector's own storage, so a resize can leave it dangling; the index is not
    // checked.
    vt.at = [](void* p, size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
  } else {
    // Any class not matched above lands here as a record, and FieldsOf gives null for it until it
    // is registered.
    static_assert(std::is_class_v<F>, "this field type cannot be reflected");
    vt.kind = ValueKind::Record;  // its fields arrive with RegisterStruct
  }
}

}  // namespace engine
