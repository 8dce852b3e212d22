/*
 * Checks the key-value save store, from plain reads and writes to its behaviour when the file
 * under it is locked, damaged or foreign. Tests of key handling use a store in memory; those about
 * the file work in a temporary folder and look at it through SQLite connections of their own. The
 * store answers reads from memory while its thread writes to the file, so a test must call Flush,
 * close the store or poll before it expects a value on disk. Damaged saves are moved aside with a
 * notice, whereas files of another program or a newer version make Open throw.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <climits>
#include <thread>

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StorageError.h"
#include "tests/platform/storage/TempFolder.h"

using namespace engine;

namespace {

// Runs SQL on a save file behind the store's back, as damage or tampering would.
void Tamper(const std::filesystem::path& file, const char* sql) {
  // A fatal assertion returns only from this helper; the test that called it goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of the statement's first row as text, so numbers are compared as
// strings such as "199". If the statement cannot be prepared, as when the table is not there yet,
// stepping the null handle gives no row and the result is empty, which lets callers poll.
std::string Pragma(const std::filesystem::path& file, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
  std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

}  // namespace

TEST(KeyValueStore, IntegersAndStringsRoundTrip) {
  KeyValueStore store = KeyValueStore::InMemory();
  const int ints[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
  for (int v : ints) {
    ASSERT_TRUE(store.SetInt("n", v));
    EXPECT_EQ(store.GetInt("n", 7), v);
  }
  // The last string is given its length of 10, since construction from the bare literal would stop
  // at the nul after three characters.
  const std::string strings[] = {"", "Player", "3-0,7-1", "a,b;c'\"d", "Käse 🧀", std::string("nul\0inside", 10)};
  for (const std::string& s : strings) {
    ASSERT_TRUE(store.SetString("s", s));
    EXPECT_EQ(store.GetString("s", "default"), s);
  }
}

TEST(KeyValueStore, AbsentKeysAndKeysOfTheOtherKindGiveTheDefault) {
  KeyValueStore store = KeyValueStore::InMemory();
  EXPECT_EQ(store.GetInt("level", 1), 1);
  EXPECT_EQ(store.GetString("player_name", "Player"), "Player");
  EXPECT_FALSE(store.HasKey("level"));
  // Each key now holds the other kind than the one asked for. The text "12" is not parsed as a
  // number, so GetInt falls back to -1, while HasKey looks at the key alone.
  store.SetString("coin", "12");
  store.SetInt("player_name", 5);
  EXPECT_EQ(store.GetInt("coin", -1), -1);
  EXPECT_EQ(store.GetString("player_name", "Player"), "Player");
  EXPECT_TRUE(store.HasKey("coin"));
}

TEST(KeyValueStore, AWriteReplacesTheValueAndItsKind) {
  KeyValueStore store = KeyValueStore::InMemory();
  store.SetInt("k", 3);
  store.SetString("k", "three");
  EXPECT_EQ(store.GetString("k"), "three");
  EXPECT_EQ(store.GetInt("k", 0), 0);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

TEST(KeyValueStore, DeleteAndEnumerateKeysInKeyOrder) {
  KeyValueStore store = KeyValueStore::InMemory();
  store.SetInt("level", 2);
  store.SetString("items", "3-0");
  store.SetInt("coin", 10);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coin", "items", "level"}));
  std::vector<StoredEntry> entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(std::get<int>(entries[0].value), 10);
  EXPECT_EQ(std::get<std::string>(entries[1].value), "3-0");

  EXPECT_TRUE(store.DeleteKey("items"));
  // Deleting a key that is not there counts as success.
  EXPECT_TRUE(store.DeleteKey("never-there"));
  EXPECT_FALSE(store.HasKey("items"));
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coin", "level"}));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.GetInt("coin", 0), 0);
}

TEST(KeyValueStore, ValuesSurviveClosingAndReopening) {
  TempFolder dir;
  const auto file = dir / "nested/folder/save.db";
  {
    // The folders nested/folder do not exist yet, so Open has to create them; the block ends the
    // store's life before the file is looked at.
    KeyValueStore store = KeyValueStore::Open(file);
    EXPECT_TRUE(store.notice().empty());
    store.SetInt("coin", 120);
    store.SetString("upgrade_status", "3,1,2,1");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
  }
  // Closing folds the journal back into the file.
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  KeyValueStore store = KeyValueStore::Open(file);
  EXPECT_EQ(store.GetInt("coin"), 120);
  EXPECT_EQ(store.GetString("upgrade_status"), "3,1,2,1");
  EXPECT_FALSE(store.HasKey("gone"));
}

// The journal is copied back into the file by the platform thread while the game runs, not
// only when it closes. Seen from outside: a copy of the main file alone holds the writes.
TEST(KeyValueStore, WritesReachTheMainFileWhileTheStoreIsOpen) {
  TempFolder dir;
  const auto file = dir / "save.db";
  KeyValueStore store = KeyValueStore::Open(file);
  for (int i = 0; i < 200; ++i) store.SetInt("coin", i);
  bool copied = false;
  for (int attempt = 0; attempt < 100 && !copied; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Only the main file is copied, without its -wal. Asking the live file instead would also read
    // the journal and prove nothing about the checkpoint. Until one has run, the copy may lack the
    // row or even the table.
    std::filesystem::copy_file(file, dir / "copy.db", std::filesystem::copy_options::overwrite_existing);
    copied = Pragma(dir / "copy.db", "SELECT value FROM kv WHERE key = 'coin'") == "199";
  }
  EXPECT_TRUE(copied) << "no checkpoint within five seconds";
}

TEST(KeyValueStore, ACommittedWriteSurvivesTheGameBeingKilled) {
  TempFolder dir;
  const auto file = dir / "save.db";
  // The temporary store is closed at the end of this statement, so the child opens the file anew
  // instead of inheriting a live store, whose thread fork would not copy.
  KeyValueStore::Open(file).SetInt("coin", 1);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store = KeyValueStore::Open(file);
    store.SetInt("coin", 2);
    store.SetString("level_name", "two");
    // Flush returns true once the writes are committed, so the kill comes after them. If it fails,
    // _exit ends the child normally and the WIFSIGNALED check in the parent fails.
    if (!store.Flush()) _exit(1);
    raise(SIGKILL);  // no destructor, no checkpoint, no close
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  KeyValueStore store = KeyValueStore::Open(file);
  EXPECT_TRUE(store.notice().empty());
  EXPECT_EQ(store.GetInt("coin"), 2);
  EXPECT_EQ(store.GetString("level_name"), "two");
}

// The writes go to the file from the store's thread: the game never waits for them, and they
// are there shortly after without anyone asking.
TEST(KeyValueStore, AWriteIsReadAtOnceAndReachesTheFileUnasked) {
  TempFolder dir;
  const auto file = dir / "save.db";
  KeyValueStore store = KeyValueStore::Open(file);
  for (int i = 0; i <= 50; ++i) {
    ASSERT_TRUE(store.SetInt("coin", i));
    ASSERT_EQ(store.GetInt("coin"), i);
  }
  store.SetString("player_name", "Ada");
  store.DeleteKey("player_name");
  EXPECT_FALSE(store.HasKey("player_name"));
  bool arrived = false;
  for (int attempt = 0; attempt < 100 && !arrived; ++attempt) {
    // A second connection sees only committed rows, including those still in the journal, so this
    // needs no checkpoint. The loop left 50 as the last value, and player_name, set and then
    // deleted, must have no row.
    arrived = Pragma(file, "SELECT value FROM kv WHERE key = 'coin'") == "50" &&
              Pragma(file, "SELECT count(*) FROM kv WHERE key = 'player_name'") == "0";
    if (!arrived) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(arrived) << "the writes were not in the file within two seconds";
}

// While the disk refuses writes (here another program holds the file's write lock) the game
// goes on with the values in memory; once it takes them again nothing is missing.
TEST(KeyValueStore, WritesTheDiskRefusedAreKeptAndWrittenLater) {
  TempFolder dir;
  const auto file = dir / "save.db";
  KeyValueStore store = KeyValueStore::Open(file);
  store.SetInt("coin", 1);
  ASSERT_TRUE(store.Flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In write-ahead mode this holds the write lock but lets others read; it lasts until the COMMIT
  // below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("coin", 2);
  store.SetString("items", "3-0");
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.lastError().empty());
  // False reports that the disk is refusing writes, not that the value is lost: 4 is kept in
  // memory and found in the file after the second Flush.
  EXPECT_FALSE(store.SetInt("level", 4));
  EXPECT_EQ(store.GetInt("coin"), 2);
  EXPECT_EQ(store.GetString("items"), "3-0");

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.lastError().empty());
  EXPECT_EQ(Pragma(file, "SELECT value FROM kv WHERE key = 'coin'"), "2");
  EXPECT_EQ(Pragma(file, "SELECT value FROM kv WHERE key = 'items'"), "3-0");
  EXPECT_EQ(Pragma(file, "SELECT value FROM kv WHERE key = 'level'"), "4");
}

TEST(KeyValueStore, TheFileIsAWriteAheadJournalledSaveOfThisGame) {
  TempFolder dir;
  const auto file = dir / "save.db";
  KeyValueStore::Open(file).SetInt("coin", 1);
  EXPECT_EQ(Pragma(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Pragma(file, "PRAGMA application_id"), std::to_string(0x41525356));
  EXPECT_EQ(Pragma(file, "PRAGMA user_version"), "2");
}

namespace {

// Each kind of damage: the file is moved aside whole, a new save starts, the message says where.
struct Damage {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
  const char* reason;  // part of the notice
};

// Failure messages name the damage rather than dumping the bytes of the case.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name << " (notice names \"" << damage.reason << "\")"; }

class DamagedSave : public ::testing::TestWithParam<Damage> {};

}  // namespace

TEST_P(DamagedSave, IsMovedAsideAndANewSaveStarts) {
  TempFolder dir;
  const auto file = dir / "save.db";
  {
    KeyValueStore store = KeyValueStore::Open(file);
    // Three hundred values of 200 characters fill many pages, so the damage has stored rows to
    // hit. Closing the store at the end of the block brings them into the main file first.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
  }
  GetParam().apply(file);
  // Read after the damage and before Open, so the file set aside can be compared with it byte for
  // byte.
  const std::string damagedBytes = TempFolder::Read(file);

  KeyValueStore store = KeyValueStore::Open(file);
  const auto aside = dir / "save.db.damaged-1";
  EXPECT_NE(store.notice().find(file.string()), std::string::npos) << store.notice();
  EXPECT_NE(store.notice().find(aside.string()), std::string::npos) << store.notice();
  EXPECT_NE(store.notice().find(GetParam().reason), std::string::npos) << store.notice();
  EXPECT_EQ(store.notice().find('\n'), std::string::npos);
  EXPECT_TRUE(TempFolder::Read(aside) == damagedBytes) << "the damaged file was not kept as it was";
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(store.SetInt("coin", 5));
  EXPECT_EQ(store.GetInt("coin"), 5);
}

// The first three cases spoil the bytes of the file. The last three leave a valid SQLite database
// that breaks the store's own rules: a blob as value, 9000000000, which is above INT_MAX
// (2147483647), and a kv table with another definition.
INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, DamagedSave,
    ::testing::Values(
        Damage{"NotADatabase", [](auto& f) { TempFolder::Write(f, "this is a text file, not a save\n"); },
               "not a database"},
        Damage{"Truncated",
               [](auto& f) {
                 std::string bytes = TempFolder::Read(f);
                 TempFolder::Write(f, bytes.substr(0, bytes.size() / 3));
               },
               "damaged ("},
        Damage{"ScribbledPages",
               [](auto& f) {
                 // The first page carries the SQLite header and stays intact, so the file still
                 // looks like a database and the damage has to be found further in.
                 std::string bytes = TempFolder::Read(f);
                 // Over the header of every page but the first: the tree no longer holds together.
                 for (size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i, 12, 12, '\xA5');
                 TempFolder::Write(f, bytes);
               },
               "damaged ("},
        Damage{"ValueOfAnotherKind", [](auto& f) { Tamper(f, "UPDATE kv SET value = x'00ff' WHERE key = 'key1'"); },
               "neither whole numbers nor text"},
        Damage{"NumberTooLarge", [](auto& f) { Tamper(f, "UPDATE kv SET value = 9000000000 WHERE key = 'key1'"); },
               "neither whole numbers nor text"},
        Damage{"TableChanged",
               [](auto& f) { Tamper(f, "DROP TABLE kv; CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB)"); },
               "layout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStore, ASecondDamagedFileDoesNotReplaceTheFirst) {
  TempFolder dir;
  const auto file = dir / "save.db";
  TempFolder::Write(file, "first damaged file");
  // This open moves the first file to damaged-1 and leaves a new save in its place; the next line
  // overwrites that save, so the second move has to pick a free number.
  EXPECT_FALSE(KeyValueStore::Open(file).notice().empty());
  TempFolder::Write(file, "second damaged file");
  KeyValueStore store = KeyValueStore::Open(file);
  EXPECT_NE(store.notice().find("save.db.damaged-2"), std::string::npos);
  EXPECT_EQ(TempFolder::Read(dir / "save.db.damaged-1"), "first damaged file");
  EXPECT_EQ(TempFolder::Read(dir / "save.db.damaged-2"), "second damaged file");
}

TEST(KeyValueStore, AnEmptyFileBecomesANewSave) {
  TempFolder dir;
  TempFolder::Write(dir / "save.db", "");
  KeyValueStore store = KeyValueStore::Open(dir / "save.db");
  EXPECT_TRUE(store.notice().empty());
  EXPECT_TRUE(store.SetInt("coin", 1));
}

// Files the store must refuse without writing a byte: the start fails, the file stays as it was.
TEST(KeyValueStore, RefusesFilesItMustNotTouch) {
  TempFolder dir;
  const auto foreign = dir / "other.db";
  Tamper(foreign, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
  const auto newer = dir / "newer.db";
  KeyValueStore::Open(newer).SetInt("coin", 1);
  // The store itself writes version 2, as the journal mode test shows, so 3 counts as newer.
  Tamper(newer, "PRAGMA user_version = 3");
  TempFolder::Write(dir / "plain-file", "x");

  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {foreign, "another program"},
      {newer, "newer version"},
      {dir.path(), "not a file"},
      {dir / "plain-file" / "save.db", "cannot create its folder"},
  };
  for (const Case& c : cases) {
    const bool isFile = std::filesystem::is_regular_file(c.path);
    const std::string before = isFile ? TempFolder::Read(c.path) : "";
    try {
      KeyValueStore::Open(c.path);
      ADD_FAILURE() << c.path << " was opened";
    } catch (const StorageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
    }
    if (isFile) {
      EXPECT_EQ(TempFolder::Read(c.path), before) << c.path;
    }
  }
  // A refused file is not moved aside as a damaged one would be.
  EXPECT_FALSE(std::filesystem::exists(foreign.string() + ".damaged-1"));
}
