/*
 * Keeps the registry's name and type indexes consistent and answers lookups in them. Components
 * and value types share one set of names, so both registration paths check both name maps, and do
 * so before changing an index: a refused name leaves the indexes as they were. Lookups return null
 * for what they don't know.
 */
#include "platform/reflect/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

ComponentType& ComponentRegistry::AddComponentType(std::unique_ptr<ComponentType> type) {
  if (componentsByName_.count(type->name()) || typesByName_.count(type->name()))
    throw std::logic_error("type name '" + type->name() + "' registered twice");
  if (componentsByType_.count(type->type()))
    throw std::logic_error("component type '" + type->name() + "' registered twice");
  // Taken before the move below; the object keeps this address when components_ grows.
  ComponentType& ref = *type;
  componentsByName_.emplace(ref.name(), &ref);
  componentsByType_.emplace(ref.type(), &ref);
  components_.push_back(std::move(type));
  return ref;
}

// The description may be older than its name, made when a field first used the type. Naming it in
// place reaches the fields that already point at it.
void ComponentRegistry::NameType(ValueType& vt, std::string name, ValueKind expected) {
  if (vt.kind != expected) throw std::logic_error("'" + name + "' is not a type of that kind");
  if (vt.registered) throw std::logic_error("type '" + name + "' registered twice (first as '" + vt.name + "')");
  if (componentsByName_.count(name) || typesByName_.count(name))
    throw std::logic_error("type name '" + name + "' registered twice");
  vt.name = name;
  vt.registered = true;
  typesByName_.emplace(std::move(name), &vt);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = componentsByName_.find(std::string(name));
  return it == componentsByName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = componentsByType_.find(type);
  return it == componentsByType_.end() ? nullptr : it->second;
}

const ValueType* ComponentRegistry::FindType(std::type_index type) const {
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : it->second.get();
}

const std::vector<FieldInfo>* ComponentRegistry::FieldsOf(std::type_index type) const {
  if (const ComponentType* c = Find(type)) return &c->fields();
  const ValueType* vt = FindType(type);
  // A record seen only as a field type has no declared fields yet, so it counts as unknown until
  // registered; Inherits throws on that null.
  return vt && vt->kind == ValueKind::Record && vt->registered ? &vt->fields : nullptr;
}

const std::vector<FieldInfo>* RegisteredFieldsOf(const ComponentRegistry& registry, std::type_index type) {
  return registry.FieldsOf(type);
}

}  // namespace engine
