/*
 * Reads data files strictly, turning each mismatch into a DataError that names the spot.
 * ParseDataJson makes the document, and a JsonFieldReader is then laid over one object of it. The
 * typed readers go through Get, which notes each key asked for, then check kind and range before
 * they touch the output. RejectUnknown compares the object's keys with those notes, so it has to
 * come after the last read. The reader holds references to the object and the file name, so both
 * must outlive it.
 */
#include "platform/resources/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/resources/DataError.h"

namespace engine {

namespace {

// A stream's default six significant digits keep messages short: a float bound of 0.1f, widened to
// double, prints as 0.1 and not 0.10000000149.
std::string Format(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

const char* KindOf(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "true or false";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "text";
  if (v.is_array()) return "a list";
  return "an object";
}

}  // namespace

nlohmann::json ParseDataJson(std::string_view text, const std::string& file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Bad syntax names the line and column; a number beyond double range ("1e999") is refused
    // by the same parse, with the number. nlohmann prefixes its own error id to both.
    std::string message = e.what();
    // Cuts through the first "] ", where the library's bracketed id ends; a message without one
    // stays whole.
    if (auto pos = message.find("] "); pos != std::string::npos) message = message.substr(pos + 2);
    throw DataError(file, "invalid JSON: " + message);
  }
}

void FailDataAt(const std::string& file, const std::string& where, const std::string& what) {
  throw DataError(file, where.empty() ? what : where + ": " + what);
}

JsonFieldReader::JsonFieldReader(const Json& object, std::string path, const std::string& file)
    : object_(object), path_(std::move(path)), file_(file) {
  if (!object_.is_object()) Fail(path_, std::string("expected an object, found ") + KindOf(object_));
}

void JsonFieldReader::Fail(const std::string& where, const std::string& what) const { FailDataAt(file_, where, what); }

void JsonFieldReader::FailRange(const std::string& key, double value, double min, double max) const {
  Fail(PathOf(key), "must lie in [" + Format(min) + ", " + Format(max) + "], found " + Format(value));
}

std::string JsonFieldReader::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

const JsonFieldReader::Json* JsonFieldReader::Get(const std::string& key) {
  // Noted even when the key turns out to be absent, and before its value is checked.
  read_.push_back(key);
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

const JsonFieldReader::Json& JsonFieldReader::Require(const std::string& key) {
  const Json* v = Get(key);
  // The key has no value to point at, so the error names the enclosing object: "layers[0]: missing
  // field 'gain'".
  if (!v) Fail(path_, "missing field '" + key + "'");
  return *v;
}

std::string JsonFieldReader::String(const std::string& key, bool required) {
  const Json* v = required ? &Require(key) : Get(key);
  // An absent optional field and an empty text give the caller the same result.
  if (!v) return {};
  if (!v->is_string()) Fail(PathOf(key), std::string("expected text, found ") + KindOf(*v));
  return v->get<std::string>();
}

void JsonFieldReader::Number(const std::string& key, float& out, float min, float max) {
  const Json* v = Get(key);
  if (!v) return;
  if (!v->is_number()) Fail(PathOf(key), std::string("expected a number, found ") + KindOf(*v));
  const double d = v->get<double>();
  // Both bounds are allowed values. Fail throws, so a rejected number leaves `out` unchanged.
  if (d < min || d > max) FailRange(key, d, min, max);
  out = static_cast<float>(d);
}

void JsonFieldReader::Integer(const std::string& key, int& out, int min, int max) {
  const Json* v = Get(key);
  if (!v) return;
  if (!v->is_number()) Fail(PathOf(key), std::string("expected a whole number, found ") + KindOf(*v));
  const double d = v->get<double>();
  // The range comes before the cast, because converting a double that does not fit an int is
  // undefined.
  if (d < min || d > max) FailRange(key, d, min, max);
  // Judged by value and not by spelling: 3.0 passes as 3, while 2.5 has floor 2 and is refused.
  if (std::floor(d) != d) Fail(PathOf(key), "expected a whole number, found " + Format(d));
  out = static_cast<int>(d);
}

void JsonFieldReader::Flag(const std::string& key, bool& out) {
  const Json* v = Get(key);
  if (!v) return;
  if (!v->is_boolean()) Fail(PathOf(key), std::string("expected true or false, found ") + KindOf(*v));
  out = v->get<bool>();
}

// Stops at the first key no reader asked for. An optional field must therefore be asked for even
// when its value goes unused, or a file that sets it is refused.
void JsonFieldReader::RejectUnknown() const {
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) Fail(PathOf(it.key()), "unknown field");
}

}  // namespace engine
