/*
 * Turns a recorded session into lines of JSON and back: one header line, then one line per
 * timeline entry. The writing side only builds the text and leaves the output to its caller. The
 * reading side takes the first line that is not blank as the header and the others as entries,
 * checking values before they reach the record. Its parsing helpers throw std::invalid_argument
 * with a phrase for what was expected, and Read turns that into a RecordError that names the
 * source and the line.
 */
#include "platform/automation/SessionRecord.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/automation/LineReader.h"
#include "platform/automation/detail/SnapshotNode.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

struct KindName {
  TimelineEntry::Kind kind;
  const char* name;
};
// Each name is the JSON key that marks an entry's kind, for writing and reading alike. ParseEntry
// takes the first name in this order that the line holds, so a line with both "press" and "tap" is
// read as a press. A new kind needs a row here, or NameOf would write it as "end".
constexpr KindName KIND_NAMES[] = {
    {TimelineEntry::Kind::Press, "press"}, {TimelineEntry::Kind::Drag, "drag"},
    {TimelineEntry::Kind::Release, "release"}, {TimelineEntry::Kind::Key, "key"},
    {TimelineEntry::Kind::Tap, "tap"}, {TimelineEntry::Kind::Teleport, "teleport"},
    {TimelineEntry::Kind::EndLevel, "endlevel"},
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
  // from_chars stops at the first character that is no digit and accepts short numbers, so the end
  // and the length are checked too: "00000000000000ff" gives 255, while "ff" is refused.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.size() != 16)
    throw std::invalid_argument("a state hash of 16 hexadecimal digits");
  return value;
}

// A number of the record as the game's float; anything beyond float range is refused, never
// turned infinite.
float ParseFloat(const Json& value) {
  if (!value.is_number()) throw std::invalid_argument("a number");
  const double number = value.get<double>();
  // Tested as a double, before the cast: 1e39 is finite here but beyond the largest float, about
  // 3.4e38.
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    throw std::invalid_argument("a finite number within the game's range");
  return static_cast<float>(number);
}

// The count must not pass 3, the number of coordinates there are to fill. With 2, z keeps the
// value a new Vector3 has.
Vector3 ParsePoint(const Json& value, size_t count) {
  if (!value.is_array() || value.size() != count) throw std::invalid_argument("a list of numbers");
  Vector3 out;
  float* parts[] = {&out.x, &out.y, &out.z};
  for (size_t i = 0; i < count; ++i) *parts[i] = ParseFloat(value.at(i));
  return out;
}

uint64_t ParseWhole(const Json& value, uint64_t maximum, const char* what) {
  // The JSON library holds -1 as a signed number and 5.0 as a floating-point one, so both are
  // refused here; the conversion by get alone would let them through.
  if (!value.is_number_unsigned() || value.get<uint64_t>() > maximum) throw std::invalid_argument(what);
  return value.get<uint64_t>();
}

TimelineEntry ParseEntry(const Json& line) {
  TimelineEntry entry;
  entry.frame = ParseWhole(line.at("frame"), SessionRecord::MAX_FRAME, "a frame from 0 to 2160000");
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
      case TimelineEntry::Kind::EndLevel:
        if (!it->is_array() || it->size() != 3 || !it->at(0).is_string() ||
            (it->at(0) != "win" && it->at(0) != "lose"))
          throw std::invalid_argument("an end of level as [\"win\" or \"lose\", coins, multiplier]");
        entry.name = it->at(0).get<std::string>();
        entry.coins =
            static_cast<int>(ParseWhole(it->at(1), std::numeric_limits<int>::max(), "whole coins in int range"));
        // The multiplier travels in y, where the runner's Apply looks for it.
        entry.at = {0, ParseFloat(it->at(2)), 0};
        break;
      case TimelineEntry::Kind::Key:
      case TimelineEntry::Kind::Tap:
        entry.name = it->get<std::string>();
        break;
      case TimelineEntry::Kind::State:
      case TimelineEntry::Kind::End:
        entry.hash = ParseHash(it->get<std::string>());
        break;
      // The key alone says it all; its value is not looked at.
      case TimelineEntry::Kind::Release:
        break;
    }
    return entry;
  }
  throw std::invalid_argument("an entry (press, drag, release, key, tap, teleport, endlevel, state or end)");
}

void ParseHeader(const Json& line, SessionRecord& record) {
  // A missing "record" key reads as empty text, so an unrelated JSON object gets this error and
  // not one about a missing key.
  if (line.value("record", "") != "aisle-runner") throw std::invalid_argument("a record header");
  const Json& version = line.at("version");
  // Checked before the other fields, so a record of another version is refused for its version and
  // not for a field that differs.
  if (!version.is_number_integer() || version.get<int64_t>() != SessionRecord::VERSION)
    throw std::invalid_argument("a record of version " + std::to_string(SessionRecord::VERSION));
  // The runner's snapshot prints the seed as an int64_t, which sets this upper limit.
  record.seed = ParseWhole(line.at("seed"), static_cast<uint64_t>(std::numeric_limits<int64_t>::max()),
                           "a seed from 0 to 2^63-1");
  const Json& screen = line.at("screen");
  if (!screen.is_array() || screen.size() != 2) throw std::invalid_argument("a screen of two sides");
  const uint64_t width = ParseWhole(screen[0], SessionRecord::MAX_SCREEN_SIDE, "screen sides from 1 to 16384");
  const uint64_t height = ParseWhole(screen[1], SessionRecord::MAX_SCREEN_SIDE, "screen sides from 1 to 16384");
  // ParseWhole has only an upper limit, so zero is refused separately.
  if (width == 0 || height == 0) throw std::invalid_argument("screen sides from 1 to 16384");
  record.screen = {static_cast<float>(width), static_cast<float>(height)};
  record.frameTime = ParseFloat(line.at("frameTime"));
  if (!(record.frameTime >= SessionRecord::MIN_FRAME_TIME && record.frameTime <= SessionRecord::MAX_FRAME_TIME))
    throw std::invalid_argument("a frame time from 0.001 to 0.1 seconds");
  const Json& save = line.at("save");
  if (!save.is_object()) throw std::invalid_argument("the save as an object");
  for (auto& [key, value] : save.items()) {
    // The unsigned test catches numbers that wrap when read as int64_t: 18446744073709551615 would
    // come out as -1 and seem to be in range.
    if (value.is_number_integer() && value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX &&
        !(value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)))
      record.save.push_back({key, static_cast<int>(value.get<int64_t>())});
    else if (value.is_string())
      record.save.push_back({key, value.get<std::string>()});
    else
      throw std::invalid_argument("saved values that are whole numbers in int range or text");
  }
  // What the figures may be is the game's to check; here they are only numbers by name.
  auto economy = line.find("economy");
  // The table is optional: HeaderLine leaves it out when it is empty.
  if (economy == line.end()) return;
  if (!economy->is_object()) throw std::invalid_argument("the economy table as an object");
  for (auto& [key, value] : economy->items()) {
    if (!value.is_number()) throw std::invalid_argument("economy figures that are numbers");
    record.economy[key] = value.get<double>();
  }
}

}  // namespace

std::string HashText(uint64_t hash) {
  // Sixteen digits and the closing zero. The padding matters, since ParseHash takes nothing
  // shorter: 255 becomes "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string SessionRecord::HeaderLine(const SessionRecord& record) {
  Json line;
  line["record"] = "aisle-runner";
  line["version"] = VERSION;
  line["seed"] = record.seed;
  // Written as whole numbers because ParseHeader refuses a side such as 1080.0.
  line["screen"] = {static_cast<int>(record.screen.x), static_cast<int>(record.screen.y)};
  line["frameTime"] = record.frameTime;
  Json save = Json::object();
  // The JSON type of each value, number or text, is what tells ParseHeader which of the two to
  // store.
  for (auto& entry : record.save) std::visit([&](auto& v) { save[entry.key] = v; }, entry.value);
  line["save"] = std::move(save);
  if (!record.economy.empty()) {
    Json economy = Json::object();
    // Whole figures as whole numbers, as a person would write them; each reads back the same.
    for (const auto& [key, value] : record.economy) {
      // Below 1e15 a double holds every whole number exactly and the cast cannot overflow: 250.0
      // is written as 250, while 2.5 stays as it is.
      if (std::trunc(value) == value && std::fabs(value) < 1e15)
        economy[key] = static_cast<int64_t>(value);
      else
        economy[key] = value;
    }
    line["economy"] = std::move(economy);
  }
  return DumpLine(line);
}

// Mirrors ParseEntry, so a change to the shape of one kind must be made in both. A press at (540,
// 585) before frame 13 runs has "frame" 12 and "press" with a list of those two numbers.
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
    case TimelineEntry::Kind::EndLevel:
      line[name] = {entry.name, entry.coins, entry.at.y};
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
      // The key needs some value to be present in the line; ParseEntry only looks for the key.
      line[name] = true;
      break;
  }
  return DumpLine(line);
}

// Reads to the end of the input or throws at the first bad line, so a caller never gets part of a
// record. Blank lines are skipped but counted, which keeps the reported line numbers true to the
// source.
SessionRecord SessionRecord::Read(std::istream& in, const std::string& sourceName) {
  SessionRecord record;
  std::string text;
  int lineNumber = 0;
  bool haveHeader = false;
  uint64_t lastFrame = 0;
  // Always throws, so the code after a call does not run; the reading loop relies on this when a
  // line is too long.
  auto fail = [&](const std::string& why) {
    throw RecordError(sourceName + ":" + std::to_string(lineNumber) + ": not a session record line (" + why + ")");
  };
  for (;;) {
    const LineRead read = ReadLine(in, text, MAX_LINE_LENGTH);
    if (read == LineRead::End) break;
    ++lineNumber;
    if (read == LineRead::TooLong) fail("longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      Json line = Json::parse(text);
      if (!haveHeader) {
        ParseHeader(line, record);
        haveHeader = true;
        continue;
      }
      TimelineEntry entry = ParseEntry(line);
      // Equal frames are fine, since several inputs may fall between the same two frames. A
      // smaller one is refused because a replay only steps forward and would apply that entry
      // late.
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
  // Input with nothing but blank lines ends up here as well.
  if (!haveHeader) throw RecordError(sourceName + ": empty, not a session record");
  return record;
}

}  // namespace engine
