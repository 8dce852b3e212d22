#pragma once

#include <filesystem>

namespace engine {

// An advisory lock on the save file, held for as long as the store is open, so two copies of
// the game never write one save: the second refuses to start. It is a lock on the open file
// (flock), apart from SQLite's own record locks, and the kernel drops it when the process ends,
// a crash included, so a killed game never leaves a save locked.
class SaveLock {
 public:
  SaveLock() = default;
  // Creates the file when it is missing (an empty file is a new save to SQLite). Throws
  // StorageError, naming `path`, when another process holds the lock or the file cannot be opened.
  explicit SaveLock(const std::filesystem::path& path);
  ~SaveLock();
  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
