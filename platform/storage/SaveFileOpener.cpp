#include "platform/storage/SaveFileOpener.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/storage/RowChecksum.h"
#include "platform/storage/SqliteStatement.h"
#include "platform/storage/StorageError.h"

namespace engine {

namespace {

// The one table of a save. Strict typing keeps keys text; values are checked at open. The first
// format had no checksums; every save, new ones included, starts in it and gains the column of
// sums by the same step, so the layout of the table is the one SQLite writes for that step.
constexpr const char* CREATE_TABLE_V1 =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
constexpr const char* CREATE_TABLE =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, sum INTEGER) STRICT, WITHOUT ROWID";

constexpr const char* COUNT_BAD_VALUES =
    "SELECT count(*) FROM kv WHERE NOT (typeof(value) = 'text' OR "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))";

enum class Verdict { Sound, Fresh, Damaged, Unsummed };

struct Inspection {
  Verdict verdict = Verdict::Sound;
  std::string reason;  // why a file counts as damaged
};

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's integrity report can run over many lines; the notice is one line, and short.
std::string OneLine(std::string text) {
  constexpr size_t MAX_LENGTH = 160;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  if (text.size() > MAX_LENGTH) text = text.substr(0, MAX_LENGTH) + "...";
  return text;
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
  throw StorageError("save file " + path.string() + ": " + what);
}

// The file is first looked at through a read-only connection: closing a writable one folds the
// journal beside the file into it, and a journal that is not the save's own (another
// database's) must never reach the file of a save the game then refuses.
SqliteDatabase Connect(const std::filesystem::path& path, bool readOnly) {
  SqliteDatabase db;
  int rc = db.Open(path.string(), readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (rc != SQLITE_OK) Fail(path, "cannot open it (" + db.ErrorMessage() + ")");
  // SQLite falls back to reading a file it may not write; a save must take writes.
  if (!readOnly && sqlite3_db_readonly(db.handle(), "main") == 1)
    Fail(path, "it cannot be written (check its permissions)");
  // A save may have been damaged or tampered with: its schema gets no trust, its cells are
  // checked as they are read. Both are per connection.
  if (db.Exec("PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;") != SQLITE_OK)
    Fail(path, "cannot set up the connection (" + db.ErrorMessage() + ")");
  return db;
}

// A journal left by a game that was killed or lost its power must be indexed before it can be
// read, and a read-only connection may not do that. Then the file is looked at through a
// writable connection that never folds the journal back into it: indexing writes only the
// shared-memory index beside the file, never the file or its journal.
SqliteDatabase& Recovered(SqliteDatabase& look, const std::filesystem::path& path) {
  long long version = 0;
  if ((look.QueryInt("PRAGMA schema_version", version) & 0xff) != SQLITE_READONLY) return look;
  look = Connect(path, false);
  if (sqlite3_db_config(look.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK)
    Fail(path, "cannot set up the connection (" + look.ErrorMessage() + ")");
  return look;
}

// Reads the file without writing to it and says whether it is a save we can use.
Inspection Inspect(SqliteDatabase& db, const std::filesystem::path& path) {
  auto check = [&](int rc, const char* doing) -> bool {
    if (rc == SQLITE_OK) return true;
    if (IsDamageCode(rc)) return false;
    Fail(path, std::string("cannot ") + doing + " (" + db.ErrorMessage() + ")");
  };
  std::string integrity;
  if (!check(db.QueryText("PRAGMA quick_check", integrity), "check it"))
    return {Verdict::Damaged, db.ErrorMessage()};
  if (integrity != "ok") return {Verdict::Damaged, "integrity check: " + OneLine(integrity)};

  long long applicationId = 0, objects = 0, version = 0;
  if (!check(db.QueryInt("PRAGMA application_id", applicationId), "read it") ||
      !check(db.QueryInt("SELECT count(*) FROM sqlite_schema", objects), "read it") ||
      !check(db.QueryInt("PRAGMA user_version", version), "read it"))
    return {Verdict::Damaged, db.ErrorMessage()};
  if (applicationId == 0 && objects == 0) return {Verdict::Fresh, {}};
  if (applicationId != SaveFileOpener::APPLICATION_ID) {
    std::error_code ec;
    const bool journal = std::filesystem::exists(path.string() + "-wal", ec);
    Fail(path, journal ? "it, read with the journal beside it (" + path.filename().string() +
                             "-wal), is a database of another program; the game leaves both alone"
                       : std::string("it is a database of another program; the game leaves it alone (choose another "
                                     "file with --save)"));
  }
  if (version > SaveFileOpener::SCHEMA_VERSION)
    Fail(path, "it was written by a newer version of the game (save format " + std::to_string(version) + ")");

  std::string schema;
  if (!check(db.QueryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", schema), "read it"))
    return {Verdict::Damaged, db.ErrorMessage()};
  const bool current = version == SaveFileOpener::SCHEMA_VERSION && schema == CREATE_TABLE;
  const bool unsummed = version == 1 && schema == CREATE_TABLE_V1;
  if (objects != 1 || !(current || unsummed))
    return {Verdict::Damaged, "its table of values does not have the layout of a save"};

  long long badValues = 0;
  if (!check(db.QueryInt(COUNT_BAD_VALUES, badValues), "read it")) return {Verdict::Damaged, db.ErrorMessage()};
  if (badValues > 0)
    return {Verdict::Damaged, std::to_string(badValues) + " stored values are neither whole numbers nor text"};
  return {current ? Verdict::Sound : Verdict::Unsummed, {}};
}

void Configure(SqliteDatabase& db, const std::filesystem::path& path) {
  // WAL with synchronous NORMAL: a committed write survives the game being killed, a power cut
  // may lose the last writes but never damages the file. Checkpoints run on a platform thread,
  // never inside a write on the frame path.
  std::string mode;
  if (db.QueryText("PRAGMA journal_mode=WAL", mode) != SQLITE_OK || mode != "wal")
    Fail(path, "cannot use a write-ahead journal on this file system (" + db.ErrorMessage() + ")");
  // Once a checkpoint has copied the whole journal back, the next write starts it over from the
  // top; the size limit then gives back what a long burst of writes made it grow to.
  if (db.Exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=1048576;") !=
      SQLITE_OK)
    Fail(path, "cannot set up the journal (" + db.ErrorMessage() + ")");
  sqlite3_busy_timeout(db.handle(), 1000);
}

void Initialize(SqliteDatabase& db, const std::filesystem::path& path) {
  std::string script = "BEGIN; PRAGMA application_id=" + std::to_string(SaveFileOpener::APPLICATION_ID) +
                       "; PRAGMA user_version=1; " + CREATE_TABLE_V1 + "; COMMIT;";
  if (db.Exec(script.c_str()) != SQLITE_OK) Fail(path, "cannot start a new save (" + db.ErrorMessage() + ")");
}

// Gives a save of the first format its checksums, in place and in one transaction: the values
// are as sound as SQLite's checks could tell, so their sums are taken as they stand.
void AddChecksums(SqliteDatabase& db, const std::filesystem::path& path) {
  auto fail = [&] {
    std::string why = db.ErrorMessage();
    db.Exec("ROLLBACK");
    Fail(path, "cannot add checksums to it (" + why + ")");
  };
  if (db.Exec("BEGIN IMMEDIATE; ALTER TABLE kv ADD COLUMN sum INTEGER;") != SQLITE_OK) fail();
  SqliteStatement rows, update;
  if (rows.Prepare(db.handle(), "SELECT key, value FROM kv") != SQLITE_OK ||
      update.Prepare(db.handle(), "UPDATE kv SET sum = ?2 WHERE key = ?1") != SQLITE_OK)
    fail();
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    const std::string key = rows.ColumnText(0);
    SavedValue value = 0;
    if (rows.ColumnKind(1) == SqliteStatement::Kind::Integer)
      value = static_cast<int>(rows.ColumnInt(1));
    else
      value = rows.ColumnText(1);
    update.BindText(1, key);
    update.BindInt(2, RowChecksum(key, value));
    const int done = update.Step();
    update.Reset();
    if (done != SQLITE_DONE) fail();
  }
  if (rc != SQLITE_DONE) fail();
  const std::string version = "PRAGMA user_version=" + std::to_string(SaveFileOpener::SCHEMA_VERSION) + "; COMMIT;";
  if (db.Exec(version.c_str()) != SQLITE_OK) fail();
}

// One small write before play: a save whose writes cannot reach the disk (a folder where its
// shared index goes, a read-only mount) stops the start instead of losing the whole session.
void ProveWritable(SqliteDatabase& db, const std::filesystem::path& path) {
  const std::string script =
      "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(SaveFileOpener::SCHEMA_VERSION) + "; COMMIT;";
  if (db.Exec(script.c_str()) == SQLITE_OK) return;
  std::string why = db.ErrorMessage();
  db.Exec("ROLLBACK");
  Fail(path, "it cannot be written (" + why + ")");
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  return std::filesystem::path(path.string() + suffix);
}

// Renames the file (and its journal) to the first free "<name>.damaged-N"; nothing is deleted
// but the shared-memory index, which SQLite rebuilds from the journal.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = WithSuffix(path, ".damaged-" + std::to_string(n));
    if (!std::filesystem::exists(aside, ec) && !std::filesystem::exists(WithSuffix(aside, "-wal"), ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) Fail(path, "it is damaged and cannot be moved aside (" + ec.message() + ")");
  if (std::filesystem::exists(WithSuffix(path, "-wal"), ec)) {
    std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(aside, "-wal"), ec);
    if (ec) Fail(path, "its journal cannot be moved aside (" + ec.message() + ")");
  }
  std::filesystem::remove(WithSuffix(path, "-shm"), ec);
  return aside;
}

}  // namespace

SaveFileOpener::Result SaveFileOpener::Open(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) Fail(path, "cannot create its folder (" + ec.message() + ")");
  }
  auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) Fail(path, "it is not a file");

  Result result;
  // Locked before SQLite sees the file, so a second copy of the game reads nothing either.
  result.lock = SaveLock(path);
  Inspection inspection;
  {
    SqliteDatabase look = Connect(path, true);
    inspection = Inspect(Recovered(look, path), path);
  }
  if (inspection.verdict == Verdict::Damaged) {
    // The lock goes with the file that is moved aside, and is let go only once the new save
    // at its place holds its own.
    std::filesystem::path aside = MoveAside(path);
    result.notice = "save file " + path.string() + " was damaged (" + inspection.reason + "); moved it to " +
                    aside.string() + " and started a new save";
    result.lock = SaveLock(path);
    inspection.verdict = Verdict::Fresh;
  }
  result.db = Connect(path, false);
  Configure(result.db, path);
  if (inspection.verdict == Verdict::Fresh) Initialize(result.db, path);
  if (inspection.verdict != Verdict::Sound) AddChecksums(result.db, path);
  ProveWritable(result.db, path);
  return result;
}

}  // namespace engine
