#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "core/GameTypes.h"

namespace game {

struct MathUtil {
  // The unit vector at `angle` degrees from +x, counter-clockwise.
  static Vector2 AngularPos(float angle) {
    float r = angle * 0.017453292f;
    return {std::cos(r), std::sin(r)};
  }

  // Fisher-Yates in place with the world's one random generator.
  template <class T>
  static void Shuffle(std::vector<T>& ts, Random& random) {
    const int count = static_cast<int>(ts.size());
    for (int index = 0; index < count - 1; ++index) {
      int j = random.Range(index, count);
      std::swap(ts[static_cast<size_t>(index)], ts[static_cast<size_t>(j)]);
    }
  }
};

}  // namespace game
