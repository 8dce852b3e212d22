#include <cmath>
#include <vector>

#include "BonusWorld.h"
#include "bonus/Sliceable.h"
#include "bonus/Slicer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/slicing/SliceIds.h"
#include "platform/slicing/SliceInProgress.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class SliceableTest : public BonusWorld {
 protected:
  // A crate as the paths place them: a box that is a trap until it is cut.
  Sliceable* Crate(Vector3 at) {
    GameObject* o = world.CreateObject("Crate");
    o->SetTag("Trap");
    o->transform().SetPosition(at);
    o->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    return o->AddComponent<Sliceable>();
  }
  // A vertical blade (its line along y) with the trigger volume the paths give it.
  Slicer* Blade(Vector3 at) {
    GameObject* o = world.CreateObject("Blade");
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->SetSize({1.6f, 1.2f, 0.12f});
    c->SetIsTrigger(true);
    return o->AddComponent<Slicer>();
  }
  std::vector<Sliceable*> All() { return world.FindObjectsOfType<Sliceable>(); }
  // Moves the blade by `step` each frame for `frames` frames.
  void Sweep(Slicer& blade, Vector3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      blade.transform().Translate(step);
      Frame();
    }
  }
};

TEST_F(SliceableTest, ABladeThatHasNotMovedHasNoDirectionAndCutsNothing) {
  Slicer* blade = Blade({3, 0.5f, 10});
  Sliceable* crate = Crate({0, 0.5f, 10});
  Run(0.6f);
  EXPECT_EQ(blade->prevPos, blade->transform().position());
  EXPECT_EQ(blade->pos, blade->transform().position());
  EXPECT_EQ(blade->GetMoveDirection(), Vector3::Zero());
  EXPECT_LT(crate->PlaneFor(*blade).normal.Magnitude(), Sliceable::MIN_NORMAL_LENGTH);
  // A touch from a blade standing still asks for no cut and takes no id.
  const int before = blade->curSliceId;
  crate->GetSlicedBy(*blade);
  Run(0.1f);
  EXPECT_EQ(blade->curSliceId, before);
  EXPECT_EQ(All().size(), 1u);
  EXPECT_FALSE(crate->isNextSliceForced);
}

TEST_F(SliceableTest, ThePlanePassesThroughTheFootOfThePerpendicularOntoTheBladesLine) {
  Slicer* blade = Blade({0, 0, 0});
  Sliceable* crate = Crate({2, 5, 3});
  Frame();
  blade->prevPos = {-1, 0, 0};
  blade->pos = {0, 0, 0};
  const engine::Plane plane = crate->PlaneFor(*blade);
  // Moving along +x with the line along +y sweeps the plane z = 0: x cross y = z, through the
  // foot (0, 5, 0) of the perpendicular from the crate onto the line.
  EXPECT_NEAR(plane.normal.z, 1.0f, 1e-5f);
  EXPECT_NEAR(plane.GetDistanceToPoint({0, 5, 0}), 0.0f, 1e-5f);
  EXPECT_NEAR(plane.GetDistanceToPoint({7, -2, 3}), 3.0f, 1e-5f);
}

TEST_F(SliceableTest, SliceIdsAreNewEveryTimeAndNeverZero) {
  Slicer* blade = Blade({});
  const int a = blade->GetNextSliceId(), b = blade->GetNextSliceId(), c = engine::NextSliceId();
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(blade->curSliceId, b);
}

TEST_F(SliceableTest, ASweepCutsOnceIntoTwoPiecesThatLoseTheirTagAndFlyApart) {
  engine::Ref<Sliceable> crate = Crate({0, 0.5f, 10});
  Slicer* blade = Blade({-2.5f, 0.5f, 10});
  Run(0.6f);  // no object can be cut in its first half second
  Sweep(*blade, {0.15f, 0, 0}, 30);
  Run(0.1f);
  std::vector<Sliceable*> pieces = All();
  ASSERT_EQ(pieces.size(), 2u) << "one cut, two pieces, the crate gone";
  EXPECT_FALSE(crate);  // the stale handle of the destroyed crate reads empty
  for (Sliceable* piece : pieces) {
    EXPECT_EQ(piece->sliceCount, 1);
    EXPECT_TRUE(piece->gameObject().CompareTag("Untagged"));
    auto* body = piece->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity());
  }
  // The blade's right axis is +x: the piece behind the plane goes one way, the other the other.
  const float vx0 = pieces[0]->GetComponent<engine::RigidBody>()->velocity().x;
  const float vx1 = pieces[1]->GetComponent<engine::RigidBody>()->velocity().x;
  EXPECT_LT(vx0 * vx1, 0.0f);
  EXPECT_GE(std::fabs(vx0), 2.0f * 1.5f - 0.5f);
}

TEST_F(SliceableTest, TwoTouchesWithinHalfASecondCutOnce) {
  Sliceable* crate = Crate({0, 0.5f, 10});
  Run(0.6f);
  Slicer* blade = Blade({});
  const engine::Plane plane{{0, 0, 1}, -10};
  crate->Slice(plane, blade->GetNextSliceId(), {});
  EXPECT_NE(crate->GetComponent<engine::SliceInProgress>(), nullptr);
  // Still being cut, and within the delay: refused whatever its id.
  const int acceptedId = crate->sliceId;
  crate->Slice(plane, blade->GetNextSliceId(), {});
  EXPECT_EQ(crate->sliceId, acceptedId);
  Run(0.1f);
  EXPECT_EQ(All().size(), 2u);
}

TEST_F(SliceableTest, FreshPiecesWaitHalfASecondAndTheThirdGenerationIsNeverCut) {
  Sliceable* crate = Crate({0, 0.5f, 10});
  crate->maxSliceCount = 3;
  Run(0.6f);
  Slicer* blade = Blade({});
  crate->Slice({{0, 0, 1}, -10}, blade->GetNextSliceId(), {});
  Run(0.05f);
  std::vector<Sliceable*> pieces = All();
  ASSERT_EQ(pieces.size(), 2u);
  Sliceable* piece = pieces[0];
  piece->Slice({{1, 0, 0}, 0}, blade->GetNextSliceId(), {});
  EXPECT_EQ(piece->GetComponent<engine::SliceInProgress>(), nullptr) << "a piece is new for half a second";

  piece->sliceCount = piece->maxSliceCount;
  Run(0.6f);
  const int before = blade->curSliceId;
  piece->GetSlicedBy(*blade);
  Run(0.05f);
  EXPECT_EQ(blade->curSliceId, before) << "the last generation ignores blades";
}

TEST_F(SliceableTest, AFailedCutForcesTheNextRequest) {
  engine::Ref<Sliceable> crate = Crate({0, 0.5f, 10});
  Run(0.6f);
  Slicer* blade = Blade({});
  // A plane that misses the crate cuts nothing.
  crate->Slice({{0, 0, 1}, -50}, blade->GetNextSliceId(), {});
  Run(0.05f);
  ASSERT_TRUE(crate);
  EXPECT_TRUE(crate->isNextSliceForced);
  // Taken at once, though it comes within the delay of the last.
  crate->Slice({{0, 0, 1}, -10}, crate->sliceId, {});
  Run(0.05f);
  EXPECT_EQ(All().size(), 2u);
}

TEST_F(SliceableTest, PiecesShrinkAwayFiveOrSoSecondsAfterTheCut) {
  Sliceable* crate = Crate({0, 0.5f, 10});
  Run(0.6f);
  crate->Slice({{0, 0, 1}, -10}, engine::NextSliceId(), {});
  Run(0.05f);
  ASSERT_EQ(All().size(), 2u);
  Run(4.7f);
  EXPECT_EQ(All().size(), 2u);
  Run(2.2f);
  EXPECT_TRUE(All().empty());
}

}  // namespace
}  // namespace game::test
