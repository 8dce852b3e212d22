#include "platform/resources/NumberTree.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

#include "platform/resources/DataError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

bool IsNote(const std::string& key) { return !key.empty() && key.front() == '_'; }

// A value as the message quotes it: short enough to stay one line.
std::string Shown(const Json& value) {
  std::string text = value.dump();
  return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

// What the reader sees while the parser walks the text: the open objects, so that a key given
// twice and a tree too deep are refused at the spot, before the rest is read.
class Walk {
 public:
  Walk(const std::string& source, int maxDepth) : source_(source), maxDepth_(maxDepth) {}

  bool Event(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: {
        const std::string path = open_.empty() ? std::string() : Join(open_.back().path, key_);
        if (static_cast<int>(open_.size()) >= maxDepth_)
          throw DataError(source_, path + ": objects nested deeper than " + std::to_string(maxDepth_));
        open_.push_back({path, {}});
        return true;
      }
      case Json::parse_event_t::key:
        key_ = parsed.get<std::string>();
        if (!open_.back().keys.insert(key_).second) throw DataError(source_, Here() + ": given twice");
        return true;
      case Json::parse_event_t::object_end:
        open_.pop_back();
        return true;
      case Json::parse_event_t::array_start:
        throw DataError(source_, (open_.empty() ? std::string("the document") : Here()) + ": a list, not a number");
      case Json::parse_event_t::array_end:
      case Json::parse_event_t::value:
        return true;
    }
    return true;
  }

 private:
  struct Open {
    std::string path;
    std::set<std::string> keys;
  };
  std::string Here() const { return Join(open_.back().path, key_); }

  const std::string& source_;
  const int maxDepth_;
  std::vector<Open> open_;
  std::string key_;
};

void Collect(const Json& object, const std::string& path, const std::string& source, NamedNumbers& out) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string key = Join(path, it.key());
    const Json& value = it.value();
    if (IsNote(it.key())) {
      if (!value.is_string()) throw DataError(source, key + ": a note (a key starting with '_') holds text");
    } else if (value.is_object()) {
      Collect(value, key, source, out);
    } else if (value.is_number()) {
      out[key] = value.get<double>();
    } else {
      throw DataError(source, key + ": " + Shown(value) + " is not a number");
    }
  }
}

}  // namespace

NamedNumbers ReadNumberTree(std::string_view text, const std::string& source, int maxDepth) {
  Walk walk(source, maxDepth);
  Json document;
  try {
    document = Json::parse(text, [&walk](int, Json::parse_event_t event, Json& parsed) { return walk.Event(event, parsed); });
  } catch (const Json::exception& e) {
    // nlohmann prefixes its own error id; the rest names the line and column (or the number
    // too large for a double).
    std::string message = e.what();
    if (auto pos = message.find("] "); pos != std::string::npos) message = message.substr(pos + 2);
    throw DataError(source, "invalid JSON: " + message);
  }
  if (!document.is_object()) throw DataError(source, "the document is " + Shown(document) + ", not an object of numbers");
  NamedNumbers numbers;
  Collect(document, "", source, numbers);
  return numbers;
}

}  // namespace engine
