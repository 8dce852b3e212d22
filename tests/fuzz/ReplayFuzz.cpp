// Feeds any bytes to the reader of --replay files. A bad record is a RecordError and nothing
// else; a good one holds only what a replay can play (frames in order and in range, a frame
// time and a screen in range, finite coordinates), and it reads back the same once written.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/automation/SessionRecord.h"

using namespace engine;

namespace {

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "ReplayFuzz.cpp:%d: an accepted record breaks its promise\n", line);
  std::abort();
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SameEntry(const TimelineEntry& a, const TimelineEntry& b) {
  return a.frame == b.frame && a.kind == b.kind && a.at.x == b.at.x && a.at.y == b.at.y && a.at.z == b.at.z &&
         a.name == b.name && a.coins == b.coins && a.hash == b.hash;
}

std::optional<SessionRecord> ReadOrNone(std::istream& in) {
  try {
    return SessionRecord::Read(in, "fuzzed.jsonl");
  } catch (const RecordError&) {
    return std::nullopt;
  }
}

std::string Write(const SessionRecord& record) {
  std::string text = SessionRecord::HeaderLine(record) + "\n";
  for (const TimelineEntry& entry : record.entries) text += SessionRecord::EntryLine(entry) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<SessionRecord> read = ReadOrNone(in);
  if (!read) return 0;
  const SessionRecord& record = *read;
  Require(record.frameTime >= SessionRecord::MIN_FRAME_TIME && record.frameTime <= SessionRecord::MAX_FRAME_TIME);
  Require(record.screen.x >= 1 && record.screen.x <= SessionRecord::MAX_SCREEN_SIDE && record.screen.y >= 1 &&
          record.screen.y <= SessionRecord::MAX_SCREEN_SIDE);
  uint64_t last = 0;
  for (const TimelineEntry& entry : record.entries) {
    Require(entry.frame >= last && entry.frame <= SessionRecord::MAX_FRAME);
    last = entry.frame;
    Require(Finite(entry.at));
  }

  std::istringstream again(Write(record));
  SessionRecord copy = SessionRecord::Read(again, "rewritten.jsonl");
  Require(copy.seed == record.seed && copy.screen.x == record.screen.x && copy.screen.y == record.screen.y);
  Require(copy.frameTime == record.frameTime);
  Require(copy.save.size() == record.save.size() && copy.entries.size() == record.entries.size());
  Require(copy.economy == record.economy);
  for (size_t i = 0; i < copy.save.size(); ++i)
    Require(copy.save[i].key == record.save[i].key && copy.save[i].value == record.save[i].value);
  for (size_t i = 0; i < copy.entries.size(); ++i) Require(SameEntry(copy.entries[i], record.entries[i]));
  return 0;
}
