/*
 * Turns files into text, text into JSON, and common JSON shapes into vectors and colours.
 * Unreadable files and unknown keys throw a DataError naming the file, while the shape readers
 * return false and leave the wording to the caller.
 */
#include "platform/resources/internal/Json.h"

#include <fstream>

#include "platform/resources/DataError.h"
#include "platform/resources/JsonFieldReader.h"

namespace engine::resources_internal {

// In one read of the file's size: the game starts by reading a megabyte or so of templates.
std::string ReadFile(const std::filesystem::path& file, const std::string& name) {
  // Opening at the end lets tellg give the size; binary mode keeps that size equal to the bytes
  // read, with no newline translation.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in.is_open()) throw DataError(name, "the file cannot be read");
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.gcount() != static_cast<std::streamsize>(text.size())) throw DataError(name, "the file cannot be read");
  return text;
}

Json ParseJson(const std::string& text, const std::string& file) { return ParseDataJson(text, file); }

void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& file,
               const std::string& where) {
  // A misspelt key such as "postion" is refused here, where it would otherwise leave the default
  // in place unnoticed.
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view key : allowed) known = known || it.key() == key;
    if (!known) throw DataError(file, where + ": unknown key " + Quoted(it.key()));
  }
}

// May fill part of `out` before failing: [1, "x"] writes 1 and returns false. The vector readers
// pass a local array, so their own `out` changes only on success.
static bool ReadFloats(const Json& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadVector2(const Json& j, Vector2& out) {
  float v[2];
  if (!ReadFloats(j, v, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVector3(const Json& j, Vector3& out) {
  float v[3];
  if (!ReadFloats(j, v, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const Json& j, Color& out) {
  if (j.is_string()) return Color::TryParseHtml(j.get_ref<const std::string&>(), out);
  // Alpha starts at 1 and the three-number form leaves it so: [0.2, 0.4, 0.6] is opaque.
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3) && !ReadFloats(j, v, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

}  // namespace engine::resources_internal
