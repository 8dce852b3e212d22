#pragma once

#include <unordered_map>
#include <unordered_set>

#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

// Copies a live object and all its descendants: names, tags, active flags, local poses, and
// every component whose type is registered, with its registered fields. References that point
// inside the copied tree are re-pointed at the copies, as an instance of a template would have
// them; references to anything outside keep their target. Components of unregistered types
// and state a type does not register as a field (a renderer's custom mesh) are not copied.
//
//   ObjectCloner cloner(registry);
//   cloner.Skip(*collider);              // the caller adds its own replacement
//   CreationBatch batch(world);
//   GameObject& copy = cloner.Clone(original);
//   cloner.CopyOf(*renderer);            // the copy of a component, to finish it by hand
//   batch.Finish();                      // creation calls run here
class ObjectCloner {
 public:
  explicit ObjectCloner(const ComponentRegistry& registry) : registry_(registry) {}

  // Leaves this component out of every copy made from now on.
  void Skip(const Component& component) { skipped_.insert(&component); }
  // Builds the copy beside the original (same parent, same local pose). Its creation calls run
  // when the caller's creation batch ends, or at once without one.
  GameObject& Clone(GameObject& original);
  // The copies made by the last Clone; null for what was not copied.
  GameObject* CopyOf(const GameObject& original) const;
  Component* CopyOf(const Component& original) const;

 private:
  struct ComponentPair {
    const ComponentType* type;
    Component* original;
    Component* copy;
  };
  GameObject& CopyObject(World& world, GameObject& original, Transform* parent);
  void CopyFields(const ComponentPair& pair) const;
  void Repoint(void* value, const ValueType& type) const;

  const ComponentRegistry& registry_;
  std::unordered_set<const Component*> skipped_;
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
  std::vector<ComponentPair> pairs_;
};

}  // namespace engine
