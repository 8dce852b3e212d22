#include "platform/storage/StoreWriter.h"

#include <sqlite3.h>

#include <iterator>

#include "platform/storage/RowChecksum.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/storage/StorageError.h"

namespace engine {

StoreWriter::StoreWriter(SqliteDatabase& db, const std::filesystem::path& path, AfterCommit afterCommit)
    : db_(db), afterCommit_(std::move(afterCommit)) {
  auto prepare = [&](SqliteStatement& statement, std::string_view sql) {
    if (statement.Prepare(db_.handle(), sql, true) != SQLITE_OK)
      throw StorageError("save file " + path.string() + ": cannot prepare its queries (" + db_.ErrorMessage() + ")");
  };
  prepare(put_,
          "INSERT INTO kv(key, value, sum) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum");
  prepare(remove_, "DELETE FROM kv WHERE key = ?1");
  prepare(removeAll_, "DELETE FROM kv");
  thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    hurry_ = true;
    ++nudges_;
  }
  wake_.notify_one();
  thread_.join();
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
  std::unique_lock lock(mutex_);
  const uint64_t target = queuedCount_;
  if (committedCount_ == target) return true;
  const uint64_t nudge = ++nudges_;
  hurry_ = true;
  wake_.notify_one();
  // Done when the writes are in, or when a batch started after this call was refused.
  committed_.wait(lock, [&] { return committedCount_ >= target || (failing_ && failedNudge_ >= nudge); });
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
  for (;;) {
    wake_.wait_for(lock, WRITE_DELAY, [&] { return stopping_ || (hurry_ && CanTry()); });
    if (!CanTry()) {
      if (stopping_) return;  // with nothing it may still try
      continue;
    }
    std::vector<Write> batch = std::move(queued_);
    queued_.clear();
    hurry_ = false;
    const uint64_t nudge = nudges_;
    lock.unlock();
    std::string error;
    const bool ok = Commit(batch, error);
    lock.lock();
    if (ok) {
      committedCount_ += batch.size();
      failing_ = false;
      failure_.clear();
    } else {
      queued_.insert(queued_.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
      failing_ = true;
      failedNudge_ = nudge;
      failure_ = std::move(error);
    }
    committed_.notify_all();
  }
}

bool StoreWriter::Commit(const std::vector<Write>& batch, std::string& error) {
  if (db_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    error = db_.ErrorMessage();
    return false;
  }
  for (const Write& write : batch)
    if (!Apply(write)) {
      error = db_.ErrorMessage();
      db_.Exec("ROLLBACK");
      return false;
    }
  if (db_.Exec("COMMIT") != SQLITE_OK) {
    error = db_.ErrorMessage();
    db_.Exec("ROLLBACK");
    return false;
  }
  if (afterCommit_) afterCommit_();
  return true;
}

bool StoreWriter::Apply(const Write& write) {
  SqliteStatement* statement = &removeAll_;
  switch (write.kind) {
    case Write::Kind::Put:
      statement = &put_;
      put_.BindText(1, write.key);
      if (const int* number = std::get_if<int>(&write.value))
        put_.BindInt(2, *number);
      else
        put_.BindText(2, std::get<std::string>(write.value));
      put_.BindInt(3, RowChecksum(write.key, write.value));
      break;
    case Write::Kind::Remove:
      statement = &remove_;
      remove_.BindText(1, write.key);
      break;
    case Write::Kind::RemoveAll:
      break;
  }
  const int rc = statement->Step();
  statement->Reset();
  return rc == SQLITE_DONE;
}

}  // namespace engine
