#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <optional>
#include <type_traits>

#include "platform/storage/CheckpointThread.h"
#include "platform/storage/SaveFileOpener.h"
#include "platform/storage/SqliteStatement.h"
#include "platform/storage/StorageError.h"

namespace engine {

struct KeyValueStore::Impl {
  std::filesystem::path path;
  SqliteDatabase db;
  std::string notice;
  std::string lastError;
  // Prepared once for the life of the store: no SQL text is compiled on the frame path.
  SqliteStatement get, put, remove, removeAll, keys, entries;
  // Declared last so it closes first: closing the last connection, the store's own, then folds
  // the journal back into the file and removes it. None for a store in memory.
  std::unique_ptr<CheckpointThread> checkpoints;

  void PrepareStatements() {
    Prepare(get, "SELECT value FROM kv WHERE key = ?1");
    Prepare(put, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Prepare(remove, "DELETE FROM kv WHERE key = ?1");
    Prepare(removeAll, "DELETE FROM kv");
    Prepare(keys, "SELECT key FROM kv ORDER BY key");
    Prepare(entries, "SELECT key, value FROM kv ORDER BY key");
  }

  void Prepare(SqliteStatement& statement, std::string_view sql) {
    if (statement.Prepare(db.handle(), sql, true) != SQLITE_OK)
      throw StorageError("save file " + path.string() + ": cannot prepare its queries (" + db.ErrorMessage() + ")");
  }

  // Runs a prepared write to its end. Outside an explicit transaction SQLite makes the one
  // statement its own transaction, committed before Step returns.
  bool Write(SqliteStatement& statement) {
    int rc = statement.Step();
    statement.Reset();
    if (rc != SQLITE_DONE) {
      lastError = db.ErrorMessage();
      return false;
    }
    if (checkpoints) checkpoints->NoteWrite();
    return true;
  }

  // The value under `key`, when there is one of the kind asked for.
  template <class T>
  std::optional<T> Read(std::string_view key) {
    get.BindText(1, key);
    std::optional<T> out;
    int rc = get.Step();
    if (rc == SQLITE_ROW) {
      if constexpr (std::is_same_v<T, int>) {
        if (get.ColumnKind(0) == SqliteStatement::Kind::Integer) out = static_cast<int>(get.ColumnInt(0));
      } else {
        if (get.ColumnKind(0) == SqliteStatement::Kind::Text) out = get.ColumnText(0);
      }
    } else if (rc != SQLITE_DONE) {
      lastError = db.ErrorMessage();
    }
    get.Reset();
    return out;
  }
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

KeyValueStore::~KeyValueStore() = default;

KeyValueStore KeyValueStore::Open(const std::filesystem::path& path) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  SaveFileOpener::Result opened = SaveFileOpener::Open(path);
  impl->db = std::move(opened.db);
  impl->notice = std::move(opened.notice);
  impl->PrepareStatements();
  impl->checkpoints = std::make_unique<CheckpointThread>(path);
  return KeyValueStore(std::move(impl));
}

KeyValueStore KeyValueStore::InMemory() {
  auto impl = std::make_unique<Impl>();
  impl->path = ":memory:";
  impl->db = SaveFileOpener::OpenInMemory().db;
  impl->PrepareStatements();
  return KeyValueStore(std::move(impl));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  return impl_->Read<int>(key).value_or(defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto value = impl_->Read<std::string>(key);
  return value ? std::move(*value) : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  impl_->get.BindText(1, key);
  bool found = impl_->get.Step() == SQLITE_ROW;
  impl_->get.Reset();
  return found;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  impl_->put.BindText(1, key);
  impl_->put.BindInt(2, value);
  return impl_->Write(impl_->put);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->put.BindText(1, key);
  impl_->put.BindText(2, value);
  return impl_->Write(impl_->put);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  impl_->remove.BindText(1, key);
  return impl_->Write(impl_->remove);
}

bool KeyValueStore::DeleteAll() { return impl_->Write(impl_->removeAll); }

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> out;
  SqliteStatement& q = impl_->keys;
  while (q.Step() == SQLITE_ROW) out.push_back(q.ColumnText(0));
  q.Reset();
  return out;
}

std::vector<StoredEntry> KeyValueStore::Entries() const {
  std::vector<StoredEntry> out;
  SqliteStatement& q = impl_->entries;
  while (q.Step() == SQLITE_ROW) {
    StoredEntry entry{q.ColumnText(0), 0};
    if (q.ColumnKind(1) == SqliteStatement::Kind::Integer)
      entry.value = static_cast<int>(q.ColumnInt(1));
    else
      entry.value = q.ColumnText(1);
    out.push_back(std::move(entry));
  }
  q.Reset();
  return out;
}

const std::filesystem::path& KeyValueStore::path() const { return impl_->path; }
const std::string& KeyValueStore::notice() const { return impl_->notice; }
const std::string& KeyValueStore::lastError() const { return impl_->lastError; }

}  // namespace engine
