/*
 * Turns one line of text into a Command or an error message. Parse drops the comment, splits the
 * rest into words and branches on the first; a branch checks its arguments before returning, so a
 * bad value gives an error and no command. The words are views into the caller's line, which must
 * stay alive during the call. Nothing carries over from one line to the next.
 */
#include "platform/automation/Command.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view BLANKS = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
  size_t first = s.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  // Trimming first means s starts with a non-blank, so every round takes at least one character
  // and the loop ends.
  while (!(s = Trim(s)).empty()) {
    size_t end = s.find_first_of(BLANKS);
    words.push_back(s.substr(0, end));
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
  }
  return words;
}

// Every number reaches the game as a float: one beyond float range would turn infinite there.
bool ReadNumber(std::string_view word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // from_chars also reads "nan" and "inf", which isfinite refuses; the ptr test refuses leftovers
  // such as "10px".
  return ec == std::errc() && ptr == end && std::isfinite(out) &&
         std::fabs(out) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool ReadCount(std::string_view word, uint64_t& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // An unsigned read takes no sign, so "-1" fails, and a value too big for 64 bits sets ec.
  return ec == std::errc() && ptr == end;
}

ParsedLine Error(std::string text) { return {std::nullopt, std::move(text)}; }

// Names travel into the record, which is JSON: bytes that are not UTF-8 would be written as
// replacement characters there, and the replay would press another key or tap another name.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length. 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > s.size()) return false;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8 either.
    static constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // SMALLEST is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach,
    // so it is refused.
    if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string(s).
std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '\'';
  out += s;
  out += '\'';
  return out;
}

// Reads `count` numbers after the command word into `out`; the usage names them.
bool ReadNumbers(const std::vector<std::string_view>& words, size_t count, double* const out[], std::string& error,
                 std::string_view usage) {
  // words[0] is the command itself, so words must not be empty or the subtraction would wrap;
  // Parse returns early on an empty line.
  if (words.size() - 1 != count) {
    error = std::string(words[0]) + " needs " + std::string(usage);
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    // Numbers are stored as they are read, so after a failure some of the outputs may already have
    // changed. Callers drop the command then.
    if (!ReadNumber(words[i + 1], *out[i])) {
      error = std::string(words[0]) + ": " + Quoted(words[i + 1]) + " is not a finite number within the game's range (usage: " +
              std::string(words[0]) + " " + std::string(usage) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

ParsedLine CommandParser::Parse(std::string_view line) {
  // A # cuts the line wherever it stands, even within a word.
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> words = Words(line);
  // A blank or comment-only line gives neither a command nor an error text.
  if (words.empty()) return {};
  std::string_view verb = words[0];
  Command c;
  std::string error;
  auto noArguments = [&](CommandKind kind) -> ParsedLine {
    if (words.size() > 1) return Error(std::string(verb) + " takes no arguments");
    c.kind = kind;
    return {c, {}};
  };

  if (verb == "frames") {
    c.kind = CommandKind::Frames;
    if (words.size() != 2 || !ReadCount(words[1], c.frames))
      return Error("frames needs one whole number of frames, as in 'frames 10'");
    if (c.frames > Command::MAX_FRAMES)
      return Error("frames runs at most " + std::to_string(Command::MAX_FRAMES) + " frames at a time");
    return {c, {}};
  }
  if (verb == "wait") {
    c.kind = CommandKind::Wait;
    double* out[] = {&c.seconds};
    if (!ReadNumbers(words, 1, out, error, "S, the seconds of game time to run")) return Error(error);
    if (c.seconds < 0) return Error("wait needs a number of seconds that is not negative");
    if (c.seconds > Command::MAX_WAIT) return Error("wait runs at most 3600 seconds at a time");
    return {c, {}};
  }
  if (verb == "press" || verb == "drag") {
    c.kind = verb == "press" ? CommandKind::Press : CommandKind::Drag;
    double* out[] = {&c.x, &c.y};
    if (!ReadNumbers(words, 2, out, error, "X Y, a screen position in pixels")) return Error(error);
    return {c, {}};
  }
  if (verb == "teleport") {
    c.kind = CommandKind::Teleport;
    double* out[] = {&c.x, &c.y, &c.z};
    if (!ReadNumbers(words, 3, out, error, "X Y Z, a world position")) return Error(error);
    return {c, {}};
  }
  if (verb == "walk") {
    c.kind = CommandKind::Walk;
    // Set before the read, so the form without a time-out keeps it.
    c.seconds = Command::DEFAULT_WALK_TIMEOUT;
    double* out[] = {&c.x, &c.z, &c.seconds};
    // Four words mean a time-out was given. Any other count asks for two numbers, so both "walk 1"
    // and "walk 1 2 3 4" end in the usage error.
    size_t count = words.size() == 4 ? 3 : 2;
    if (!ReadNumbers(words, count, out, error, "X Z [TIMEOUT], a floor point and seconds")) return Error(error);
    if (c.seconds <= 0) return Error("walk needs a time-out of more than 0 seconds");
    if (c.seconds > Command::MAX_WALK_TIMEOUT) return Error("walk takes a time-out of at most 600 seconds");
    return {c, {}};
  }
  if (verb == "endlevel") {
    c.kind = CommandKind::EndLevel;
    const char* usage = "endlevel needs win or lose, the coins and the multiplier, as in 'endlevel win 120 1.5'";
    if (words.size() != 4 || (words[1] != "win" && words[1] != "lose")) return Error(usage);
    c.name = words[1];
    uint64_t coins = 0;
    // Read as 64 bits and compared before the cast to int: 3000000000 is refused here instead of
    // being narrowed to a wrong value.
    if (!ReadCount(words[2], coins) || coins > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      return Error("endlevel: the coins are a whole number from 0 to 2147483647");
    c.coins = static_cast<int>(coins);
    // The multiplier travels in x, the win or lose word in name.
    if (!ReadNumber(words[3], c.x) || c.x < 0) return Error("endlevel: the multiplier is a number that is not negative");
    return {c, {}};
  }
  if (verb == "key") {
    c.kind = CommandKind::Key;
    if (words.size() != 2) return Error("key needs one key name, as in 'key Escape'");
    if (!IsUtf8(words[1])) return Error("key: the key name is not UTF-8 text");
    c.name = words[1];
    return {c, {}};
  }
  if (verb == "tap") {
    c.kind = CommandKind::Tap;
    // Takes the rest of the line instead of words[1], so a name may hold spaces: "tap  Start
    // Button " gives "Start Button". The trimmed line begins with the verb, which keeps substr in
    // range.
    c.name = Trim(Trim(line).substr(verb.size()));
    if (c.name.empty()) return Error("tap needs the name of an object with a button, as in 'tap StartButton'");
    if (!IsUtf8(c.name)) return Error("tap: the object name is not UTF-8 text");
    return {c, {}};
  }
  if (verb == "release") return noArguments(CommandKind::Release);
  if (verb == "state") return noArguments(CommandKind::State);
  if (verb == "quit") return noArguments(CommandKind::Quit);
  return Error("unknown command " + Quoted(verb) +
               " (commands: frames, wait, press, drag, release, key, tap, teleport, walk, endlevel, state, quit)");
}

}  // namespace engine
