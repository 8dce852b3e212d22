#pragma once

namespace game {

// What the ad manager reads of the play being closed from the gameplay manager above it: the
// coins gained in it and the multiplier its bonus run earned.
class PlayTally {
 public:
  virtual ~PlayTally() = default;
  virtual int CoinsOfPlay() const = 0;
  virtual float BonusMultiplierOfPlay() const = 0;
};

}  // namespace game
