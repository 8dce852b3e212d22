#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <functional>
#include <map>

#include "platform/storage/CheckpointThread.h"
#include "platform/storage/RowChecksum.h"
#include "platform/storage/SaveFileOpener.h"
#include "platform/storage/SqliteStatement.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StoreWriter.h"

namespace engine {

namespace {

// The notice names a few of the keys that were dropped, not a whole list of them.
constexpr size_t KEYS_NAMED = 5;

}  // namespace

struct KeyValueStore::Impl {
  std::filesystem::path path;
  std::string notice;
  std::string lastError;
  uint64_t failureChangesRead = 0;
  std::function<void(const std::string&)> onTrouble;
  bool troubleTold = false;
  // Every stored value, in key order: SQLite's binary order of text is std::string's.
  std::map<std::string, SavedValue, std::less<>> values;
  // None of these for a store in memory. Destroyed in reverse: the writer commits what is left
  // and stops first; then the checkpoint thread closes its connection, so that closing the
  // last one, the store's own, folds the journal back into the file and removes it; the lock
  // on the file goes last.
  SaveLock lock;
  SqliteDatabase db;
  std::unique_ptr<CheckpointThread> checkpoints;
  std::unique_ptr<StoreWriter> writer;

  // Rows whose checksum does not match read as absent: a damaged value never reaches the game.
  void Load() {
    SqliteStatement all;
    if (all.Prepare(db.handle(), "SELECT key, value, sum FROM kv") != SQLITE_OK)
      throw StorageError("save file " + path.string() + ": cannot read it (" + db.ErrorMessage() + ")");
    std::vector<std::string> dropped;
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
      std::string key = all.ColumnText(0);
      SavedValue value = 0;
      if (all.ColumnKind(1) == SqliteStatement::Kind::Integer)
        value = static_cast<int>(all.ColumnInt(1));
      else
        value = all.ColumnText(1);
      if (all.ColumnKind(2) != SqliteStatement::Kind::Integer || all.ColumnInt(2) != RowChecksum(key, value)) {
        dropped.push_back(std::move(key));
        continue;
      }
      values.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE)
      throw StorageError("save file " + path.string() + ": cannot read it (" + db.ErrorMessage() + ")");
    if (!dropped.empty()) NoteDropped(dropped);
  }

  void NoteDropped(const std::vector<std::string>& keys) {
    std::string line = "save file " + path.string() + ": " + std::to_string(keys.size()) +
                       (keys.size() == 1 ? " value does not match its checksum and reads"
                                         : " values do not match their checksums and read") +
                       " as absent (";
    for (size_t i = 0; i < keys.size() && i < KEYS_NAMED; ++i) {
      if (i > 0) line += ", ";
      for (char c : keys[i]) line += c >= ' ' && c != 127 ? c : '?';
    }
    if (keys.size() > KEYS_NAMED) line += ", ...";
    line += ")";
    if (!notice.empty()) notice += '\n';
    notice += line;
  }

  // The first refused write of a run is told once; the store keeps retrying all the same.
  bool Told(bool ok) {
    if (ok || troubleTold || !writer) return ok;
    troubleTold = true;
    if (onTrouble)
      onTrouble("save file " + path.string() + ": the disk refuses the game's writes (" + writer->LastFailure() +
                "); the game keeps trying, and progress from now on may be lost if it goes on");
    return ok;
  }

  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  bool Put(std::string_view key, SavedValue value) {
    auto it = values.find(key);
    if (it == values.end())
      it = values.emplace(std::string(key), std::move(value)).first;
    else
      it->second = std::move(value);
    return !writer || Told(writer->Put(key, it->second));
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
  impl->lock = std::move(opened.lock);
  impl->db = std::move(opened.db);
  impl->notice = std::move(opened.notice);
  impl->Load();
  impl->checkpoints = std::make_unique<CheckpointThread>(path);
  CheckpointThread* checkpoints = impl->checkpoints.get();
  impl->writer = std::make_unique<StoreWriter>(impl->db, path, [checkpoints] { checkpoints->NoteWrite(); });
  return KeyValueStore(std::move(impl));
}

KeyValueStore KeyValueStore::InMemory() {
  auto impl = std::make_unique<Impl>();
  impl->path = ":memory:";
  return KeyValueStore(std::move(impl));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = impl_->Find<int>(key);
  return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = impl_->Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

bool KeyValueStore::SetInt(std::string_view key, int value) { return impl_->Put(key, value); }

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return impl_->Put(key, std::string(value));
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
  return !impl_->writer || impl_->Told(impl_->writer->Remove(key));
}

bool KeyValueStore::DeleteAll() {
  impl_->values.clear();
  return !impl_->writer || impl_->Told(impl_->writer->RemoveAll());
}

bool KeyValueStore::Flush() { return !impl_->writer || impl_->Told(impl_->writer->Flush()); }

size_t KeyValueStore::UnwrittenCount() const { return impl_->writer ? impl_->writer->QueuedCount() : 0; }

void KeyValueStore::OnWriteTrouble(std::function<void(const std::string&)> tell) { impl_->onTrouble = std::move(tell); }

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) out.push_back(key);
  return out;
}

std::vector<StoredEntry> KeyValueStore::Entries() const {
  std::vector<StoredEntry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) out.push_back({key, value});
  return out;
}

const std::filesystem::path& KeyValueStore::path() const { return impl_->path; }
const std::string& KeyValueStore::notice() const { return impl_->notice; }

const std::string& KeyValueStore::lastError() const {
  if (impl_->writer && impl_->writer->FailureChanges() != impl_->failureChangesRead) {
    // Read the count first: a change landing between the two reads is caught next time.
    impl_->failureChangesRead = impl_->writer->FailureChanges();
    impl_->lastError = impl_->writer->LastFailure();
  }
  return impl_->lastError;
}

}  // namespace engine
