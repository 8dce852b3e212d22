#pragma once

#include <atomic>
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
// time of the batches before it. Flush commits what is queued on the caller's own thread, so a
// write waited for costs its transaction and no handoff between threads; closing does the same
// after the thread stops. A batch the disk refuses stays queued, in order, and is tried again
// after the next write or Flush; closing tries once more.
class StoreWriter {
 public:
  static constexpr std::chrono::milliseconds WRITE_DELAY{50};

  // Run after each committed batch, on the thread that committed it.
  using AfterCommit = std::function<void()>;

  // From here on `db` is used by the writer alone, by one thread at a time (whichever commits);
  // it must outlive the writer. Throws StorageError, naming `path`, when the writes cannot be
  // prepared.
  StoreWriter(SqliteDatabase& db, const std::filesystem::path& path, AfterCommit afterCommit);
  // Stops the thread, then commits what is still queued.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Queue a write; false while the disk is refusing the writer's batches.
  bool Put(std::string_view key, const SavedValue& value);
  bool Remove(std::string_view key);
  bool RemoveAll();
  // Commits every write queued so far before it returns (after a batch the thread is committing,
  // if any); false when the disk refused them (they stay queued).
  bool Flush();
  // Writes not yet committed (a batch being tried counts as committed until it fails).
  size_t QueuedCount() const;
  // Why the last batch failed; empty once one succeeds.
  std::string LastFailure() const;
  // Goes up whenever LastFailure() changes: a caller that asks every frame reads this and
  // takes the lock and the copy only when there is something new.
  uint64_t FailureChanges() const { return failureChanges_.load(std::memory_order_acquire); }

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
  // With commitMutex_ held: takes what is queued and commits it as one transaction; a batch
  // refused goes back to the front of the queue.
  void CommitQueued();
  // One transaction for the whole batch; false (and why) when it was refused.
  bool Commit(const std::vector<Write>& batch, std::string& error);
  bool Apply(const Write& write);
  // Steps a statement that returns no rows, then resets it; true when it ran to the end.
  static bool Execute(SqliteStatement& statement);

  SqliteDatabase& db_;
  AfterCommit afterCommit_;
  SqliteStatement begin_, commit_, rollback_, put_, remove_, removeAll_;

  // Held by whoever commits, the thread or a Flush, for the whole batch: batches reach the file
  // one at a time and in the order they were taken. Taken before mutex_, never after.
  std::mutex commitMutex_;
  std::vector<Write> batch_;  // the batch being committed; its room is reused by the queue

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the thread: stop
  std::vector<Write> queued_;     // not yet committed, in order
  uint64_t queuedCount_ = 0;      // writes ever queued
  uint64_t committedCount_ = 0;   // writes ever committed
  // Every new write or Flush is a nudge; a failed batch is tried again only after a nudge
  // newer than the one it started under, so a refusing disk is not hammered in a loop.
  uint64_t nudges_ = 0;
  uint64_t failedNudge_ = 0;
  bool failing_ = false;
  bool stopping_ = false;
  std::string failure_;
  std::atomic<uint64_t> failureChanges_{0};
  std::thread thread_;
};

}  // namespace engine
