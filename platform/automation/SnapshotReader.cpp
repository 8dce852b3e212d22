/*
 * Parses a line once into a shared document and hands out small views, each a pointer to one node
 * plus a share in the document's ownership. Stepping into a child copies that share, so a child
 * view stays valid after the view it came from is gone. A failed step gives a default view with a
 * null node, which the other methods accept, so lookups can be chained without checks between
 * them.
 */
#include "platform/automation/SnapshotReader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

struct SnapshotReader::Document {
  nlohmann::json root;
};

namespace {

const nlohmann::json* Node(const void* node) { return static_cast<const nlohmann::json*>(node); }

}  // namespace

SnapshotReader::SnapshotReader(std::shared_ptr<const Document> document, const void* node)
    : document_(std::move(document)), node_(node) {}

SnapshotReader SnapshotReader::Parse(std::string_view line) {
  auto document = std::make_shared<Document>();
  // With exceptions turned off here, malformed input comes back as a discarded value, tested next,
  // instead of a throw.
  document->root = nlohmann::json::parse(line, nullptr, false);
  if (document->root.is_discarded()) return {};
  // Read before the move below empties `document`; the move passes on ownership only, so the root
  // keeps its address.
  const void* root = &document->root;
  return SnapshotReader(std::move(document), root);
}

bool SnapshotReader::IsNull() const { return !node_ || Node(node_)->is_null(); }
bool SnapshotReader::IsObject() const { return node_ && Node(node_)->is_object(); }
bool SnapshotReader::IsArray() const { return node_ && Node(node_)->is_array(); }
bool SnapshotReader::Has(const char* key) const { return IsObject() && Node(node_)->contains(key); }

SnapshotReader SnapshotReader::operator[](const char* key) const {
  if (!IsObject()) return {};
  const nlohmann::json& object = *Node(node_);
  auto it = object.find(key);
  if (it == object.end()) return {};
  return SnapshotReader(document_, &*it);
}

SnapshotReader SnapshotReader::At(size_t index) const {
  if (!IsArray() || index >= Node(node_)->size()) return {};
  return SnapshotReader(document_, &(*Node(node_))[index]);
}

size_t SnapshotReader::size() const { return IsArray() ? Node(node_)->size() : 0; }

// The range is tested on the double first, so 2147483648 gives the fallback instead of wrapping to
// a negative number.
int SnapshotReader::Int(int fallback) const {
  if (!node_ || !Node(node_)->is_number()) return fallback;
  const double value = Node(node_)->get<double>();
  // Beyond int's range (or not a number at all) is not a count this game writes.
  if (!std::isfinite(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return fallback;
  // The value fits an int by now, so neither conversion can overflow; a fraction is cut towards
  // zero, 3.9 to 3 and -3.9 to -3.
  return Node(node_)->is_number_integer() ? Node(node_)->get<int>() : static_cast<int>(value);
}

double SnapshotReader::Number(double fallback) const {
  return node_ && Node(node_)->is_number() ? Node(node_)->get<double>() : fallback;
}

bool SnapshotReader::Bool(bool fallback) const {
  return node_ && Node(node_)->is_boolean() ? Node(node_)->get<bool>() : fallback;
}

std::string SnapshotReader::Text(const std::string& fallback) const {
  return node_ && Node(node_)->is_string() ? Node(node_)->get<std::string>() : fallback;
}

}  // namespace engine
