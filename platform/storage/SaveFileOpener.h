#pragma once

#include <filesystem>
#include <string>

#include "platform/storage/SaveLock.h"
#include "platform/storage/SqliteDatabase.h"

namespace engine {

// Opens the save file for the key-value store. A file that is not a sound save of ours (not a
// database, failing its integrity check, values of the wrong kind) is moved aside, kept, and a
// new save is started; the reason and the new place of the old file go into `notice`. Whatever
// cannot be handled that way (an unwritable folder, another program's database, a save from a
// newer game, a save another copy of the game has open) throws StorageError before anything was
// written. A save of the first format (no checksums) gets its checksums in place.
class SaveFileOpener {
 public:
  struct Result {
    SaveLock lock;  // held for as long as the save is open; declared first, released last
    SqliteDatabase db;
    std::string notice;  // empty when the file was sound
  };

  static Result Open(const std::filesystem::path& path);

  static constexpr long long APPLICATION_ID = 0x41525356;  // "ARSV" in the database header
  static constexpr long long SCHEMA_VERSION = 2;  // 2: a checksum with every row
};

}  // namespace engine
