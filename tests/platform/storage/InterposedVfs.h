#pragma once

#include <sqlite3.h>

#include <string>

// A VFS over the system's one that lets a test see, and refuse, every change the store makes to
// its files: writes, truncations, syncs and deletions. Registered as the default for as long as
// it lives, so the store uses it without knowing. The hooks run on whichever thread writes.
class InterposedVfs {
 public:
  InterposedVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "interposed";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
      auto* self = static_cast<InterposedVfs*>(v->pAppData);
      const int rc = self->base_->xDelete(self->base_, name, syncDir);
      if (rc == SQLITE_OK) self->Deleted(name);
      return rc;
    };
    methods_.iVersion = 3;
    methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      if (int rc = Self(f)->Write(Name(f), b, n, o); rc != SQLITE_OK) return rc;
      return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      if (int rc = Self(f)->Truncate(Name(f), size); rc != SQLITE_OK) return rc;
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      const int rc = Real(f)->pMethods->xSync(Real(f), flags);
      if (rc == SQLITE_OK) Self(f)->Synced(Name(f));
      return rc;
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
    methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    methods_.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
      return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
    };
    methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    // No memory-mapped pages: every read and write goes through the methods above.
    methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
      *p = nullptr;
      return SQLITE_OK;
    };
    methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    sqlite3_vfs_register(&vfs_, 1);
  }
  virtual ~InterposedVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  InterposedVfs(const InterposedVfs&) = delete;
  InterposedVfs& operator=(const InterposedVfs&) = delete;

 protected:
  // Return an SQLite error code to refuse the change, SQLITE_OK to let it through.
  virtual int Write(const std::string& /*file*/, const void* /*data*/, int /*size*/, sqlite3_int64 /*offset*/) {
    return SQLITE_OK;
  }
  virtual int Truncate(const std::string& /*file*/, sqlite3_int64 /*size*/) { return SQLITE_OK; }
  virtual void Synced(const std::string& /*file*/) {}
  virtual void Deleted(const std::string& /*file*/) {}

 private:
  struct File {
    sqlite3_file base;
    InterposedVfs* owner;
    const char* name;  // SQLite keeps it valid until the file is closed
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }
  static InterposedVfs* Self(sqlite3_file* f) { return reinterpret_cast<File*>(f)->owner; }
  static std::string Name(sqlite3_file* f) {
    const char* name = reinterpret_cast<File*>(f)->name;
    return name ? name : "";
  }
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* self = static_cast<InterposedVfs*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    file->owner = self;
    file->name = name;
    file->base.pMethods = nullptr;
    const int rc = self->base_->xOpen(self->base_, name, Real(f), flags, out);
    if (rc == SQLITE_OK) file->base.pMethods = &self->methods_;
    return rc;
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};
