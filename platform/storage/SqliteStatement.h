#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared statement, finalized with its owner. The store prepares each of its statements
// once and reuses it; Reset() makes it ready for the next use.
class SqliteStatement {
 public:
  enum class Kind { Integer, Text, Other };

  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Returns SQLite's result code. `persistent` tells SQLite the statement is kept for long.
  int Prepare(sqlite3* db, std::string_view sql, bool persistent = false);
  void BindText(int index, std::string_view text);
  void BindInt(int index, int64_t value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();

  Kind ColumnKind(int column) const;
  int64_t ColumnInt(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
