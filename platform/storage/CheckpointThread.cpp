#include "platform/storage/CheckpointThread.h"

#include <sqlite3.h>

namespace engine {

CheckpointThread::CheckpointThread(const std::filesystem::path& path) {
  if (db_.Open(path.string(), SQLITE_OPEN_READWRITE) != SQLITE_OK) {
    db_.Close();
    return;
  }
  db_.Exec("PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;");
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

void CheckpointThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, IDLE_PERIOD,
                   [&] { return stopping_ || writes_.load(std::memory_order_relaxed) >= WRITES_PER_CHECKPOINT; });
    if (writes_.exchange(0, std::memory_order_relaxed) == 0) continue;
    lock.unlock();
    sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

}  // namespace engine
