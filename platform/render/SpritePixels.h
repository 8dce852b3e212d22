#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A sprite's RGBA8 pixels, rows from the top. Pixels loaded from a file are decoded the first
// time anything reads them (the front end, when it uploads the texture), once, from any
// thread: a start-up that loads every icon of the game decodes none, and a headless run never
// does. Hand-made pixels are written as into a vector.
class SpritePixels {
 public:
  // Gives the pixels, width × height × 4 bytes of them, or nothing for a file that turns out
  // undecodable past its header (it then draws as a blank).
  using Decode = std::function<std::vector<uint8_t>()>;

  SpritePixels() = default;
  SpritePixels(const SpritePixels& other) : bytes_(other.bytes()) {}
  SpritePixels& operator=(const SpritePixels& other) {
    if (this != &other) Assign(other.bytes());
    return *this;
  }

  // Pixels from `decode`, called on first read. Before the pixels are shared.
  void DecodeLater(Decode decode) {
    bytes_.clear();
    decode_ = std::move(decode);
  }
  // Whether the pixels exist yet (hand-made ones always do).
  bool decoded() const;

  const std::vector<uint8_t>& bytes() const;
  const uint8_t* data() const { return bytes().data(); }
  size_t size() const { return bytes().size(); }
  bool empty() const { return bytes().empty(); }
  const uint8_t& operator[](size_t i) const { return bytes()[i]; }
  bool operator==(const std::vector<uint8_t>& other) const { return bytes() == other; }

  uint8_t* data() { return Own().data(); }
  uint8_t& operator[](size_t i) { return Own()[i]; }
  void resize(size_t n) { Own().resize(n); }
  void assign(size_t n, uint8_t value) { Own().assign(n, value); }
  template <class It>
  void assign(It first, It last) {
    Own().assign(first, last);
  }

 private:
  void Assign(const std::vector<uint8_t>& bytes) { Own() = bytes; }
  // The pixels to write: decoded first, so a write never races a later decode.
  std::vector<uint8_t>& Own() {
    bytes();
    return bytes_;
  }

  mutable std::vector<uint8_t> bytes_;
  Decode decode_;
  mutable std::once_flag decodeOnce_;
  mutable std::atomic<bool> decoded_{false};
};

}  // namespace engine
