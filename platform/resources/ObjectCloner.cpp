/*
 * Copies a live object tree in two passes inside one creation batch. CopyObject walks the tree,
 * makes the objects and components, and records each original with its copy. CopyFields then
 * carries the registered fields across, and Repoint swaps references by looking their targets up
 * in those records. The records outlast the call, which lets CopyOf answer afterwards.
 */
#include "platform/resources/ObjectCloner.h"

#include "platform/resources/StoredValue.h"

namespace engine {

GameObject& ObjectCloner::Clone(GameObject& original) {
  objects_.clear();
  components_.clear();
  // Pairs left from an earlier Clone would have their fields copied again, over whatever the
  // caller has since changed in those copies.
  pairs_.clear();
  World& world = *original.world();
  CreationBatch batch(world);
  // Every object and component first, so that references inside the tree have their targets.
  GameObject& root = CopyObject(world, original, original.transform().parent());
  // Starts only once the whole tree exists, since a field near the root may refer to a component
  // deep below it.
  for (const ComponentPair& pair : pairs_) CopyFields(pair);
  batch.Finish();
  return root;
}

GameObject* ObjectCloner::CopyOf(const GameObject& original) const {
  auto it = objects_.find(&original);
  return it == objects_.end() ? nullptr : it->second;
}

Component* ObjectCloner::CopyOf(const Component& original) const {
  auto it = components_.find(&original);
  return it == components_.end() ? nullptr : it->second;
}

GameObject& ObjectCloner::CopyObject(World& world, GameObject& original, Transform* parent) {
  GameObject& copy = *world.CreateObject(original.name(), parent);
  copy.SetTag(original.tag());
  Transform& from = original.transform();
  Transform& to = copy.transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  // Uses the object's own flag, so a copy of an object that is off only through its parent stays
  // switched on itself.
  if (!original.activeSelf()) copy.SetActive(false);
  objects_[&original] = &copy;
  for (const auto& owned : original.components()) {
    Component* component = owned.get();
    // Components left out here or just below get no entry in the maps, so references to them from
    // inside the tree keep pointing at the original.
    if (!component->IsAlive() || skipped_.count(component) != 0) continue;
    // typeid on the dereferenced component gives its most derived type, which is the key the
    // registry is searched by.
    const ComponentType* type = registry_.Find(std::type_index(typeid(*component)));
    if (!type) continue;
    Component* made = copy.AddComponent(type->Create());
    if (!component->enabled()) made->SetEnabled(false);
    components_[component] = made;
    pairs_.push_back({type, component, made});
  }
  // A snapshot of the children: the copies join the original's parent, never the original.
  std::vector<Transform*> children = from.children();
  for (Transform* child : children)
    if (child->gameObject().IsAlive()) CopyObject(world, child->gameObject(), &to);
  return copy;
}

void ObjectCloner::CopyFields(const ComponentPair& pair) const {
  const void* from = pair.type->Self(*pair.original);
  void* to = pair.type->Self(*pair.copy);
  for (const FieldInfo& field : pair.type->fields()) {
    // Each field passes through a value of its own, so re-pointing changes that value before it
    // reaches the copy.
    StoredValue value(*field.type);
    field.get(from, value.get());
    Repoint(value.get(), *field.type);
    field.set(to, value.get());
  }
}

void ObjectCloner::Repoint(void* value, const ValueType& type) const {
  switch (type.kind) {
    case ValueKind::ObjectRef:
      // A null reference, or a target with no copy, leaves the value as read.
      if (auto* target = static_cast<GameObject*>(type.readEntity(value)))
        if (GameObject* copy = CopyOf(*target)) type.assignObject(value, copy);
      return;
    case ValueKind::ComponentRef:
      if (auto* target = static_cast<Component*>(type.readEntity(value)))
        if (Component* copy = CopyOf(*target)) type.assignComponent(value, copy);
      return;
    case ValueKind::List:
      // Elements are re-pointed in place through at(), so a list needs no write back.
      for (size_t i = 0, n = type.size(value); i < n; ++i) Repoint(type.at(value, i), *type.element);
      return;
    case ValueKind::Record:
      for (const FieldInfo& field : type.fields) {
        // Record fields are read out, re-pointed and set again, which also serves fields reached
        // through a getter and setter. The recursion handles a list of records that hold
        // references.
        StoredValue inner(*field.type);
        field.get(value, inner.get());
        Repoint(inner.get(), *field.type);
        field.set(value, inner.get());
      }
      return;
    // Other kinds hold no references to re-point.
    default:
      return;
  }
}

}  // namespace engine
