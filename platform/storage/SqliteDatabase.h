#pragma once

#include <string>

struct sqlite3;

namespace engine {

// One SQLite connection, closed with its owner. Inside the storage service only: callers see
// result codes, never SQLite's own types.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Returns SQLite's (extended) result code; the connection is usable only when it is SQLITE_OK.
  int Open(const std::string& path, int flags);
  void Close();
  // Runs statements that return no rows.
  int Exec(const char* sql);
  // Runs a statement whose first row's first column is text (a pragma); empty when no row.
  int QueryText(const char* sql, std::string& out);
  int QueryInt(const char* sql, long long& out);

  sqlite3* handle() const { return db_; }
  bool IsOpen() const { return db_ != nullptr; }
  std::string ErrorMessage() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine
