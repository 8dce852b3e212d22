/*
 * Turns a blade's touch into a cut and prepares the two pieces that result. GetSlicedBy starts
 * CutNextFrame, which works out the plane one frame later and calls Slice; Slice turns away
 * repeats and starts the cut. The outcome arrives in OnSliceFinished, which gives each piece its
 * generation and its end of life, then lets the negative piece run ThrowApart for both.
 */
#include "bonus/Sliceable.h"

#include "bonus/Slicer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/slicing/SliceInProgress.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {

constexpr float PIECE_LIFE_MIN = 4.5f, PIECE_LIFE_MAX = 6.5f;
constexpr float PIECE_SHRINK_DURATION = 0.3f;
constexpr float THROW_SIDE_MIN = 1.5f, THROW_SIDE_MAX = 3.5f;
constexpr float THROW_LIFT_MIN = 0.4f, THROW_LIFT_MAX = 0.8f;
constexpr float SPIN_SIDE_MIN = 0.3f, SPIN_SIDE_MAX = 0.6f;
constexpr float SPIN_FORWARD_MIN = 0.8f, SPIN_FORWARD_MAX = 1.2f;

float Now(const engine::World& world) { return world.time().Now(); }

// Adds a body where the piece has none, so ThrowApart can push either piece without a check.
engine::RigidBody& BodyOf(GameObject& piece) {
  auto* body = piece.GetComponent<engine::RigidBody>();
  return body ? *body : *piece.AddComponent<engine::RigidBody>();
}

}  // namespace

// Starting counts as a cut, so an object cannot be cut until delayBetweenSlices has passed, unless
// a cut is forced.
void Sliceable::Start() { lastSliceTime = Now(GetWorld()); }

void Sliceable::GetSlicedBy(Slicer& slicer) {
  // With a maxSliceCount of 3, generations 0, 1 and 2 can be cut and generation 3 cannot, so one
  // object ends as eight pieces at most.
  if (sliceCount < maxSliceCount) StartRoutine(CutNextFrame(Ref<Slicer>(&slicer)));
}

Routine Sliceable::CutNextFrame(Ref<Slicer> slicer) {
  // The plane comes from the blade's motion as it stands after this wait, not at the moment of
  // touch. The slicer may be gone by then, hence the Ref and the test.
  co_await NextFrame{};
  if (!slicer) co_return;
  const engine::Plane plane = PlaneFor(*slicer);
  // A blade standing still, or moving along its own line, sweeps no plane: nothing to cut.
  if (plane.normal.Magnitude() < MIN_NORMAL_LENGTH) co_return;
  sliceQuaternion = slicer->transform().rotation();
  Slice(plane, slicer->GetNextSliceId(), {});
}

engine::Plane Sliceable::PlaneFor(const Slicer& slicer) const {
  const Vector3 origin = slicer.GetOrigin();
  const Vector3 along = slicer.GetDirection();
  // Projects this object's position onto the blade's line, which needs along to be of unit length.
  // For a line through the origin along (0, 1, 0) and an object at (2, 3, 0), the dot product is 3
  // and the contact point (0, 3, 0).
  const Vector3 contact = origin + along * Vector3::Dot(transform().position() - origin, along);
  // Perpendicular to both motion and blade, so the plane contains both: moving along (1, 0, 0)
  // with the blade along (0, 1, 0) gives (0, 0, 1).
  const Vector3 normal = Vector3::Cross(slicer.GetMoveDirection(), along).Normalized();
  return {normal, -Vector3::Dot(normal, contact)};
}

void Sliceable::Slice(const engine::Plane& plane, int newSliceId, engine::SliceCallback callBack) {
  // With a delay of 0.5 and the last cut at 10.0, requests before 10.5 are refused even when they
  // carry a new id.
  const bool fresh = newSliceId != sliceId && Now(GetWorld()) >= lastSliceTime + delayBetweenSlices &&
                     !GetComponent<engine::SliceInProgress>();
  if (!fresh && !isNextSliceForced) return;
  lastSliceTime = Now(GetWorld());
  sliceId = newSliceId;
  StartSlice(plane, std::move(callBack));
}

engine::SliceData Sliceable::GetSliceData(const engine::Plane& plane) {
  engine::SliceData data;
  data.object = &gameObject();
  data.plane = plane;
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
    data.colliders.emplace_back(collider);
  return data;
}

// Slice has already stamped the time and id of a cut that then fails. Without the forced flag, a
// retry within the delay would be refused.
void Sliceable::OnSliceFinished(const engine::SliceResult& result) {
  if (!result.isCut || !result.negative || !result.positive) {
    isNextSliceForced = true;
    return;
  }
  isNextSliceForced = false;
  SetUpPiece(*result.negative);
  SetUpPiece(*result.positive);
  if (auto* thrower = result.negative->GetComponent<Sliceable>())
    thrower->StartRoutine(thrower->ThrowApart(result.negative, result.positive, sliceQuaternion));
}

void Sliceable::SetUpPiece(GameObject& piece) {
  if (auto* sliceable = piece.GetComponent<Sliceable>()) {
    // Counted from the object that was cut, so both halves are one generation deeper whatever
    // count they carried.
    sliceable->sliceCount = sliceCount + 1;
    sliceable->lastSliceTime = Now(GetWorld());
    sliceable->sliceId = sliceId;
  }
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // Must come before the shrink below is queued, since that tween works on this same transform.
  tweens.KillTarget(piece.transform());
  const float life = GetWorld().random().Range(PIECE_LIFE_MIN, PIECE_LIFE_MAX);
  Ref<GameObject> pieceRef = &piece;
  // The piece waits 4.5 to 6.5 seconds, shrinks for 0.3 and is then destroyed, so it lasts 4.8 to
  // 6.8 seconds after the cut.
  tweens.Scale(piece.transform(), 0.0f, PIECE_SHRINK_DURATION).SetDelay(life).OnComplete([pieceRef] {
    if (pieceRef) pieceRef->world()->Destroy(pieceRef.Get());
  });
}

Routine Sliceable::ThrowApart(Ref<GameObject> negative, Ref<GameObject> positive, Quaternion blade) {
  co_await NextFrame{};
  // Either piece may have been destroyed during the wait, and the throw needs both.
  if (!negative || !positive) co_return;
  negative->SetTag(UNTAGGED);
  positive->SetTag(UNTAGGED);
  engine::RigidBody& a = BodyOf(*negative);
  engine::RigidBody& b = BodyOf(*positive);
  // A piece may carry over a body that was kinematic or constrained, which would keep the pushes
  // from moving it freely.
  for (engine::RigidBody* body : {&a, &b}) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
  }
  const Vector3 right = blade * Vector3::Right(), up = blade * Vector3::Up(), forward = blade * Vector3::Forward();
  Random& random = GetWorld().random();
  const float a1 = random.Range(THROW_SIDE_MIN, THROW_SIDE_MAX), a2 = random.Range(THROW_SIDE_MIN, THROW_SIDE_MAX);
  const float b1 = random.Range(THROW_LIFT_MIN, THROW_LIFT_MAX), b2 = random.Range(THROW_LIFT_MIN, THROW_LIFT_MAX);
  const float c1 = random.Range(THROW_LIFT_MIN, THROW_LIFT_MAX), c2 = random.Range(THROW_LIFT_MIN, THROW_LIFT_MAX);
  const Vector3 v1 = right * a1 + up * b1 + forward * c1;
  // The side part is negated so the pieces part, while lift and forward motion have the same sign
  // for both.
  const Vector3 v2 = right * -a2 + up * b2 + forward * c2;
  // Twice each, as two pushes: each piece leaves with double its vector.
  for (int push = 0; push < 2; ++push) {
    a.AddForce(v1, engine::ForceMode::VelocityChange);
    b.AddForce(v2, engine::ForceMode::VelocityChange);
  }
  const float t1 = random.Range(SPIN_SIDE_MIN, SPIN_SIDE_MAX), t2 = random.Range(SPIN_SIDE_MIN, SPIN_SIDE_MAX);
  const float s1 = random.Range(SPIN_FORWARD_MIN, SPIN_FORWARD_MAX), s2 = random.Range(SPIN_FORWARD_MIN, SPIN_FORWARD_MAX);
  // Opposite signs on forward make the pieces roll in opposite directions; the spin about right
  // has the same sign for both.
  a.AddTorque(right * t1 - forward * s1, engine::ForceMode::VelocityChange);
  b.AddTorque(right * t2 + forward * s2, engine::ForceMode::VelocityChange);
}

}  // namespace game
