/*
 * Queues writes under mutex_ and commits them in batches, one transaction per batch, under
 * commitMutex_. The thread's timed loop, Flush and the destructor all end in CommitQueued. It lets
 * go of mutex_ while SQLite works, so callers can go on queueing during a slow commit, then
 * records the outcome in the shared counters and failure fields.
 */
#include "platform/storage/StoreWriter.h"

#include <sqlite3.h>

#include <iterator>

#include "platform/storage/RowChecksum.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/StorageError.h"

namespace engine {

StoreWriter::StoreWriter(SqliteDatabase& db, const std::filesystem::path& path, AfterCommit afterCommit)
    : db_(db), afterCommit_(std::move(afterCommit)) {
  // Every statement the writer runs is compiled here, once: none is compiled per batch.
  auto prepare = [&](SqliteStatement& statement, std::string_view sql) {
    if (statement.Prepare(db_.handle(), sql, true) != SQLITE_OK)
      throw StorageError("save file " + path.string() + ": cannot prepare its queries (" + db_.ErrorMessage() + ")");
  };
  prepare(begin_, "BEGIN IMMEDIATE");
  prepare(commit_, "COMMIT");
  prepare(rollback_, "ROLLBACK");
  prepare(put_,
          "INSERT INTO kv(key, value, sum) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum");
  prepare(remove_, "DELETE FROM kv WHERE key = ?1");
  prepare(removeAll_, "DELETE FROM kv");
  // Started last, since Run uses the statements prepared above.
  thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Without the nudge, CanTry would turn down a batch that failed earlier and the final commit
    // would skip it.
    ++nudges_;  // closing tries a refused batch once more
  }
  wake_.notify_one();
  thread_.join();
  std::lock_guard commit(commitMutex_);
  CommitQueued();
}

bool StoreWriter::Put(std::string_view key, const SavedValue& value) {
  return Queue({Write::Kind::Put, std::string(key), value});
}

bool StoreWriter::Remove(std::string_view key) { return Queue({Write::Kind::Remove, std::string(key), 0}); }

bool StoreWriter::RemoveAll() { return Queue({Write::Kind::RemoveAll, {}, 0}); }

bool StoreWriter::Queue(Write write) {
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(write));
  ++queuedCount_;
  ++nudges_;
  return !failing_;
}

bool StoreWriter::Flush() {
  uint64_t target;
  {
    std::lock_guard lock(mutex_);
    target = queuedCount_;
    if (committedCount_ == target) return true;
    ++nudges_;
  }
  // A batch the thread is committing holds the lock until it is in; whatever it did not take
  // is committed here.
  std::lock_guard commit(commitMutex_);
  CommitQueued();
  std::lock_guard lock(mutex_);
  // With 5 writes queued and 3 committed, target is 5: a good batch of 2 gives 5 and true, a
  // refused one leaves 3 and false. The count may pass target when other threads queue meanwhile.
  return committedCount_ >= target;
}

size_t StoreWriter::QueuedCount() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

std::string StoreWriter::LastFailure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void StoreWriter::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Queueing does not notify, so this normally runs out after WRITE_DELAY; only stopping ends it
    // early.
    wake_.wait_for(lock, WRITE_DELAY, [&] { return stopping_; });
    if (stopping_ || !CanTry()) continue;
    // Released first because commitMutex_ must be taken before mutex_; the opposite order could
    // deadlock with Flush.
    lock.unlock();
    {
      std::lock_guard commit(commitMutex_);
      CommitQueued();
    }
    lock.lock();
  }
}

void StoreWriter::CommitQueued() {
  std::unique_lock lock(mutex_);
  if (!CanTry()) return;
  // batch_ is empty here, so the queue starts afresh with the room of the previous batch.
  batch_.swap(queued_);
  const uint64_t nudge = nudges_;
  lock.unlock();
  std::string error;
  const bool ok = Commit(batch_, error);
  lock.lock();
  if (ok) {
    committedCount_ += batch_.size();
    failing_ = false;
    if (!failure_.empty()) {
      failure_.clear();
      failureChanges_.fetch_add(1, std::memory_order_release);
    }
  } else {
    // Back in front of writes queued during the attempt, so a later write to the same key still
    // wins.
    queued_.insert(queued_.begin(), std::make_move_iterator(batch_.begin()), std::make_move_iterator(batch_.end()));
    failing_ = true;
    // If the batch began at nudge 7 and a write arrived meanwhile, nudges_ is 8 and the next look
    // retries; if none came, 7 equals 7 and it waits.
    failedNudge_ = nudge;
    if (error != failure_) {
      failure_ = std::move(error);
      failureChanges_.fetch_add(1, std::memory_order_release);
    }
  }
  batch_.clear();
}

bool StoreWriter::Commit(const std::vector<Write>& batch, std::string& error) {
  if (!Execute(begin_)) {
    error = db_.ErrorMessage();
    return false;
  }
  for (const Write& write : batch)
    if (!Apply(write)) {
      // Read before the rollback, which would replace the connection's message.
      error = db_.ErrorMessage();
      Execute(rollback_);
      return false;
    }
  if (!Execute(commit_)) {
    error = db_.ErrorMessage();
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    Execute(rollback_);
    return false;
  }
  if (afterCommit_) afterCommit_();
  return true;
}

bool StoreWriter::Apply(const Write& write) {
  switch (write.kind) {
    case Write::Kind::Put:
      put_.BindText(1, write.key);
      if (const int* number = std::get_if<int>(&write.value))
        put_.BindInt(2, *number);
      else
        put_.BindText(2, std::get<std::string>(write.value));
      put_.BindInt(3, RowChecksum(write.key, write.value));
      return Execute(put_);
    case Write::Kind::Remove:
      remove_.BindText(1, write.key);
      return Execute(remove_);
    case Write::Kind::RemoveAll:
      return Execute(removeAll_);
  }
  return false;
}

bool StoreWriter::Execute(SqliteStatement& statement) {
  const int rc = statement.Step();
  // Resetting also drops the bindings, which point into the Write's own text without a copy.
  statement.Reset();
  return rc == SQLITE_DONE;
}

}  // namespace engine
