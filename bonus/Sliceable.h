#pragma once

#include "core/GameTypes.h"
#include "platform/slicing/SliceableBase.h"

namespace game {

class Slicer;

// An obstacle of the bonus run that a blade cuts in two. The pieces are copies of it with their
// own Sliceable one generation deeper; they fly apart, lose their tag and shrink away.
class Sliceable : public engine::SliceableBase {
 public:
  static constexpr float MIN_NORMAL_LENGTH = 1e-4f;
  static constexpr const char* UNTAGGED = "Untagged";

  float delayBetweenSlices = 0.5f;
  int maxSliceCount = 3;
  int sliceId = 0;
  float lastSliceTime = 0.0f;
  Quaternion sliceQuaternion{};
  bool isNextSliceForced = false;
  int sliceCount = 0;

  // A blade touched this object.
  void GetSlicedBy(Slicer& slicer);
  // Cuts unless this cut repeats the last one, comes too soon or finds a cut still running;
  // after a failed cut the next request is taken whatever it is.
  void Slice(const engine::Plane& plane, int newSliceId, engine::SliceCallback callBack);
  // The cutting plane for a blade: its line and its motion, through the point of the line
  // nearest this object. Degenerate (zero normal) when the blade did not move across its line.
  engine::Plane PlaneFor(const Slicer& slicer) const;

 protected:
  void Start() override;
  engine::SliceData GetSliceData(const engine::Plane& plane) override;
  void OnSliceFinished(const engine::SliceResult& result) override;

 private:
  Routine CutNextFrame(Ref<Slicer> slicer);
  void SetUpPiece(GameObject& piece);
  // Runs on a piece, which outlives the object that was cut.
  Routine ThrowApart(Ref<GameObject> negative, Ref<GameObject> positive, Quaternion blade);
};

}  // namespace game
