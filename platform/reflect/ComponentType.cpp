/*
 * Finds fields by name and decides whether a reference type can hold this component.
 */
#include "platform/reflect/ComponentType.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type, Factory create, SelfCast self)
    : name_(std::move(name)), type_(type), create_(create), self_(self) {}

ComponentType::~ComponentType() = default;

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields_)
    if (f.name == fieldName) return &f;
  return nullptr;
}

bool ComponentType::ConvertsTo(const ValueType& refType) const {
  if (refType.kind != ValueKind::ComponentRef) return false;
  if (refType.type == type_) return true;
  // Built once and kept for later calls; an exact type match has already returned without needing
  // an object.
  if (!prototype_) prototype_ = create_();
  return refType.accepts(*prototype_);
}

}  // namespace engine
