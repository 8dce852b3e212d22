#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/storage/SqliteDatabase.h"

namespace engine {

// Copies the write-ahead journal back into the save file from a thread of its own, on its own
// connection, so no write on the frame path ever pays for a checkpoint. It runs after every
// WRITES_PER_CHECKPOINT writes, or when writes have waited IDLE_PERIOD, and never blocks the
// writer (passive checkpoints take no lock a writer needs).
class CheckpointThread {
 public:
  static constexpr unsigned WRITES_PER_CHECKPOINT = 64;
  static constexpr std::chrono::milliseconds IDLE_PERIOD{500};
  static constexpr int CATCH_UP_ROUNDS = 8;

  // Opens its own connection to the file; when that fails the thread does not run and the
  // journal is folded back when the store closes.
  explicit CheckpointThread(const std::filesystem::path& path);
  ~CheckpointThread();
  CheckpointThread(const CheckpointThread&) = delete;
  CheckpointThread& operator=(const CheckpointThread&) = delete;

  // Called by the writer after each committed write; costs an atomic add.
  void NoteWrite();

 private:
  void Run();
  void CatchUp();

  SqliteDatabase db_;
  std::atomic<unsigned> writes_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
