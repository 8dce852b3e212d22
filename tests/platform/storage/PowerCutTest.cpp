#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/KeyValueStore.h"
#include "tests/platform/storage/InterposedVfs.h"
#include "tests/platform/storage/TempFolder.h"

using namespace engine;

// Power cuts, in the way SQLite's own crash tests make them: a session of the store is logged
// change by change (writes, truncations, syncs, deletions); a cut at any point of that log keeps
// what was synced and, of every change since each file's last sync, drops some, tears some
// (only their first sectors reach the disk) and keeps the rest in any order. The files of each
// cut must open as a sound save (nothing damaged, no row failing its checksum), every value one
// the session wrote. AR_POWER_CUTS sets the number of cuts (2 000).
namespace {

struct Change {
  enum class Kind { Write, Truncate, Sync, Delete };
  Kind kind;
  std::string file;
  int64_t offset = 0;  // a write's place, a truncation's size
  std::string bytes;
};

class RecordingVfs : public InterposedVfs {
 public:
  std::vector<Change> Log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

 protected:
  int Write(const std::string& file, const void* data, int size, sqlite3_int64 offset) override {
    Note({Change::Kind::Write, file, offset, std::string(static_cast<const char*>(data), static_cast<size_t>(size))});
    return SQLITE_OK;
  }
  int Truncate(const std::string& file, sqlite3_int64 size) override {
    Note({Change::Kind::Truncate, file, size, {}});
    return SQLITE_OK;
  }
  void Synced(const std::string& file) override { Note({Change::Kind::Sync, file, 0, {}}); }
  void Deleted(const std::string& file) override { Note({Change::Kind::Delete, file, 0, {}}); }

 private:
  void Note(Change change) {
    std::lock_guard lock(mutex_);
    log_.push_back(std::move(change));
  }
  std::mutex mutex_;
  std::vector<Change> log_;
};

void Apply(std::string& content, const Change& c, size_t keep = std::string::npos) {
  if (c.kind == Change::Kind::Truncate) {
    content.resize(static_cast<size_t>(c.offset));
    return;
  }
  const std::string bytes = c.bytes.substr(0, keep);
  const size_t end = static_cast<size_t>(c.offset) + bytes.size();
  if (content.size() < end) content.resize(end, '\0');
  content.replace(static_cast<size_t>(c.offset), bytes.size(), bytes);
}

// The files as the disk holds them after a cut just before change `cut`.
std::map<std::string, std::string> AfterCut(const std::vector<Change>& log, size_t cut, std::mt19937& random) {
  std::map<std::string, std::string> durable;
  std::map<std::string, std::vector<const Change*>> pending;
  std::map<std::string, bool> exists;
  for (size_t i = 0; i < cut; ++i) {
    const Change& c = log[i];
    switch (c.kind) {
      case Change::Kind::Write:
      case Change::Kind::Truncate:
        exists[c.file] = true;
        pending[c.file].push_back(&c);
        break;
      case Change::Kind::Sync:
        for (const Change* p : pending[c.file]) Apply(durable[c.file], *p);
        pending[c.file].clear();
        break;
      case Change::Kind::Delete:
        // A removed journal may come back after a cut, whole or not; the conservative case for
        // the store is that it is gone.
        durable.erase(c.file);
        pending.erase(c.file);
        exists[c.file] = false;
        break;
    }
  }
  std::uniform_int_distribution<int> fate(0, 3);
  for (auto& [file, changes] : pending) {
    std::shuffle(changes.begin(), changes.end(), random);
    for (const Change* c : changes) {
      switch (fate(random)) {
        case 0:  // lost
          break;
        case 1:  // torn: only its first sectors
          if (c->kind == Change::Kind::Write && c->bytes.size() > 512)
            Apply(durable[file], *c, 512 * std::uniform_int_distribution<size_t>(1, c->bytes.size() / 512)(random) - 512);
          break;
        default:
          Apply(durable[file], *c);
      }
    }
  }
  std::map<std::string, std::string> files;
  for (auto& [file, content] : durable)
    if (exists[file]) files[file] = content;
  return files;
}

}  // namespace

TEST(PowerCut, EveryCutOfASessionLeavesASoundSaveHoldingValuesTheSessionWrote) {
  TempFolder session;
  const auto file = session / "save.db";
  std::vector<Change> log;
  {
    RecordingVfs vfs;
    {
      KeyValueStore save = KeyValueStore::Open(file);
      for (int coin = 1; coin <= 300; ++coin) {
        save.SetInt("coin", coin);
        save.SetString("shelf_status", "0-5-" + std::to_string(coin % 9));
        // Commits of their own, so checkpoints fold the journal back in between.
        if (coin % 3 == 0) save.Flush();
      }
    }
    log = vfs.Log();
  }
  ASSERT_GT(log.size(), 100u);
  const char* env = std::getenv("AR_POWER_CUTS");
  const int cuts = env && *env ? std::atoi(env) : 2000;
  std::mt19937 random(20);
  std::uniform_int_distribution<size_t> where(0, log.size());
  const std::string prefix = session.path().string();
  int opened = 0;
  for (int n = 0; n < cuts; ++n) {
    const size_t cut = where(random);
    SCOPED_TRACE("a cut before change " + std::to_string(cut) + " of " + std::to_string(log.size()));
    TempFolder disk;
    for (const auto& [name, content] : AfterCut(log, cut, random))
      TempFolder::Write(disk.path() / std::filesystem::path(name).filename(), content);
    KeyValueStore save = KeyValueStore::Open(disk / "save.db");
    ASSERT_TRUE(save.notice().empty()) << save.notice();
    const int coin = save.GetInt("coin");
    EXPECT_TRUE(coin >= 0 && coin <= 300) << coin;
    if (save.HasKey("coin")) {
      EXPECT_EQ(save.GetString("shelf_status").rfind("0-5-", 0), 0u);
    }
    ++opened;
  }
  std::printf("power cut: %d cuts of a %zu-change session, %d saves opened sound, 0 damaged\n", cuts, log.size(), opened);
}
