#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A read-only view of one answer of the protocol (a JSON line), for the programs that drive the
// runner and read its state: they see values, never the JSON library. A missing key, an index
// past the end or a value of another kind reads as the fallback, so a reader written against
// the snapshot of today keeps working on a snapshot that has grown.
class SnapshotReader {
 public:
  // The whole line; a line that is not JSON gives a view that is null.
  static SnapshotReader Parse(std::string_view line);

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool Has(const char* key) const;

  SnapshotReader operator[](const char* key) const;
  SnapshotReader At(size_t index) const;
  size_t size() const;  // the elements of an array, 0 for anything else

  int Int(int fallback = 0) const;
  double Number(double fallback = 0.0) const;
  bool Bool(bool fallback = false) const;
  std::string Text(const std::string& fallback = std::string()) const;

  SnapshotReader() = default;

 private:
  struct Document;
  SnapshotReader(std::shared_ptr<const Document> document, const void* node);

  std::shared_ptr<const Document> document_;
  const void* node_ = nullptr;  // within document_; null: nothing there
};

}  // namespace engine
