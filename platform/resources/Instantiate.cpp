/*
 * Turns a template into live objects in two passes inside one creation batch. Build first creates
 * each node's object and components, noting them in two index tables, then SetField writes the
 * stored field values into the new components. A field that holds references is copied first, and
 * PatchRef walks down that copy to put this instance's own objects and components in place. Both
 * public overloads end in Build and differ only in whether the root's pose is overridden.
 */
#include "platform/resources/Instantiate.h"

#include <vector>

namespace engine {

namespace {

// Writes the instance's target into the Ref at the end of `steps`, going down through list
// elements and record fields. Records are copied out, patched and written back, so this works
// for properties as well as plain members.
void PatchRef(void* value, const ValueType& type, const Template::RefTarget& ref, size_t step, GameObject* object,
              Component* component) {
  // The path is used up, so `value` is the reference itself. Steps {2, 1} reach it through list
  // element 2, then field 1 of that record.
  if (step == ref.steps.size()) {
    if (type.kind == ValueKind::ObjectRef)
      type.assignObject(value, object);
    else
      type.assignComponent(value, component);
    return;
  }
  uint32_t index = ref.steps[step];
  if (type.kind == ValueKind::List) {
    PatchRef(type.at(value, index), *type.element, ref, step + 1, object, component);
    return;
  }
  const FieldInfo& field = type.fields[index];
  // A property has no address to patch in place, so the field goes through a scratch value. The
  // set after the recursion is what carries the change back; without it the patch would be lost
  // with the scratch.
  StoredValue scratch(*field.type);
  field.get(value, scratch.get());
  PatchRef(scratch.get(), *field.type, ref, step + 1, object, component);
  field.set(value, scratch.get());
}

void SetField(const Template::Field& field, void* self, const Template& tpl, const std::vector<GameObject*>& objects,
              const std::vector<Component*>& components) {
  // Without references the stored value suits every instance as it is, so no copy is needed.
  if (field.refs.empty()) {
    field.info->set(self, field.value.get());
    return;
  }
  const ValueType& type = field.value.type();
  StoredValue scratch(type);
  // The template is shared by all its instances, so the targets go into a copy and never into the
  // stored value.
  type.copy(scratch.get(), field.value.get());
  for (const Template::RefTarget& ref : field.refs) {
    GameObject* object = objects[ref.node];
    // A negative component index means the reference names the object alone. Otherwise, with a
    // base of 2 for the node, component 1 is components[3], the slot Build filled for k = 1.
    Component* component = ref.component < 0 ? nullptr : components[tpl.componentBase(ref.node) + ref.component];
    PatchRef(scratch.get(), type, ref, 0, object, component);
  }
  field.info->set(self, scratch.get());
}

GameObject* Build(World& world, const Template& tpl, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
  CreationBatch batch(world);
  const auto& nodes = tpl.nodes();
  std::vector<GameObject*> objects(nodes.size());
  std::vector<Component*> components(tpl.componentCount());

  // Objects and components first, so that every reference has its target.
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Template::Node& node = nodes[i];
    // Reads an object made earlier in this loop, so a parent must come before its children in the
    // node list. Only nodes with a negative parent index go under the caller's `parent`.
    Transform* under = node.parent < 0 ? parent : &objects[node.parent]->transform();
    GameObject* object = world.CreateObject(node.name, under);
    if (node.tag != "Untagged") object->SetTag(node.tag);
    Transform& t = object->transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    if (!node.active) object->SetActive(false);
    uint32_t base = tpl.componentBase(i);
    for (size_t k = 0; k < node.components.size(); ++k) {
      const Template::ComponentSpec& spec = node.components[k];
      Component* c = object->AddComponent(spec.type->Create());
      if (!spec.enabled) c->SetEnabled(false);
      components[base + k] = c;
    }
    objects[i] = object;
  }
  // Replaces the root's local pose set above with a world one. `rotation` is read whenever
  // `position` is given, so the two must be passed together.
  if (position) objects[0]->transform().SetPositionAndRotation(*position, *rotation);

  // Then the fields, all before the batch ends and Awake runs.
  for (size_t i = 0; i < nodes.size(); ++i) {
    uint32_t base = tpl.componentBase(i);
    for (size_t k = 0; k < nodes[i].components.size(); ++k) {
      const Template::ComponentSpec& spec = nodes[i].components[k];
      void* self = spec.type->Self(*components[base + k]);
      for (const Template::Field& field : spec.fields) SetField(field, self, tpl, objects, components);
    }
  }
  batch.Finish();
  return objects[0];
}

}  // namespace

GameObject* Instantiate(World& world, const Template& tpl, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(world, tpl, parent, &position, &rotation);
}

GameObject* Instantiate(World& world, const Template& tpl, Transform* parent) {
  return Build(world, tpl, parent, nullptr, nullptr);
}

}  // namespace engine
