#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StorageError.h"
#include "tests/platform/storage/InterposedVfs.h"
#include "tests/platform/storage/TempFolder.h"

using namespace engine;

// The disk refuses the n-th write the store makes, and every one after it, as a full disk or a
// failing one does: for every n from the start of the save to its close, the file must open
// sound afterwards (no damage, no row failing its checksum), each value as it was before or as
// it was written, never anything else.
namespace {

// Counts the store's writes and refuses them from the chosen one on.
class FailingVfs : public InterposedVfs {
 public:
  // From the n-th write on (1 is the first), every write fails with `error`; 0 fails none.
  void FailFrom(long n, int error) {
    error_ = error;
    writes_ = 0;
    failFrom_ = n;
  }
  bool Failed() const { return failFrom_ > 0 && writes_ >= failFrom_; }

 protected:
  int Write(const std::string&, const void*, int, sqlite3_int64) override { return Refuses() ? error_.load() : SQLITE_OK; }
  int Truncate(const std::string&, sqlite3_int64) override { return Refuses() ? error_.load() : SQLITE_OK; }

 private:
  bool Refuses() {
    const long n = ++writes_;
    return failFrom_ > 0 && n >= failFrom_;
  }
  std::atomic<long> writes_{0};
  std::atomic<long> failFrom_{0};
  std::atomic<int> error_{SQLITE_FULL};
};

}  // namespace

TEST(SaveWrites, ADiskThatFailsAtAnyWriteLeavesASoundSaveWithOldOrNewValues) {
  FailingVfs vfs;
  for (int error : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(error);
    long cuts = 0;
    for (long n = 1;; ++n) {
      SCOPED_TRACE("writes refused from the " + std::to_string(n) + "th on");
      TempFolder dir;
      const auto file = dir / "save.db";
      {
        KeyValueStore save = KeyValueStore::Open(file);
        save.SetInt("coin", 100);
        save.SetString("storage_status", "0-5-8");
        save.SetInt("level", 2);
      }
      vfs.FailFrom(n, error);
      try {
        KeyValueStore save = KeyValueStore::Open(file);
        // A transaction a coin, so the refusal can fall in every one of them.
        for (int coin = 101; coin <= 140; ++coin) {
          save.SetInt("coin", coin);
          save.Flush();
        }
        save.SetString("storage_status", "0-5-3,1-0-7");
        save.SetInt("launch_count", 4);
        save.Flush();
        save.SetInt("level", 3);
      } catch (const StorageError&) {
        // A disk that refuses the start's own write stops the start: that is sound too.
      }
      const bool cut = vfs.Failed();
      vfs.FailFrom(0, error);
      KeyValueStore after = KeyValueStore::Open(file);
      EXPECT_TRUE(after.notice().empty()) << after.notice();
      const int coin = after.GetInt("coin");
      EXPECT_TRUE(coin >= 100 && coin <= 140) << coin;
      const std::string status = after.GetString("storage_status");
      EXPECT_TRUE(status == "0-5-8" || status == "0-5-3,1-0-7") << status;
      EXPECT_TRUE(after.GetInt("level") == 2 || after.GetInt("level") == 3);
      EXPECT_TRUE(after.GetInt("launch_count") == 0 || after.GetInt("launch_count") == 4);
      if (!cut) break;  // the whole session went through: every write point was tried
      ++cuts;
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(cuts, 5);
    std::printf("error %d: the disk failed from each of %ld write points on; every save opened sound\n", error, cuts);
  }
}
