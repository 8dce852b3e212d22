#pragma once

#include <cstdint>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace engine {

// The checksum kept beside each row of the save: xxHash64 over the key and the value with
// their lengths and kind, so damage that SQLite's own checks let through (a changed byte in a
// value, a truncated key) shows as a row whose sum does not match.
int64_t RowChecksum(std::string_view key, const SavedValue& value);

}  // namespace engine
