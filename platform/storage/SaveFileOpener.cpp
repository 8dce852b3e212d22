#include "platform/storage/SaveFileOpener.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/storage/StorageError.h"

namespace engine {

namespace {

// The one table of a save. Strict typing keeps keys text; values are checked at open.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

constexpr const char* COUNT_BAD_VALUES =
    "SELECT count(*) FROM kv WHERE NOT (typeof(value) = 'text' OR "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))";

enum class Verdict { Sound, Fresh, Damaged };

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

SqliteDatabase Connect(const std::filesystem::path& path) {
  SqliteDatabase db;
  int rc = db.Open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (rc != SQLITE_OK) Fail(path, "cannot open it (" + db.ErrorMessage() + ")");
  // SQLite falls back to reading a file it may not write; a save must take writes.
  if (sqlite3_db_readonly(db.handle(), "main") == 1) Fail(path, "it cannot be written (check its permissions)");
  // A save may have been damaged or tampered with: its schema gets no trust, its cells are
  // checked as they are read. Both are per connection.
  if (db.Exec("PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;") != SQLITE_OK)
    Fail(path, "cannot set up the connection (" + db.ErrorMessage() + ")");
  return db;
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
  if (applicationId != SaveFileOpener::APPLICATION_ID)
    Fail(path, "it is a database of another program; the game leaves it alone (choose another file with --save)");
  if (version > SaveFileOpener::SCHEMA_VERSION)
    Fail(path, "it was written by a newer version of the game (save format " + std::to_string(version) + ")");

  std::string schema;
  if (!check(db.QueryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", schema), "read it"))
    return {Verdict::Damaged, db.ErrorMessage()};
  if (version != SaveFileOpener::SCHEMA_VERSION || objects != 1 || schema != CREATE_TABLE)
    return {Verdict::Damaged, "its table of values does not have the layout of a save"};

  long long badValues = 0;
  if (!check(db.QueryInt(COUNT_BAD_VALUES, badValues), "read it")) return {Verdict::Damaged, db.ErrorMessage()};
  if (badValues > 0)
    return {Verdict::Damaged, std::to_string(badValues) + " stored values are neither whole numbers nor text"};
  return {Verdict::Sound, {}};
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
                       "; PRAGMA user_version=" + std::to_string(SaveFileOpener::SCHEMA_VERSION) + "; " +
                       CREATE_TABLE + "; COMMIT;";
  if (db.Exec(script.c_str()) != SQLITE_OK) Fail(path, "cannot start a new save (" + db.ErrorMessage() + ")");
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
  result.db = Connect(path);
  Inspection inspection = Inspect(result.db, path);
  if (inspection.verdict == Verdict::Damaged) {
    result.db.Close();
    std::filesystem::path aside = MoveAside(path);
    result.notice = "save file " + path.string() + " was damaged (" + inspection.reason + "); moved it to " +
                    aside.string() + " and started a new save";
    result.db = Connect(path);
    inspection.verdict = Verdict::Fresh;
  }
  Configure(result.db, path);
  if (inspection.verdict == Verdict::Fresh) Initialize(result.db, path);
  return result;
}

}  // namespace engine
