/*
 * Builds a type-erased value and pairs it with its type's own destroy function.
 */
#include "platform/resources/StoredValue.h"

namespace engine {

StoredValue::StoredValue(const ValueType& type) : type_(&type), value_(type.create(), type.destroy) {}

}  // namespace engine
