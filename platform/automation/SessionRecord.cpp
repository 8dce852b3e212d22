#include "platform/automation/SessionRecord.h"

#include <charconv>
#include <cstdio>

#include "platform/automation/detail/SnapshotNode.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

struct KindName {
  TimelineEntry::Kind kind;
  const char* name;
};
constexpr KindName KIND_NAMES[] = {
    {TimelineEntry::Kind::Press, "press"}, {TimelineEntry::Kind::Drag, "drag"},
    {TimelineEntry::Kind::Release, "release"}, {TimelineEntry::Kind::Key, "key"},
    {TimelineEntry::Kind::Tap, "tap"}, {TimelineEntry::Kind::Teleport, "teleport"},
    {TimelineEntry::Kind::State, "state"}, {TimelineEntry::Kind::End, "end"},
};

const char* NameOf(TimelineEntry::Kind kind) {
  for (auto& k : KIND_NAMES)
    if (k.kind == kind) return k.name;
  return "end";
}

uint64_t ParseHash(const std::string& text) {
  uint64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.size() != 16)
    throw std::invalid_argument("a state hash of 16 hexadecimal digits");
  return value;
}

Vector3 ParsePoint(const Json& value, size_t count) {
  if (!value.is_array() || value.size() != count) throw std::invalid_argument("a list of numbers");
  Vector3 out;
  float* parts[] = {&out.x, &out.y, &out.z};
  for (size_t i = 0; i < count; ++i) *parts[i] = value.at(i).get<float>();
  return out;
}

TimelineEntry ParseEntry(const Json& line) {
  TimelineEntry entry;
  entry.frame = line.at("frame").get<uint64_t>();
  for (auto& k : KIND_NAMES) {
    auto it = line.find(k.name);
    if (it == line.end()) continue;
    entry.kind = k.kind;
    switch (k.kind) {
      case TimelineEntry::Kind::Press:
      case TimelineEntry::Kind::Drag:
        entry.at = ParsePoint(*it, 2);
        break;
      case TimelineEntry::Kind::Teleport:
        entry.at = ParsePoint(*it, 3);
        break;
      case TimelineEntry::Kind::Key:
      case TimelineEntry::Kind::Tap:
        entry.name = it->get<std::string>();
        break;
      case TimelineEntry::Kind::State:
      case TimelineEntry::Kind::End:
        entry.hash = ParseHash(it->get<std::string>());
        break;
      case TimelineEntry::Kind::Release:
        break;
    }
    return entry;
  }
  throw std::invalid_argument("an entry (press, drag, release, key, tap, teleport, state or end)");
}

void ParseHeader(const Json& line, SessionRecord& record) {
  if (line.value("record", "") != "aisle-runner") throw std::invalid_argument("a record header");
  if (line.at("version").get<int>() != SessionRecord::VERSION)
    throw std::invalid_argument("a record of version " + std::to_string(SessionRecord::VERSION));
  record.seed = line.at("seed").get<uint64_t>();
  Vector3 screen = ParsePoint(line.at("screen"), 2);
  record.screen = {screen.x, screen.y};
  record.frameTime = line.at("frameTime").get<float>();
  if (!(record.frameTime > 0.0f)) throw std::invalid_argument("a frame time above 0");
  for (auto& [key, value] : line.at("save").items()) {
    if (value.is_number_integer())
      record.save.push_back({key, value.get<int>()});
    else
      record.save.push_back({key, value.get<std::string>()});
  }
}

}  // namespace

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string SessionRecord::HeaderLine(const SessionRecord& record) {
  Json line;
  line["record"] = "aisle-runner";
  line["version"] = VERSION;
  line["seed"] = record.seed;
  line["screen"] = {static_cast<int>(record.screen.x), static_cast<int>(record.screen.y)};
  line["frameTime"] = record.frameTime;
  Json save = Json::object();
  for (auto& entry : record.save) std::visit([&](auto& v) { save[entry.key] = v; }, entry.value);
  line["save"] = std::move(save);
  return DumpLine(line);
}

std::string SessionRecord::EntryLine(const TimelineEntry& entry) {
  Json line;
  line["frame"] = entry.frame;
  const char* name = NameOf(entry.kind);
  switch (entry.kind) {
    case TimelineEntry::Kind::Press:
    case TimelineEntry::Kind::Drag:
      line[name] = {entry.at.x, entry.at.y};
      break;
    case TimelineEntry::Kind::Teleport:
      line[name] = {entry.at.x, entry.at.y, entry.at.z};
      break;
    case TimelineEntry::Kind::Key:
    case TimelineEntry::Kind::Tap:
      line[name] = entry.name;
      break;
    case TimelineEntry::Kind::State:
    case TimelineEntry::Kind::End:
      line[name] = HashText(entry.hash);
      break;
    case TimelineEntry::Kind::Release:
      line[name] = true;
      break;
  }
  return DumpLine(line);
}

SessionRecord SessionRecord::Read(std::istream& in, const std::string& sourceName) {
  SessionRecord record;
  std::string text;
  int lineNumber = 0;
  bool haveHeader = false;
  uint64_t lastFrame = 0;
  auto fail = [&](const std::string& why) {
    throw RecordError(sourceName + ":" + std::to_string(lineNumber) + ": not a session record line (" + why + ")");
  };
  while (std::getline(in, text)) {
    ++lineNumber;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      Json line = Json::parse(text);
      if (!haveHeader) {
        ParseHeader(line, record);
        haveHeader = true;
        continue;
      }
      TimelineEntry entry = ParseEntry(line);
      if (entry.frame < lastFrame) throw std::invalid_argument("frames in increasing order");
      lastFrame = entry.frame;
      record.entries.push_back(std::move(entry));
    } catch (const Json::parse_error&) {
      fail("it is not JSON");
    } catch (const Json::exception& e) {
      // nlohmann's messages start with an "[json.exception...]" label the player need not see.
      std::string what = e.what();
      size_t label = what.find("] ");
      fail(label == std::string::npos ? what : what.substr(label + 2));
    } catch (const std::invalid_argument& e) {
      fail(std::string("expected ") + e.what());
    }
  }
  if (!haveHeader) throw RecordError(sourceName + ": empty, not a session record");
  return record;
}

}  // namespace engine
