#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Template.h"

namespace engine::resources_internal {

// The object tree of a template while it is read: the flat node list plus each node's
// children, so relative paths can be followed before the template is sealed.
class TemplateTree {
 public:
  explicit TemplateTree(std::vector<Template::Node>& nodes) : nodes_(nodes) {}

  // Appends a node under `node.parent` (-1 for the root) and returns its index.
  int Add(Template::Node node);
  Template::Node& at(int index) { return nodes_[index]; }
  const Template::Node& at(int index) const { return nodes_[index]; }
  int size() const { return static_cast<int>(nodes_.size()); }

  // Follows a relative path from `from`: names separated by '/', "." for the object itself and
  // ".." for its parent. Returns -1 when the path leads nowhere.
  int Resolve(int from, std::string_view path) const;
  // The names from the root down to `node`, for messages.
  std::string ObjectPath(int node) const;

 private:
  int Child(int parent, std::string_view name) const;

  std::vector<Template::Node>& nodes_;
  std::vector<std::vector<int>> children_;
};

}  // namespace engine::resources_internal
