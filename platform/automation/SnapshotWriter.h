#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

struct SnapshotNode;
class SnapshotList;

// Writes the fields of one object of the state snapshot. Keys keep the order they are written
// in; writing a key again replaces its value. Game code fills snapshots through this class and
// never sees the JSON underneath.
class SnapshotWriter {
 public:
  explicit SnapshotWriter(SnapshotNode& node) : node_(node) {}

  void Int(std::string_view key, int64_t value);
  void Number(std::string_view key, double value);
  void Bool(std::string_view key, bool value);
  void Text(std::string_view key, std::string_view value);
  void Null(std::string_view key);
  void Object(std::string_view key, const std::function<void(SnapshotWriter&)>& fill);
  void List(std::string_view key, const std::function<void(SnapshotList&)>& fill);

 private:
  SnapshotNode& node_;
};

// Writes the items of a list in the snapshot.
class SnapshotList {
 public:
  explicit SnapshotList(SnapshotNode& node) : node_(node) {}

  void Int(int64_t value);
  void Number(double value);
  void Bool(bool value);
  void Text(std::string_view value);
  void Object(const std::function<void(SnapshotWriter&)>& fill);

 private:
  SnapshotNode& node_;
};

}  // namespace engine
