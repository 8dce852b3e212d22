/*
 * Cuts a scaled crate through the slicer service and checks what comes out: two pieces that keep
 * its components and child, closed meshes and colliders that fit them. The fixture gives each of
 * its tests a fresh world and component registry. Slice works at once and returns its result,
 * while StartSlice only queues a request that a later world.Frame carries out within a triangle
 * budget, telling the sliceable and the caller's callback. The last test stands apart and draws
 * ids from several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <set>
#include <thread>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/resources/Resources.h"
#include "platform/slicing/MeshSlicer.h"
#include "platform/slicing/SliceIds.h"
#include "platform/slicing/SliceableBase.h"
#include "tests/platform/slicing/SliceGeometry.h"

namespace engine::test {
namespace {

// A sliceable as a game would write one: it cuts itself and every collider, and records what
// the slicer told it.
class TestSliceable : public SliceableBase {
 public:
  // Registered as a field in the fixture, so the pieces must carry over the crate's value of 2;
  // heard below is not registered and stays null on them.
  int generation = 0;
  std::vector<SliceResult>* heard = nullptr;  // not a field: pieces hear nothing
  // Names the object, the plane and the colliders to cut; the search covers the children as well.
  SliceData GetSliceData(const Plane& plane) override {
    SliceData data{&gameObject(), plane, {}};
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) data.colliders.emplace_back(c);
    return data;
  }
  void OnSliceFinished(const SliceResult& result) override {
    if (heard) heard->push_back(result);
  }
};

class MeshSlicerTest : public ::testing::Test {
 protected:
  MeshSlicerTest() {
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    registry.Register<TestSliceable>("TestSliceable").Field("generation", &TestSliceable::generation);
    world.GetService<Resources>().SetRegistry(&registry);
  }
  MeshSlicer& slicer() { return world.GetService<MeshSlicer>(); }

  // A crate at (10, 0, 0), twice as wide as deep, with a body, a box collider and a label child
  // on its top right.
  GameObject* Crate() {
    GameObject* crate = world.CreateObject("Crate");
    crate->SetTag("Obstacle");
    crate->transform().SetPosition({10, 0, 0});
    crate->transform().SetLocalScale({2, 1, 1});
    crate->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Red());
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<RigidBody>()->SetMass(3);
    crate->AddComponent<TestSliceable>()->generation = 2;
    GameObject* label = world.CreateObject("Label", &crate->transform());
    // The parent's scale applies to this offset: 0.3 times 2 is 0.6, which puts the label's centre
    // at x = 10.6 in the world, right of the first test's cut at 10.5.
    label->transform().SetLocalPosition({0.3f, 0.5f, 0});
    label->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    label->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    return crate;
  }
  static const Mesh& DrawnMesh(GameObject& o) { return *o.GetComponent<MeshRenderer>()->mesh(); }

  // Declared before the world because members are destroyed in reverse order: the world, whose
  // Resources service was given a pointer to the registry, goes first.
  ComponentRegistry registry;
  World world;
};

TEST_F(MeshSlicerTest, CutGivesTwoFullCopiesWithClosedHalvesAndHullCollidersAndTheOriginalGoes) {
  GameObject* crate = Crate();
  // The Ref can be asked whether its object still exists; the raw crate pointer must not be used
  // after the cut, which destroys the object.
  Ref<GameObject> original = crate;
  // The plane x = 10.5 in the world is local x = 0.25 of the scaled crate.
  SliceResult result = slicer().Slice(*crate, Plane::FromNormalAndPoint({1, 0, 0}, {10.5f, 0, 0}));
  ASSERT_TRUE(result.isCut);
  ASSERT_TRUE(result.negative && result.positive);
  EXPECT_FALSE(original.IsValid());

  for (GameObject* piece : {result.negative.Get(), result.positive.Get()}) {
    EXPECT_EQ(piece->name(), "Crate");
    EXPECT_EQ(piece->tag(), "Obstacle");
    EXPECT_EQ(piece->transform().position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(piece->GetComponent<MeshRenderer>()->color(), Color::Red());
    EXPECT_EQ(piece->GetComponent<MeshRenderer>()->primitive(), PrimitiveType::Custom);
    EXPECT_TRUE(IsClosed(DrawnMesh(*piece)));
    EXPECT_FLOAT_EQ(piece->GetComponent<RigidBody>()->mass(), 3);
    EXPECT_EQ(piece->GetComponent<TestSliceable>()->generation, 2);
    EXPECT_EQ(piece->GetComponent<BoxCollider>(), nullptr);
    ASSERT_NE(piece->GetComponent<MeshCollider>(), nullptr);
    ASSERT_EQ(piece->transform().childCount(), 1);
  }
  // Mesh volumes are measured before scaling: the unit box runs from -0.5 to 0.5, so a cut at
  // local x = 0.25 leaves 0.75 on the negative side and 0.25 on the positive one.
  EXPECT_NEAR(Volume(DrawnMesh(*result.negative)), 0.75f, 1e-4f);
  EXPECT_NEAR(Volume(DrawnMesh(*result.positive)), 0.25f, 1e-4f);
  Bounds left = result.negative->GetComponent<MeshCollider>()->bounds();
  Bounds right = result.positive->GetComponent<MeshCollider>()->bounds();
  // Collider bounds are in world space, with the scale applied: a crate two wide around x = 10
  // spans 9 to 11 and is divided at 10.5.
  EXPECT_NEAR(left.min().x, 9.0f, 1e-4f);
  EXPECT_NEAR(left.max().x, 10.5f, 1e-4f);
  EXPECT_NEAR(right.min().x, 10.5f, 1e-4f);
  EXPECT_NEAR(right.max().x, 11.0f, 1e-4f);

  // The label lies wholly on the right: whole there, nothing drawn on the left.
  auto* leftLabel = result.negative->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
  auto* rightLabel = result.positive->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
  EXPECT_EQ(leftLabel->mesh(), nullptr);
  EXPECT_EQ(rightLabel->primitive(), PrimitiveType::Sphere);
}

TEST_F(MeshSlicerTest, APieceCanBeCutAgain) {
  SliceResult first = slicer().Slice(*Crate(), Plane::FromNormalAndPoint({1, 0, 0}, {10, 0, 0}));
  ASSERT_TRUE(first.isCut);
  // The first cut left half of the unit box, volume 0.5. This one runs across that half at y =
  // 0.1, so the two new volumes must add up to 0.5 again.
  SliceResult second = slicer().Slice(*first.negative, Plane::FromNormalAndPoint({0, 1, 0}, {9.5f, 0.1f, 0}));
  ASSERT_TRUE(second.isCut);
  EXPECT_NEAR(Volume(DrawnMesh(*second.negative)) + Volume(DrawnMesh(*second.positive)), 0.5f, 1e-4f);
  EXPECT_TRUE(IsClosed(DrawnMesh(*second.positive)));
}

TEST_F(MeshSlicerTest, DegenerateOrMissingPlanesLeaveTheObjectAloneAndMakeNothing) {
  GameObject* crate = Crate();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  size_t objects = world.ObjectCount();
  // Three planes have no usable direction; the fourth is well formed but lies at y = 5, far above
  // the crate. The object count must not change, so no half-made piece may stay behind.
  for (Plane plane : {Plane({0, 0, 0}, 1.0f), Plane({1e-8f, 0, 0}, 0.0f), Plane({0, nan, 0}, 0.0f),
                      Plane::FromNormalAndPoint({0, 1, 0}, {10, 5, 0})}) {
    SliceResult result = slicer().Slice(*crate, plane);
    EXPECT_FALSE(result.isCut);
    EXPECT_FALSE(result.negative.IsValid());
    EXPECT_FALSE(result.positive.IsValid());
  }
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_TRUE(crate->IsAlive());
}

TEST_F(MeshSlicerTest, ARequestedCutShowsTheMarkerUntilTheLatePhaseThenCallsTheHookAndTheCallback) {
  GameObject* crate = Crate();
  Ref<GameObject> original = crate;
  auto* sliceable = crate->GetComponent<TestSliceable>();
  std::vector<SliceResult> heard, called;
  sliceable->heard = &heard;
  sliceable->StartSlice(Plane::FromNormalAndPoint({1, 0, 0}, {10, 0, 0}),
                        [&](const SliceResult& r) { called.push_back(r); });
  // The request is only queued here; the marker stays until the frame below runs the cut.
  EXPECT_NE(crate->GetComponent<SliceInProgress>(), nullptr);
  EXPECT_EQ(slicer().pendingCount(), 1u);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(original.IsValid());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].isCut);
  ASSERT_EQ(called.size(), 1u);
  EXPECT_TRUE(called[0].isCut);
  // The pieces carry no marker, and each has its own sliceable.
  for (GameObject* piece : {called[0].negative.Get(), called[0].positive.Get()}) {
    EXPECT_EQ(piece->GetComponent<SliceInProgress>(), nullptr);
    ASSERT_NE(piece->GetComponent<TestSliceable>(), nullptr);
    EXPECT_EQ(piece->GetComponent<TestSliceable>()->heard, nullptr);
  }
}

TEST_F(MeshSlicerTest, AFailedRequestIsReportedAndManyRequestsSpreadOverFramesByTheBudget) {
  GameObject* a = Crate();
  GameObject* b = Crate();
  // One triangle is less than a crate costs, so a single real cut uses up the frame's budget. A
  // cut larger than the budget still runs whole.
  slicer().SetTriangleBudget(1);
  std::vector<SliceResult> heard;
  a->GetComponent<TestSliceable>()->heard = &heard;
  a->GetComponent<TestSliceable>()->StartSlice(Plane({0, 0, 0}, 0));
  b->GetComponent<TestSliceable>()->StartSlice(Plane::FromNormalAndPoint({1, 0, 0}, {10, 0, 0}));
  world.Frame(1.0f / 60);
  // The zero normal cost nothing, so the second cut ran in the same frame, and then the budget
  // was spent.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].isCut);
  EXPECT_EQ(a->GetComponent<SliceInProgress>(), nullptr);
  EXPECT_TRUE(a->IsAlive());
  EXPECT_EQ(slicer().pendingCount(), 0u);

  GameObject* c = Crate();
  GameObject* d = Crate();
  Ref<GameObject> last = d;
  c->GetComponent<TestSliceable>()->StartSlice(Plane::FromNormalAndPoint({1, 0, 0}, {10, 0, 0}));
  d->GetComponent<TestSliceable>()->StartSlice(Plane::FromNormalAndPoint({1, 0, 0}, {10, 0, 0}));
  world.Frame(1.0f / 60);
  EXPECT_EQ(slicer().pendingCount(), 1u);
  EXPECT_NE(d->GetComponent<SliceInProgress>(), nullptr);
  world.Frame(1.0f / 60);
  EXPECT_EQ(slicer().pendingCount(), 0u);
  EXPECT_FALSE(last.IsValid());
}

TEST_F(MeshSlicerTest, ARequestWhoseObjectWasDestroyedIsDropped) {
  GameObject* crate = Crate();
  auto* sliceable = crate->GetComponent<TestSliceable>();
  int calls = 0;
  sliceable->StartSlice(Plane::FromNormalAndPoint({1, 0, 0}, {10, 0, 0}), [&](const SliceResult&) { ++calls; });
  // Counted with the request already queued. Had the cut run, two pieces with a label each would
  // have raised the number; a lower one shows that the crate went and no pieces came.
  size_t objects = world.ObjectCount();
  world.Destroy(crate);
  world.Frame(1.0f / 60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(slicer().pendingCount(), 0u);
  EXPECT_LT(world.ObjectCount(), objects);
}

TEST(SliceIds, EveryIdIsNewAndNeverZeroAcrossThreads) {
  // Sized before the threads start, so the references they capture stay valid; each thread fills
  // its own list and needs no lock.
  std::vector<std::vector<int>> taken(4);
  std::vector<std::thread> threads;
  for (auto& list : taken)
    threads.emplace_back([&list] {
      for (int i = 0; i < 1000; ++i) list.push_back(NextSliceId());
    });
  for (auto& t : threads) t.join();
  std::set<int> all;
  for (auto& list : taken)
    for (int id : list) {
      EXPECT_GT(id, 0);
      all.insert(id);
    }
  // Four threads taking 1000 ids each give 4000 values, and a set drops repeats, so a smaller size
  // would mean that an id was given out twice.
  EXPECT_EQ(all.size(), 4000u);
  EXPECT_GT(NextSliceId(), *all.rbegin());
}

}  // namespace
}  // namespace engine::test
