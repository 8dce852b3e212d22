/*
 * Looks up a type's fields and enum cases by linear scan. The first match wins, so when two enum
 * names share a number, EnumeratorName returns the one registered earlier.
 */
#include "platform/reflect/ValueType.h"

namespace engine {

// The result points into fields, so it is valid only while that vector stays unchanged.
const FieldInfo* ValueType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

bool ValueType::FindEnumerator(std::string_view caseName, int64_t& number) const {
  for (const auto& [name, value] : enumerators)
    if (name == caseName) {
      number = value;
      return true;
    }
  return false;
}

std::string_view ValueType::EnumeratorName(int64_t number) const {
  for (const auto& [name, value] : enumerators)
    if (value == number) return name;
  return {};
}

}  // namespace engine
