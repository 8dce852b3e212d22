#include "platform/storage/CheckpointThread.h"

#include <sqlite3.h>

namespace engine {

CheckpointThread::CheckpointThread(const std::filesystem::path& path) {
  // A connection learns that the file has a write-ahead journal only when it first reads it;
  // until then a checkpoint through it does nothing at all.
  std::string mode;
  if (db_.Open(path.string(), SQLITE_OPEN_READWRITE) != SQLITE_OK ||
      db_.Exec("PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;") != SQLITE_OK ||
      db_.QueryText("PRAGMA journal_mode", mode) != SQLITE_OK || mode != "wal") {
    db_.Close();
    return;
  }
  thread_ = std::thread([this] { Run(); });
}

CheckpointThread::~CheckpointThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CheckpointThread::NoteWrite() {
  // A wake-up lost to the race with the wait is caught by the idle period.
  if (writes_.fetch_add(1, std::memory_order_relaxed) + 1 == WRITES_PER_CHECKPOINT) wake_.notify_one();
}

void CheckpointThread::CatchUp() {
  // The writer starts the journal over from its top only when a write finds all of it copied
  // back; so when writes came in during a checkpoint, the next one follows at once. Each round
  // copies only what the last one missed, so they get short quickly.
  for (int round = 0; round < CATCH_UP_ROUNDS; ++round) {
    int logFrames = 0, copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK || copiedFrames >= logFrames) return;
  }
}

void CheckpointThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, IDLE_PERIOD,
                   [&] { return stopping_ || writes_.load(std::memory_order_relaxed) >= WRITES_PER_CHECKPOINT; });
    if (writes_.exchange(0, std::memory_order_relaxed) == 0) continue;
    lock.unlock();
    CatchUp();
    lock.lock();
  }
}

}  // namespace engine
