/*
 * Runs KeyValueStore on real files in temporary folders while something works against it: a second
 * open, a killed process, raw SQL through a separate connection, a planted journal or directory,
 * or a lowered file-size limit. Results are read from the StorageError text, the store's notice,
 * the bytes on disk or a fresh open. A store closes when its scope ends, so the inner braces
 * decide which steps run against an open save and which against a closed one. The file-size limit
 * and the SQLite hook that counts compilations act on the whole process, so small classes set them
 * up and their destructors undo them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StorageError.h"
#include "tests/platform/storage/TempFolder.h"

using namespace engine;

// What the save does when the machine, another process or an attacker works against it: the
// lock, the journal of another database, checksums, and a disk that refuses writes.
namespace {

// Edits a database on a connection of its own, so the store's code has no part in the change and
// its checksums are not brought up to date. ASSERT_EQ returns from this helper alone; the calling
// test carries on after a failed open.
void Sql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // SQLite fills in the message on failure and leaves it null otherwise, and a null char pointer
  // must not be streamed. sqlite3_free accepts null, so the release below needs no check.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Gives the first column of the first row as text, which is why callers compare numbers with
// strings such as "2". No row, a NULL value and a statement that does not compile all come back as
// an empty string.
std::string Query(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into the
  // string first. A NULL column yields a null pointer, from which no std::string may be built.
  std::string out = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)
                        ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                        : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Returns the message of the StorageError, or an empty string when the open succeeds, so a search
// for expected words then fails. Other exceptions pass through to the test.
std::string OpenFails(const std::filesystem::path& file) {
  try {
    // The store is an unnamed temporary: if the open succeeds it is closed again at the end of
    // this statement.
    KeyValueStore::Open(file);
  } catch (const StorageError& e) {
    return e.what();
  }
  return {};
}

// The store is destroyed on return, so callers start from a closed save. Its three rows matter to
// them: the checksum cases expect two keys once one row is dropped, and the journal test reads
// back the 250.
void MakeSave(const std::filesystem::path& file) {
  KeyValueStore store = KeyValueStore::Open(file);
  store.SetInt("coin", 250);
  store.SetInt("level", 3);
  store.SetString("storage_status", "0-0-8");
}

// The file-size limit of this process, for a disk that refuses to grow the save. The signal
// that comes with it would end the test; writes fail with an error instead.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, so no write can meet the limit while SIGXFSZ
  // still has its default action, which ends the process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit. Only the soft one is lowered, and an
    // unprivileged process may raise that again up to the hard limit, which Lift() depends on.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  // Can be called early by a test and again by the destructor; the flag makes the second call do
  // nothing. The limit goes back before the signal handler, the reverse of the constructor, for
  // the same reason.
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  sighandler_t oldSignal_ = SIG_DFL;
  bool lifted_ = false;
};

// Counts what SQLite compiles on every connection opened while it lives: an authorizer is
// consulted as a statement is compiled, never when a compiled one runs.
class CompileCounter {
 public:
  // SQLite runs Install on connections opened after this point, so the counter has to exist before
  // the store under test. The cast is needed because the function is registered under a plain
  // void() type, though SQLite calls it with the arguments Install declares.
  CompileCounter() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Install)); }
  // Stops the hook for new connections only. One that is still open keeps its authorizer, which
  // touches nothing but the static count and so does not depend on this object's lifetime.
  ~CompileCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Install)); }
  CompileCounter(const CompileCounter&) = delete;
  CompileCounter& operator=(const CompileCounter&) = delete;
  long Count() const { return compiled_.load(); }

 private:
  static int Install(sqlite3* db, char**, const sqlite3_api_routines*) {
    // SQLite may consult the authorizer several times for one statement, once per action or
    // column, so the count is not a number of statements. What tells something is whether it moved
    // between two readings. Returning SQLITE_OK lets the compilation go on.
    sqlite3_set_authorizer(
        db,
        [](void*, int, const char*, const char*, const char*, const char*) {
          ++compiled_;
          return SQLITE_OK;
        },
        nullptr);
    return SQLITE_OK;
  }
  // Static because the authorizer gets no object pointer, and atomic because the store also works
  // on a thread of its own. It is not reset between counters, so compare with an earlier reading
  // rather than with zero.
  static inline std::atomic<long> compiled_{0};
};

}  // namespace

// The refused open must leave the first store working, hence the read of 5 afterwards. The closing
// brace releases the lock, and the last open proves that the value also reached the file.
TEST(SaveLock, ASecondStoreOnTheSameSaveRefusesWithOneLineUntilTheFirstCloses) {
  TempFolder dir;
  const auto file = dir / "save.db";
  {
    KeyValueStore first = KeyValueStore::Open(file);
    first.SetInt("coin", 5);
    const std::string why = OpenFails(file);
    EXPECT_NE(why.find("another copy of the game is using it"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
    EXPECT_EQ(first.GetInt("coin"), 5);
  }
  KeyValueStore again = KeyValueStore::Open(file);
  EXPECT_EQ(again.GetInt("coin"), 5);
}

TEST(SaveLock, TheKernelReleasesTheLockOfAKilledGame) {
  TempFolder dir;
  const auto file = dir / "save.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The fork comes before this test opens a store in the parent, since SQLite connections must not
  // be carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store = KeyValueStore::Open(file);
    store.SetInt("coin", 9);
    store.Flush();
    (void)!write(ready[1], "x", 1);
    // The child holds the lock until it is killed and must not leave this loop, or it would go on
    // to run the remaining tests as a second test process.
    for (;;) pause();
  }
  char byte = 0;
  // Blocks until the child has opened the save and flushed, so the refused open below cannot run
  // before the lock is taken.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_NE(OpenFails(file).find("another copy"), std::string::npos);
  kill(child, SIGKILL);
  // kill() returns before the child is gone. Waiting for its end makes sure its descriptors are
  // closed, and the lock with them, before the save is opened again. SIGKILL runs no destructors,
  // so the 9 survives through the child's Flush.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  KeyValueStore store = KeyValueStore::Open(file);
  EXPECT_EQ(store.GetInt("coin"), 9);
}

TEST(SaveFile, TheJournalOfAnotherDatabaseBesideTheSaveIsRefusedAndNeitherFileIsWritten) {
  TempFolder dir;
  const auto save = dir / "save.db";
  MakeSave(save);
  // A journal of another program's database, caught before its own close folded it back.
  const auto other = dir / "other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // With automatic checkpoints off, the new table stays in the journal. The application id of 7
  // marks the database as something other than a save.
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA application_id=7; "
               "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');",
               nullptr, nullptr, nullptr);
  // Has to happen while the connection is open, because SQLite removes the journal when the last
  // connection closes cleanly.
  std::filesystem::copy_file(other.string() + "-wal", save.string() + "-wal");
  sqlite3_close(db);

  // Opening a database beside a journal can make SQLite replay it and later fold it into the main
  // file. Comparing both files byte for byte shows that the refusal comes before any of that.
  const std::string saveBefore = TempFolder::Read(save);
  const std::string journalBefore = TempFolder::Read(save.string() + "-wal");
  const std::string why = OpenFails(save);
  EXPECT_NE(why.find("another program"), std::string::npos) << why;
  EXPECT_NE(why.find("save.db-wal"), std::string::npos) << why;
  EXPECT_EQ(TempFolder::Read(save), saveBefore);
  EXPECT_EQ(TempFolder::Read(save.string() + "-wal"), journalBefore);

  // Without the stray journal the save is whole.
  std::filesystem::remove(save.string() + "-wal");
  // remove() returns false for a missing file instead of throwing, so it does not matter whether
  // the refused open left this one behind.
  std::filesystem::remove(save.string() + "-shm");
  KeyValueStore store = KeyValueStore::Open(save);
  EXPECT_EQ(store.GetInt("coin"), 250);
  EXPECT_TRUE(store.notice().empty()) << store.notice();
}

TEST(SaveFile, ASaveWhoseWritesCannotReachTheDiskStopsTheStartUntouched) {
  TempFolder dir;
  const auto save = dir / "save.db";
  MakeSave(save);
  const std::string before = TempFolder::Read(save);
  // Takes the name SQLite gives the shared-memory file of a write-ahead journal. A directory
  // cannot be opened as that file even by root, which permission bits could not ensure.
  std::filesystem::create_directory(save.string() + "-shm");
  const std::string why = OpenFails(save);
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  EXPECT_EQ(TempFolder::Read(save), before);
}

TEST(SaveChecksums, ARowWhoseSumDoesNotMatchReadsAsAbsentWithOneLineAndTheRestLoads) {
  struct Case {
    const char* name;
    const char* sql;
    const char* dropped;  // the key the notice names
  };
  // The cases show that the sum must cover key and value. Renaming 'coin' to 'coi' leaves 250 in
  // place and still drops the row, and in the last case the sum is a genuine one, but made for
  // 'level'.
  const Case cases[] = {
      {"value changed", "UPDATE kv SET value = 999999 WHERE key = 'coin'", "coin"},
      {"text changed", "UPDATE kv SET value = '0-0-9' WHERE key = 'storage_status'", "storage_status"},
      {"key truncated", "UPDATE kv SET key = 'coi' WHERE key = 'coin'", "coi"},
      {"sum removed", "UPDATE kv SET sum = NULL WHERE key = 'level'", "level"},
      {"sum of another row", "UPDATE kv SET sum = (SELECT sum FROM kv WHERE key = 'level') WHERE key = 'coin'", "coin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const auto save = dir / "save.db";
    MakeSave(save);
    Sql(save, c.sql);
    KeyValueStore store = KeyValueStore::Open(save);
    // The parentheses make the match exact: "(coi)" is not found in a notice that names "(coin)".
    EXPECT_NE(store.notice().find(std::string("(") + c.dropped + ")"), std::string::npos) << store.notice();
    EXPECT_NE(store.notice().find("checksum"), std::string::npos);
    EXPECT_EQ(store.notice().find('\n'), std::string::npos);
    EXPECT_FALSE(store.HasKey(c.dropped));
    // MakeSave wrote three keys and one is dropped; in the renamed case 'coin' is gone and 'coi'
    // is refused, which also leaves two.
    EXPECT_EQ(store.Keys().size(), 2u);
    // A new write of the key makes it whole again.
    store.SetInt(c.dropped, 1);
    ASSERT_TRUE(store.Flush());
  }
}

TEST(SaveChecksums, ASaveWithoutChecksumsGetsThemInPlaceOnItsFirstOpen) {
  TempFolder dir;
  const auto save = dir / "save.db";
  // Builds the older layout by hand: version 1, with no sum column. In a STRICT table an ANY
  // column keeps values as given, so 77 stays an integer and 'Ada' a text.
  Sql(save,
      "PRAGMA application_id=1095914326; PRAGMA user_version=1; "
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID; "
      "INSERT INTO kv VALUES('coin', 77), ('player_name', 'Ada'), ('shelf_status', '1-0-4');");
  {
    KeyValueStore store = KeyValueStore::Open(save);
    EXPECT_TRUE(store.notice().empty()) << store.notice();
    EXPECT_EQ(store.GetInt("coin"), 77);
    EXPECT_EQ(store.GetString("player_name"), "Ada");
    EXPECT_EQ(store.GetString("shelf_status"), "1-0-4");
  }
  // Read after the block has closed the store, through a plain connection, to show that the
  // version went from 1 to 2 in the file itself.
  EXPECT_EQ(Query(save, "PRAGMA user_version"), "2");
  EXPECT_EQ(Query(save, "SELECT count(*) FROM kv WHERE sum IS NULL"), "0");
  // The sums it was given are the ones it checks.
  KeyValueStore again = KeyValueStore::Open(save);
  EXPECT_TRUE(again.notice().empty()) << again.notice();
  EXPECT_EQ(again.GetInt("coin"), 77);
}

TEST(SaveWrites, ADiskThatRefusesIsToldOnceKeptInMemoryAndCaughtUpWhenItTakesWritesAgain) {
  TempFolder dir;
  const auto save = dir / "save.db";
  // Declared outside the block because the callback holds a reference to it and the store may
  // report until it is destroyed.
  std::vector<std::string> told;
  {
    KeyValueStore store = KeyValueStore::Open(save);
    store.OnWriteTrouble([&told](const std::string& line) { told.push_back(line); });
    // Set after the open, which must be able to write. A limit of one byte makes writes beyond a
    // file's first byte fail.
    FileSizeLimit full(1);
    for (int coin = 1; coin <= 20; ++coin) store.SetInt("coin", coin);
    EXPECT_FALSE(store.Flush());
    for (int coin = 21; coin <= 30; ++coin) store.SetInt("coin", coin);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("coin"), 30);
    EXPECT_GT(store.UnwrittenCount(), 0u);
    EXPECT_FALSE(store.lastError().empty());
    // Two rounds of writes and two failed flushes have passed by now, yet the trouble is told
    // once, not once per batch.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("refuses the game's writes"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(save.string()), std::string::npos);
    full.Lift();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.UnwrittenCount(), 0u);
  }
  // Checked again after the close, so neither catching up nor closing the store may have added a
  // line.
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(KeyValueStore::Open(save).GetInt("coin"), 30);
}

// Every statement of the writes is compiled when the store opens: the batches the thread commits,
// a write waited for, one the disk refuses (rolled back) and the close compile nothing.
TEST(SaveWrites, NoSqlIsCompiledOnceTheStoreIsOpenNotEvenForARefusedBatch) {
  TempFolder dir;
  const auto save = dir / "save.db";
  CompileCounter compiled;
  long atOpen = 0;
  {
    KeyValueStore store = KeyValueStore::Open(save);
    atOpen = compiled.Count();
    // Guards against an empty pass: if the hook did not reach the store's connections, both
    // readings would be 0 and the comparisons below would hold for nothing.
    ASSERT_GT(atOpen, 0) << "the counter does not see the store's connections";
    store.SetInt("coin", 1);
    store.SetString("items", "3-0");
    store.DeleteKey("items");
    EXPECT_TRUE(store.Flush());
    store.SetInt("coin", 2);
    store.DeleteAll();
    store.SetInt("level", 3);
    // No Flush here, so the commit has to come from the store's own thread. The wait ends as soon
    // as nothing is unwritten and gives up after 200 waits of 10 ms, two seconds.
    for (int wait = 0; wait < 200 && store.UnwrittenCount() > 0; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(store.UnwrittenCount(), 0u) << "the store's thread committed nothing in two seconds";
    {
      // The inner block lifts the limit at its end, so the next Flush can write the refused 4.
      FileSizeLimit full(1);
      store.SetInt("coin", 4);
      EXPECT_FALSE(store.Flush());
    }
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(compiled.Count(), atOpen);
  }
  EXPECT_EQ(compiled.Count(), atOpen);
  // Must stay after the last comparison: the counter is still alive, so compiling this query
  // raises the count too.
  EXPECT_EQ(Query(save, "SELECT value FROM kv WHERE key = 'coin'"), "4");
}
