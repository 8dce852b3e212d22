/*
 * Fills JSON nodes through two narrow writers, one for keyed fields and one for list items. Plain
 * values go straight into the node a writer refers to, while nested objects and lists are built in
 * a local node by a callback and then moved into the parent. The writer given to a callback refers
 * to that local node, so it must not be kept after the callback returns.
 */
#include "platform/automation/SnapshotWriter.h"

#include "platform/automation/detail/SnapshotNode.h"

namespace engine {

namespace {

// Creates a missing key at the end of the object; an existing one keeps its position, so rewriting
// it doesn't reorder the line.
nlohmann::ordered_json& Slot(SnapshotNode& node, std::string_view key) {
  return node.value[std::string(key)];
}

}  // namespace

void SnapshotWriter::Int(std::string_view key, int64_t value) { Slot(node_, key) = value; }
void SnapshotWriter::Number(std::string_view key, double value) { Slot(node_, key) = value; }
void SnapshotWriter::Bool(std::string_view key, bool value) { Slot(node_, key) = value; }
void SnapshotWriter::Text(std::string_view key, std::string_view value) { Slot(node_, key) = value; }
void SnapshotWriter::Null(std::string_view key) { Slot(node_, key) = nullptr; }

// The child is attached only once `fill` has returned, so an exception from it leaves this key in
// the parent as it was.
void SnapshotWriter::Object(std::string_view key, const std::function<void(SnapshotWriter&)>& fill) {
  SnapshotNode child{nlohmann::ordered_json::object()};
  SnapshotWriter writer(child);
  fill(writer);
  Slot(node_, key) = std::move(child.value);
}

void SnapshotWriter::List(std::string_view key, const std::function<void(SnapshotList&)>& fill) {
  // Starting from an array rather than a null value makes a list with no items come out as [].
  SnapshotNode child{nlohmann::ordered_json::array()};
  SnapshotList list(child);
  fill(list);
  Slot(node_, key) = std::move(child.value);
}

void SnapshotList::Int(int64_t value) { node_.value.push_back(value); }
void SnapshotList::Number(double value) { node_.value.push_back(value); }
void SnapshotList::Bool(bool value) { node_.value.push_back(value); }
void SnapshotList::Text(std::string_view value) { node_.value.push_back(value); }

void SnapshotList::Object(const std::function<void(SnapshotWriter&)>& fill) {
  SnapshotNode child{nlohmann::ordered_json::object()};
  SnapshotWriter writer(child);
  fill(writer);
  node_.value.push_back(std::move(child.value));
}

}  // namespace engine
