#include "platform/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql, bool persistent) {
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                            &statement_, nullptr);
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // No copy: every use binds, steps and resets within one call, while the caller's text lives.
  // An empty view may have no data at all, which SQLite would take for NULL.
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(statement_); }

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteStatement::Kind SqliteStatement::ColumnKind(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return Kind::Integer;
    case SQLITE_TEXT:
      return Kind::Text;
    default:
      return Kind::Other;
  }
}

int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

}  // namespace engine
