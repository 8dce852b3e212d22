/*
 * Shows the key-value store in the state snapshot and feeds it to the world's state hash, through
 * two callbacks that hold a reference to the store and read its entries each time they run.
 */
#include "platform/automation/SaveSnapshot.h"

#include <variant>

#include "platform/core/World.h"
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

void AddSaveToStateHash(World& world, const KeyValueStore& store) {
  world.AddStateHasher([&store](std::vector<uint8_t>& bytes) {
    auto put = [&](const void* data, size_t size) {
      const auto* b = static_cast<const uint8_t*>(data);
      bytes.insert(bytes.end(), b, b + size);
    };
    for (const StoredEntry& entry : store.Entries()) {
      // Lengths first, so that no two different saves give the same bytes.
      uint64_t keySize = entry.key.size();
      // The key "ab" gives an eight-byte 2 and then its two letters, so the end of a key is known
      // from the bytes before it.
      put(&keySize, sizeof keySize);
      put(entry.key.data(), entry.key.size());
      if (const int* number = std::get_if<int>(&entry.value)) {
        uint8_t kind = 0;
        // The kind byte keeps a number apart from a text whose bytes happen to match it. A number
        // needs no length, since an int has a fixed size.
        put(&kind, 1);
        put(number, sizeof *number);
      } else {
        const std::string& text = std::get<std::string>(entry.value);
        uint8_t kind = 1;
        uint64_t size = text.size();
        put(&kind, 1);
        put(&size, sizeof size);
        put(text.data(), text.size());
      }
    }
  });
}

}  // namespace engine
