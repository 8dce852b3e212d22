/*
 * Owns one SQLite connection and reduces small queries to a result code plus an output value.
 * Closing and moving both leave a null handle behind, so a connection has one owner. The query
 * helpers compile a statement for one use and finalize it on return.
 */
#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

#include "platform/storage/SqliteStatement.h"

namespace engine {

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

int SqliteDatabase::Open(const std::string& path, int flags) {
  // Without this, opening a second time would overwrite the old handle and leak its connection.
  Close();
  // On failure the handle still exists, to carry the message; it is closed with the object.
  return sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_EXRESCODE, nullptr);
}

void SqliteDatabase::Close() {
  // The v2 close puts off the real close while statements on this connection are not yet
  // finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDatabase::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

int SqliteDatabase::QueryText(const char* sql, std::string& out) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  // No row counts as success with an empty text; a failed Prepare has already returned and left
  // `out` untouched.
  out = rc == SQLITE_ROW ? statement.ColumnText(0) : std::string();
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteDatabase::QueryInt(const char* sql, long long& out) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  // A result of 0 can mean either no row or a stored 0.
  out = rc == SQLITE_ROW ? statement.ColumnInt(0) : 0;
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteDatabase::ErrorMessage() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

}  // namespace engine
