#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace engine {

enum class LineRead { Line, End, TooLong };

// std::getline with a ceiling: a line longer than `maxLength` is not stored past it (a file with
// no line breaks, /dev/zero, would otherwise fill the memory). On TooLong the stream stands
// inside that line; the caller gives up on the input there.
LineRead ReadLine(std::istream& in, std::string& line, size_t maxLength);

}  // namespace engine
