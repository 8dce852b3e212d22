#include "platform/automation/SaveSnapshot.h"

#include <variant>

#include "platform/storage/KeyValueStore.h"

namespace engine {

SnapshotBuilder::Fields SaveSnapshotFields(const KeyValueStore& store) {
  return [&store](SnapshotWriter& out) {
    out.Object("save", [&](SnapshotWriter& save) {
      for (const StoredEntry& entry : store.Entries()) {
        if (const int* number = std::get_if<int>(&entry.value))
          save.Int(entry.key, *number);
        else
          save.Text(entry.key, std::get<std::string>(entry.value));
      }
    });
  };
}

}  // namespace engine
