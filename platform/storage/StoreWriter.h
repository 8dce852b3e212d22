#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteStatement.h"

namespace engine {

class SqliteDatabase;

// Carries the store's writes into its SQLite file from a thread of its own, so no write on the
// frame path waits for the disk, nor even pays for waking the thread: the thread looks every
// WRITE_DELAY and commits whatever came in since, in the order made, as one transaction. A
// write is thus in the file (and survives the game being killed) within WRITE_DELAY and the
// time of the batches before it, while Flush and closing have it written at once. A batch the
// disk refuses stays queued, in order, and is tried again after the next write or Flush;
// closing tries once more.
class StoreWriter {
 public:
  static constexpr std::chrono::milliseconds WRITE_DELAY{50};

  // Run on the writer's thread after each committed batch.
  using AfterCommit = std::function<void()>;

  // From here on `db` is used by the writer's thread alone; it must outlive the writer. Throws
  // StorageError, naming `path`, when the writes cannot be prepared.
  StoreWriter(SqliteDatabase& db, const std::filesystem::path& path, AfterCommit afterCommit);
  // Commits what is still queued, then stops the thread.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Queue a write; false while the disk is refusing the writer's batches.
  bool Put(std::string_view key, const SavedValue& value);
  bool Remove(std::string_view key);
  bool RemoveAll();
  // Waits until every write queued so far is committed; false when the disk refused them
  // (they stay queued).
  bool Flush();
  // Writes not yet committed (a batch being tried counts as committed until it fails).
  size_t QueuedCount() const;
  // Why the last batch failed; empty once one succeeds.
  std::string LastFailure() const;

 private:
  struct Write {
    enum class Kind { Put, Remove, RemoveAll };
    Kind kind;
    std::string key;
    SavedValue value;
  };

  bool Queue(Write write);
  bool CanTry() const { return !queued_.empty() && (!failing_ || nudges_ != failedNudge_); }
  void Run();
  // On the thread: one transaction for the whole batch; false (and why) when it was refused.
  bool Commit(const std::vector<Write>& batch, std::string& error);
  bool Apply(const Write& write);

  SqliteDatabase& db_;
  AfterCommit afterCommit_;
  SqliteStatement put_, remove_, removeAll_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;       // the thread: a Flush, or stop
  std::condition_variable committed_;  // Flush: a batch has been tried
  std::vector<Write> queued_;          // not yet committed, in order
  uint64_t queuedCount_ = 0;           // writes ever queued
  uint64_t committedCount_ = 0;        // writes ever committed
  // Every new write or Flush is a nudge; a failed batch is tried again only after a nudge
  // newer than the one it started under, so a refusing disk is not hammered in a loop.
  uint64_t nudges_ = 0;
  uint64_t failedNudge_ = 0;
  bool failing_ = false;
  bool hurry_ = false;  // a Flush or the close waits: no waiting for the next round
  bool stopping_ = false;
  std::string failure_;
  std::thread thread_;
};

}  // namespace engine
