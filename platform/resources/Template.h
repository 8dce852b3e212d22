#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/resources/StoredValue.h"

namespace engine {

// The file (assets/<path>.json) is one object, the root, whose keys are all optional:
//
//   {
//     "name": "Player",            (default: the file name; children default to "GameObject")
//     "tag": "Player", "active": true,
//     "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] or 1},
//     "components": [
//       {"type": "CharCollector", "enabled": true,
//        "fields": {"handPoint": "Body/HandPoint", "stack": ".:CarryStack", "icon": "Icons/Coin"}}
//     ],
//     "children": [
//       {"name": "Body", "children": [{"name": "HandPoint"}]},
//       {"template": "Prefabs/Hat", "name": "Hat", "transform": {...},
//        "overrides": [
//          {"path": "Brim", "component": "MeshRenderer", "field": "material", "value": "Materials/Red"},
//          {"path": "Brim", "component": "BoxCollider", "field": "enabled", "value": false},
//          {"path": "Brim", "field": "active", "value": false}
//        ],
//        "components": [...], "children": [...]}   (added to the instance's root)
//     ]
//   }
//
// Rotations are Euler degrees. Reference fields hold a path relative to the object that owns
// the component: child names separated by '/', "." for the object itself, ".." for its parent,
// optionally ":ComponentType" to pick a component; null is no reference. Override paths start
// at the nested instance's root; without "component" they set the object's name, tag, active,
// position, rotation or scale. Resource fields (sprites, materials) hold resource paths.

// A template read from its data file and made ready to build: a flat list of objects in
// depth-first order (a parent before its children), with nested templates already expanded and
// their overrides applied, every field value already converted and every relative path already
// turned into an index. Building an instance does no parsing and no lookups by name.
class Template {
 public:
  // Where a reference field points inside an instance.
  struct RefTarget {
    std::vector<uint32_t> steps;  // list indices and record field indices down to the Ref
    int node = -1;
    int component = -1;           // among that object's components; -1 is the object itself
  };
  struct Field {
    const FieldInfo* info = nullptr;
    StoredValue value;
    std::vector<RefTarget> refs;  // filled into a copy of `value` for each instance
  };
  struct ComponentSpec {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<Field> fields;
  };
  struct Node {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    int parent = -1;
    std::vector<ComponentSpec> components;
  };

  explicit Template(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  const Node& root() const { return nodes_.front(); }
  size_t objectCount() const { return nodes_.size(); }
  size_t componentCount() const { return componentCount_; }
  // Index of a node's first component among all the components of an instance.
  uint32_t componentBase(size_t node) const { return componentBase_[node]; }

 private:
  friend class TemplateParser;
  // Numbers the components once the node list is final.
  void Seal();

  std::string path_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> componentBase_;
  size_t componentCount_ = 0;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
