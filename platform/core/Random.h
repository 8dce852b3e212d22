#pragma once

#include <cstdint>

namespace engine {

// The one seedable uniform generator (xoshiro128**). Integer ranges exclude the upper bound;
// float ranges include both bounds.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [0, 1] inclusive.
  float Value();
  // [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max] inclusive.
  float Range(float min, float max);

  uint64_t Seed() const { return seed_; }
  const uint32_t* State() const { return s_; }

 private:
  uint64_t seed_ = 1;
  uint32_t s_[4] = {};
};

}  // namespace engine
