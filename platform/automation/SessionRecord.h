#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/storage/KeyValueStore.h"

namespace engine {

// One thing that happened between two frames of a headless session, in the order it happened.
struct TimelineEntry {
  enum class Kind { Press, Drag, Release, Key, Tap, Teleport, EndLevel, State, End };

  uint64_t frame = 0;  // frames run when it happened
  Kind kind = Kind::End;
  Vector3 at{};        // press and drag: (x, y) in pixels; teleport: the world position;
                       // endlevel: (0, multiplier)
  std::string name;    // key, tap; endlevel: "win" or "lose"
  int coins = 0;       // endlevel: the coins collected, whole (a float would round them)
  uint64_t hash = 0;   // state and end: the state hash there, to check a replay against
};

// The input timeline of a headless session: everything a replay needs to reach the same state
// frame by frame. Written as JSON lines: a header, then one line per entry:
//   {"record":"aisle-runner","version":1,"seed":1,"screen":[1080,2340],"frameTime":0.016666668,"save":{...}}
//   (with "economy":{"products.Food.price":6,...} after "save" when the game ran on a table)
//   {"frame":12,"press":[540,300]}   {"frame":12,"drag":[560,320]}   {"frame":40,"release":true}
//   {"frame":40,"key":"Escape"}      {"frame":41,"tap":"StartButton"} {"frame":41,"teleport":[0,0,5]}
//   {"frame":50,"endlevel":["win",120,1.5]}
//   {"frame":60,"state":"5f0e3a..."} {"frame":90,"end":"77c1d0..."}
struct SessionRecord {
  static constexpr int VERSION = 1;
  // What a record may ask for: a replay must end, and each frame must stay a frame (a long
  // frame time is many physics steps). Ten hours at 60 frames a second; 1 ms to 100 ms a frame.
  static constexpr uint64_t MAX_FRAME = 2160000;
  static constexpr float MIN_FRAME_TIME = 0.001f;
  static constexpr float MAX_FRAME_TIME = 0.1f;
  static constexpr int MAX_SCREEN_SIDE = 16384;
  static constexpr size_t MAX_LINE_LENGTH = 1 << 20;  // the header holds the whole save

  uint64_t seed = 1;
  Vector2 screen{1080, 2340};
  float frameTime = 1.0f / 60.0f;
  std::vector<StoredEntry> save;  // the key-value store as the session found it
  // The economy table the game ran on, by key ("customers.minPause": 4); empty for its built-in
  // numbers, and then absent from the header.
  std::map<std::string, double> economy;
  std::vector<TimelineEntry> entries;

  static std::string HeaderLine(const SessionRecord& record);
  static std::string EntryLine(const TimelineEntry& entry);
  // Throws RecordError naming the source and the line that is wrong.
  static SessionRecord Read(std::istream& in, const std::string& sourceName);
};

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The state hash as the protocol writes it: 16 hexadecimal digits.
std::string HashText(uint64_t hash);

}  // namespace engine
