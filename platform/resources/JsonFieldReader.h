#pragma once

// For the engine's own readers of data files (animator controllers, sound definitions): it
// brings the JSON library with it, so only their sources include it, never a public header.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the fields of one JSON object of a data file and remembers which it read, so that a
// misspelt field is an error naming it rather than a setting silently ignored. Every error is
// a DataError naming the file and the path of the field ("layers[0].envelope.sustain").
class JsonFieldReader {
 public:
  using Json = nlohmann::json;

  // `path` is where the object sits in the file, empty for the whole file.
  JsonFieldReader(const Json& object, std::string path, const std::string& file);

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
  std::string PathOf(const std::string& key) const;
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }

  // The field, or null when it is absent.
  const Json* Get(const std::string& key);
  const Json& Require(const std::string& key);
  // Absent fields leave `out` as it was, unless required.
  std::string String(const std::string& key, bool required);
  void Number(const std::string& key, float& out, float min, float max);
  // A whole number: 2.5 is an error, not 2.
  void Integer(const std::string& key, int& out, int min, int max);
  void Flag(const std::string& key, bool& out);
  // Call once every field was read: any other is an unknown field.
  void RejectUnknown() const;

 private:
  [[noreturn]] void FailRange(const std::string& key, double value, double min, double max) const;

  const Json& object_;
  std::string path_;
  const std::string& file_;
  std::vector<std::string> read_;
};

// Parses a whole data file; bad JSON is a DataError naming the file, the line and the column.
nlohmann::json ParseDataJson(std::string_view text, const std::string& file);

// The error for a spot of a data file: "file: where: what", or "file: what" for the whole file.
[[noreturn]] void FailDataAt(const std::string& file, const std::string& where, const std::string& what);

}  // namespace engine
