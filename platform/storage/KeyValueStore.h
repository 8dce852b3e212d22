#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored value: a whole number or a text.
using SavedValue = std::variant<int, std::string>;

struct StoredEntry {
  std::string key;
  SavedValue value;
};

// The persistent key-value store of the player's progress: integers and strings by key, in an
// SQLite file. The store holds every value in memory as well: reads never touch the file, and
// see a write the moment it returns. Writes reach the file from a platform thread, in the order
// made, in batches (StoreWriter): a write is in the file within StoreWriter::WRITE_DELAY (50 ms)
// and from then on survives the game being killed; Flush commits it at once, on the caller's
// thread, and closing the store writes whatever is left. A power cut may lose the last writes but never damages the file.
// Reads of an absent key, or of a key that holds the other kind of value, give the default.
// Main thread only.
class KeyValueStore {
 public:
  // Opens the save at `path`, creating it and its folder if needed, and holds an advisory lock
  // on it until closed. A damaged file is moved aside and a new save started, and rows whose
  // checksum does not match read as absent (see notice()); a file that cannot be used at all,
  // or that another copy of the game holds, throws StorageError with a one-line message.
  static KeyValueStore Open(const std::filesystem::path& path);
  // A store that lives in memory only and is gone when closed (replays and tests).
  static KeyValueStore InMemory();

  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;
  ~KeyValueStore();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Writes return false while the disk is refusing the store's writes (full, gone); the store
  // keeps the new value in memory all the same, tries the file again with the next write or
  // Flush, and lastError() says why.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Waits until every write so far is in the file; false when the disk refused them.
  bool Flush();
  // Writes made but not yet in the file (0 for a store in memory).
  size_t UnwrittenCount() const;
  // Called once, on the main thread within a write or Flush, when the disk first refuses the
  // store's writes: one line fit to show the player. The store goes on retrying.
  void OnWriteTrouble(std::function<void(const std::string&)> tell);

  // Every stored key, and every key with its value, in key order.
  std::vector<std::string> Keys() const;
  std::vector<StoredEntry> Entries() const;

  const std::filesystem::path& path() const;
  // What was wrong with the file when this store opened, one line per finding (a damaged file
  // moved aside, values dropped for their checksum); empty if nothing.
  const std::string& notice() const;
  const std::string& lastError() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
