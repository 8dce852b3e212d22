#include "platform/storage/RowChecksum.h"

#include <xxhash.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr uint64_t SEED = 0x41525356;  // the save's application id
// The rows of a save are short: their bytes are laid out on the stack, with no allocation.
constexpr size_t ON_STACK = 256;

unsigned char* Append(unsigned char* out, const void* data, size_t size) {
  if (size > 0) std::memcpy(out, data, size);
  return out + size;
}

// The hashed bytes: the key's length and bytes, the kind, then the number, or the text's length
// and bytes. Returns the end of what was written.
unsigned char* Lay(unsigned char* out, std::string_view key, const SavedValue& value) {
  const uint64_t keySize = key.size();
  out = Append(out, &keySize, sizeof keySize);
  out = Append(out, key.data(), key.size());
  if (const int* number = std::get_if<int>(&value)) {
    const unsigned char kind = 0;
    out = Append(out, &kind, 1);
    return Append(out, number, sizeof *number);
  }
  const std::string& text = std::get<std::string>(value);
  const unsigned char kind = 1;
  const uint64_t size = text.size();
  out = Append(out, &kind, 1);
  out = Append(out, &size, sizeof size);
  return Append(out, text.data(), text.size());
}

size_t LaidSize(std::string_view key, const SavedValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return sizeof(uint64_t) + key.size() + 1 + (text ? sizeof(uint64_t) + text->size() : sizeof(int));
}

}  // namespace

int64_t RowChecksum(std::string_view key, const SavedValue& value) {
  const size_t size = LaidSize(key, value);
  unsigned char onStack[ON_STACK];
  std::vector<unsigned char> onHeap;
  unsigned char* bytes = onStack;
  if (size > ON_STACK) {
    onHeap.resize(size);
    bytes = onHeap.data();
  }
  Lay(bytes, key, value);
  const uint64_t sum = XXH64(bytes, size, SEED);
  int64_t stored;
  std::memcpy(&stored, &sum, sizeof stored);
  return stored;
}

}  // namespace engine
