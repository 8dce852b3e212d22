#include "platform/storage/RowChecksum.h"

#include <xxhash.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr uint64_t SEED = 0x41525356;  // the save's application id

void Append(std::vector<unsigned char>& bytes, const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  bytes.insert(bytes.end(), b, b + size);
}

}  // namespace

int64_t RowChecksum(std::string_view key, const SavedValue& value) {
  std::vector<unsigned char> bytes;
  bytes.reserve(key.size() + 32);
  const uint64_t keySize = key.size();
  Append(bytes, &keySize, sizeof keySize);
  Append(bytes, key.data(), key.size());
  if (const int* number = std::get_if<int>(&value)) {
    const unsigned char kind = 0;
    Append(bytes, &kind, 1);
    Append(bytes, number, sizeof *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    const unsigned char kind = 1;
    const uint64_t size = text.size();
    Append(bytes, &kind, 1);
    Append(bytes, &size, sizeof size);
    Append(bytes, text.data(), text.size());
  }
  const uint64_t sum = XXH64(bytes.data(), bytes.size(), SEED);
  int64_t stored;
  std::memcpy(&stored, &sum, sizeof stored);
  return stored;
}

}  // namespace engine
