/*
 * Fills the type-erased operations of a ValueType from a C++ type known at compile time, so values
 * can later be handled through void pointers. IsRef and IsVector recognise the two wrapper
 * templates and expose what they hold. DescribeCommon supplies what every field type needs, and
 * DescribeInteger adds a range and conversions for integers and enums.
 */
#pragma once

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/reflect/ValueType.h"

namespace engine {

class ComponentRegistry;

namespace reflect_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class F>
void DescribeCommon(ValueType& vt) {
  static_assert(std::is_default_constructible_v<F> && std::is_copy_assignable_v<F>,
                "a reflected field type needs a default constructor and copy assignment");
  // Each lambda captures nothing, so it converts to a plain function pointer with F fixed inside.
  // A value must go back to the functions of the ValueType that created it, since the casts check
  // nothing.
  vt.type = typeid(F);
  vt.create = []() -> void* { return new F(); };
  vt.destroy = [](void* p) { delete static_cast<F*>(p); };
  vt.copy = [](void* to, const void* from) { *static_cast<F*>(to) = *static_cast<const F*>(from); };
}

template <class F>
void DescribeInteger(ValueType& vt) {
  using Number = typename std::conditional_t<std::is_enum_v<F>, std::underlying_type<F>, std::type_identity<F>>::type;
  vt.minInteger = static_cast<int64_t>(std::numeric_limits<Number>::min());
  // The maximum of uint64_t does not fit int64_t and is capped at the int64_t maximum; uint8_t
  // keeps its 255.
  vt.maxInteger = std::numeric_limits<Number>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                      ? std::numeric_limits<int64_t>::max()
                      : static_cast<int64_t>(std::numeric_limits<Number>::max());
  // The cast does not check the range, so compare with minInteger and maxInteger first: 300 stored
  // in a uint8_t becomes 44.
  vt.assignInteger = [](void* p, int64_t n) { *static_cast<F*>(p) = static_cast<F>(n); };
  vt.readInteger = [](const void* p) { return static_cast<int64_t>(*static_cast<const F*>(p)); };
}

}  // namespace reflect_detail

// Fills in how the registry sees a field type. Element types of lists come from the registry,
// so a list of records shares the record's description.
template <class F>
void DescribeValue(ComponentRegistry& registry, ValueType& vt);

}  // namespace engine
