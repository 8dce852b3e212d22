/*
 * Keeps a child list beside a node list owned elsewhere, so that paths can be walked both up and
 * down while the tree is still growing.
 */
#include "platform/resources/internal/TemplateTree.h"

namespace engine::resources_internal {

// A parent must be added before its children. Both lists grow together, so one index serves both.
int TemplateTree::Add(Template::Node node) {
  int index = size();
  int parent = node.parent;
  nodes_.push_back(std::move(node));
  children_.emplace_back();
  if (parent >= 0) children_[parent].push_back(index);
  return index;
}

int TemplateTree::Child(int parent, std::string_view name) const {
  for (int child : children_[parent])
    if (nodes_[child].name == name) return child;
  return -1;
}

// From a node "Hand", "../Head" climbs to its parent, then takes the first-added child named
// "Head". Climbing past the root yields -1 and ends the walk.
int TemplateTree::Resolve(int from, std::string_view path) const {
  if (path.empty()) return -1;
  int at = from;
  while (!path.empty() && at >= 0) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) return -1;
    if (segment == ".") continue;
    at = segment == ".." ? nodes_[at].parent : Child(at, segment);
    if (slash != std::string_view::npos && path.empty()) return -1;  // a trailing '/'
  }
  return at;
}

std::string TemplateTree::ObjectPath(int node) const {
  std::string path = nodes_[node].name;
  for (int p = nodes_[node].parent; p >= 0; p = nodes_[p].parent) path = nodes_[p].name + "/" + path;
  return path;
}

}  // namespace engine::resources_internal
