/*
 * Takes characters straight from the stream's buffer, so the length limit is checked before each
 * one is stored.
 */
#include "platform/automation/LineReader.h"

namespace engine {

LineRead ReadLine(std::istream& in, std::string& line, size_t maxLength) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return LineRead::End;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a line break still counts; only an empty rest is the end.
      if (line.empty()) {
        in.setstate(std::ios::failbit);
        return LineRead::End;
      }
      return LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    // The line break is tested first, so a line of exactly maxLength characters passes.
    if (line.size() >= maxLength) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace engine
