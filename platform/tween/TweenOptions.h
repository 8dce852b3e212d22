#pragma once

#include <cstdint>

namespace engine {

// How a tween with several loops plays each further pass.
enum class LoopType : uint8_t {
  Restart,      // every pass runs from the start again
  Yoyo,         // passes alternate forwards and backwards
  Incremental,  // every pass continues from where the last ended, by the same change
};

// How a rotation tween reads its end angles.
enum class RotateMode : uint8_t {
  Fast,           // the shortest way round each axis; never more than half a turn
  FastBeyond360,  // exactly the difference of the angles: 0 to 360 is a full spin
};

enum class PathType : uint8_t {
  Linear,      // straight lines between the points
  CatmullRom,  // a smooth curve through every point
};

// What stands in for the characters of a typed text that are not typed yet.
enum class ScrambleMode : uint8_t {
  None,      // the old text, overwritten as the new one is typed
  Numerals,  // random digits
  Letters,   // random letters, upper and lower case
};

}  // namespace engine
