/*
 * Checks the World from outside: component lifecycle, object lifetime, transforms, routines,
 * delayed calls, random numbers, input and the state hash. Most tests build a small scene, step it
 * with world.Frame at 1/60 s, and compare what was recorded with the order expected. Components
 * write into a log the test owns, which is why it is declared before the world. Some effects, such
 * as Awake, deactivation and destruction, happen inside the call that causes them, while Start,
 * Update, timers and input wait for a frame, and the tests depend on that difference.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace engine;

namespace {

// Records the lifecycle calls it receives into a shared log.
struct Probe : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  // The log is borrowed, so it has to live as long as the component can still receive calls.
  Probe(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ".Awake"); }
  void OnEnable() override { log->push_back(id + ".OnEnable"); }
  void Start() override { log->push_back(id + ".Start"); }
  void Update() override { log->push_back(id + ".Update"); }
  void FixedUpdate() override { log->push_back(id + ".Fixed"); }
  void OnDisable() override { log->push_back(id + ".OnDisable"); }
  void OnDestroy() override { log->push_back(id + ".OnDestroy"); }
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(WorldLifecycle, CreatedThenFirstFrameThenPerFrameInCreationOrder) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* a = world.CreateObject("a");
  a->AddComponent<Probe>(&log, "a");
  auto* b = world.CreateObject("b");
  b->AddComponent<Probe>(&log, "b");
  // Awake and OnEnable run inside AddComponent, so a has had both before b even exists.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  world.Frame(kFrame);
  // Both Starts come before the first Update, so an Update can count on its neighbours having
  // started. There is no Fixed entry because 1/60 s is less than one 0.02 s step.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST(WorldLifecycle, FixedStepRunsAtFiftyHertzWhateverTheFrameRate) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  world.CreateObject("a")->AddComponent<Probe>(&log, "a");
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  // Sixty frames add up to one second, which holds 50 steps of 0.02 s; some frames run a step and
  // some run none.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.Fixed"), 50);
}

// A stall of seconds would owe a hundred steps, each costing time the next frame then owes too:
// a frame runs its few and drops the rest, and the frames after it run at 50 Hz as before.
TEST(WorldLifecycle, ALongFrameRunsAtMostTheCappedStepsAndTheFramesAfterItDoNotCatchUp) {
  struct Case {
    float frame;
    long steps;
  };
  // 0.1 s owes 5 steps and runs them all; 0.17 s owes 8 and a half, so 8 run; 0.5 s owes 25 and is
  // cut to 8. The last case checks that a huge frame ends just as soon.
  for (const Case c : {Case{0.1f, 5}, Case{0.17f, 8}, Case{0.5f, 8}, Case{2.0f, 8}, Case{1e6f, 8}}) {
    SCOPED_TRACE(c.frame);
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    world.CreateObject("a")->AddComponent<Probe>(&log, "a");
    world.Frame(c.frame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Fixed"), c.steps);
    EXPECT_GE(world.time().time - world.time().fixedTime, 0.0);
    // Less than one step may be left owing, also after a cut. Were the dropped steps still owed,
    // the frames below would run more than 50.
    EXPECT_LT(world.time().time - world.time().fixedTime, Time::kFixedDeltaTime);
    log.clear();
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    // The leftover doesn't disturb the count: 0.17 s leaves about 0.01 s, and 1.01 s still holds
    // just 50 whole steps.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Fixed"), 50);
  }
}

TEST(WorldLifecycle, InactiveObjectWaitsForActivationBeforeCreationAndFirstFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* parent = world.CreateObject("parent");
  parent->SetActive(false);
  auto* child = world.CreateObject("child", &parent->transform());
  // The child's own switch is on, but its parent is off, so AddComponent holds Awake and OnEnable
  // back.
  child->AddComponent<Probe>(&log, "c");
  world.Frame(kFrame);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // The held-back calls run inside SetActive, before any frame; Start still waits for the next
  // one.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  world.Frame(kFrame);
  EXPECT_EQ(log.back(), "c.Update");
  parent->SetActive(false);
  // Switching the parent off reaches the child's component at once too.
  EXPECT_EQ(log.back(), "c.OnDisable");
}

TEST(WorldLifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  struct Spawner : Component {
    std::vector<std::string>* log;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void Update() override {
      // Adds the probe while the update loop is running, the case in which the new component must
      // not slip into the same pass.
      if (!spawned) gameObject().AddComponent<Probe>(log, "n");
      spawned = true;
    }
    bool spawned = false;
  };
  world.CreateObject("s")->AddComponent<Spawner>(&log);
  world.Frame(kFrame);
  // Awake and OnEnable ran on the spot, but Start and Update did not, although the frame was still
  // under way.
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
  world.Frame(kFrame);
  // Two frames make 0.033 s, enough for a fixed step. Its place in the log is not what this test
  // is about, so it is taken out before comparing.
  std::erase(log, "n.Fixed");
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

TEST(WorldObjects, RefsCompareEmptyAtOnceAfterDestroy) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* parent = world.CreateObject("parent");
  auto* child = world.CreateObject("child", &parent->transform());
  auto* probe = child->AddComponent<Probe>(&log, "c");
  Ref<GameObject> parentRef = parent, childRef = child;
  Ref<Probe> probeRef = probe;
  EXPECT_TRUE(parentRef && childRef && probeRef);
  // Destroying the parent takes the child and its probe along within this call: the references are
  // empty, OnDestroy is logged and the count is zero before another frame runs.
  world.Destroy(parent);
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_FALSE(childRef.IsValid());
  EXPECT_FALSE(static_cast<bool>(probeRef));
  EXPECT_EQ(log.back(), "c.OnDestroy");
  EXPECT_EQ(world.ObjectCount(), 0u);
  world.Frame(kFrame);
  // A new object may reuse the slot; the old reference still compares empty.
  auto* again = world.CreateObject("again");
  // An address alone could match the new object, so a reference has to tell the old occupant from
  // the new one.
  EXPECT_FALSE(childRef.IsValid());
  EXPECT_TRUE(Ref<GameObject>(again).IsValid());
}

TEST(WorldObjects, DestroyAfterDelayHappensAtItsTime) {
  World world;
  Ref<GameObject> o = world.CreateObject("o");
  world.Destroy(o.Get(), 0.5f);
  // 29 frames come to about 0.483 s, just short of the delay. The two frames further down leave
  // room for rounding around 0.5 s, which the thirtieth reaches.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_TRUE(o.IsValid());
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_FALSE(o.IsValid());
}

TEST(WorldObjects, FindByTagReturnsActiveObjectsInCreationOrder) {
  World world;
  auto* a = world.CreateObject("a");
  auto* b = world.CreateObject("b");
  auto* c = world.CreateObject("c");
  a->SetTag("Coin");
  b->SetTag("Coin");
  c->SetTag("Coin");
  // An inactive object keeps its tag but is passed over by the search, so b is missing below.
  b->SetActive(false);
  EXPECT_EQ(world.FindObjectsWithTag("Coin"), (std::vector<GameObject*>{a, c}));
  // No object has this tag now, and a search without a match gives null.
  EXPECT_EQ(world.FindWithTag("Untagged"), nullptr);
  EXPECT_EQ(world.FindByName("c"), c);
}

TEST(WorldObjects, ComponentsLookedUpByKindOnObjectAndDescendants) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  struct Other : Component {};
  auto* root = world.CreateObject("root");
  auto* mid = world.CreateObject("mid", &root->transform());
  auto* leaf = world.CreateObject("leaf", &mid->transform());
  auto* p1 = mid->AddComponent<Probe>(&log, "1");
  auto* p2 = leaf->AddComponent<Probe>(&log, "2");
  // GetComponent looks at the object alone; the variants for children go down through every level,
  // so the root reaches the leaf past mid.
  EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p1);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{p1, p2}));
  // The search upward starts with the object itself, so the leaf's own probe is found before the
  // one on mid.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), p2);
  EXPECT_EQ(leaf->GetComponent<Other>(), nullptr);
  // Only the component goes; mid stays in the tree, and the search still passes through it to the
  // leaf.
  world.Destroy(p1);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p2);
  leaf->SetActive(false);
  // Inactive objects are skipped unless the caller passes true, as the next line does.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p2);
}

TEST(Transforms, WorldPoseThroughParents) {
  World world;
  auto* parent = world.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = world.CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  Vector3 p = child->transform().position();
  // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns
  // it to (2, 0, 0), and the parent's 10 makes 12.
  EXPECT_NEAR(p.x, 12.0f, 1e-4);
  EXPECT_NEAR(p.z, 0.0f, 1e-4);
  EXPECT_NEAR(child->transform().forward().x, 1.0f, 1e-5);
}

TEST(Transforms, ReparentKeepsOrResetsTheWorldPose) {
  World world;
  auto* a = world.CreateObject("a");
  a->transform().SetPosition({5, 1, 0});
  a->transform().SetEulerAngles({0, 45, 0});
  auto* o = world.CreateObject("o");
  o->transform().SetPosition({1, 2, 3});
  // With true, the local pose is recomputed under the new parent so that the object stays where it
  // is in the world.
  o->transform().SetParent(&a->transform(), true);
  Vector3 kept = o->transform().position();
  EXPECT_NEAR(kept.x, 1, 1e-4);
  EXPECT_NEAR(kept.y, 2, 1e-4);
  EXPECT_NEAR(kept.z, 3, 1e-4);
  Vector3 local = o->transform().localPosition();
  // With false, the local values are kept as they are. Without a parent they are the world pose,
  // so the comparison can be exact.
  o->transform().SetParent(nullptr, false);
  EXPECT_EQ(o->transform().position(), local);
}

TEST(Transforms, EveryEditUpTheChainReachesDescendantsReadOrNot) {
  World world;
  Transform& root = world.CreateObject("root")->transform();
  Transform& child = world.CreateObject("child", &root)->transform();
  Transform& leaf = world.CreateObject("leaf", &child)->transform();
  leaf.SetLocalPosition({0, 0, 1});
  Transform& other = world.CreateObject("other")->transform();
  other.SetPosition({0, 10, 0});
  const uint64_t first = leaf.poseVersion();
  EXPECT_EQ(leaf.poseVersion(), first);  // reading alone changes nothing
  // Edits in a row, some parts read between them and some not.
  root.SetPosition({1, 0, 0});
  EXPECT_EQ(child.position(), (Vector3{1, 0, 0}));
  // The leaf has not been read since the root moved, and the root moves again before it is. An
  // edit must not be lost because a descendant was already out of date.
  child.SetLocalPosition({0, 2, 0});
  root.SetPosition({3, 0, 0});
  // The offsets add up along the chain: (3, 0, 0) + (0, 2, 0) + (0, 0, 1).
  EXPECT_EQ(leaf.position(), (Vector3{3, 2, 1}));
  const uint64_t second = leaf.poseVersion();
  EXPECT_NE(second, first);
  root.SetEulerAngles({0, 90, 0});
  root.SetEulerAngles({0, 0, 0});  // back where it was: still an edit the leaf must see
  EXPECT_NE(leaf.poseVersion(), second);
  EXPECT_EQ(leaf.position(), (Vector3{3, 2, 1}));
  // A new parent moves the whole subtree under it, the leaf included.
  const uint64_t third = leaf.poseVersion();
  child.SetParent(&other, false);
  EXPECT_NE(leaf.poseVersion(), third);
  // The local offsets are kept under the new parent: (0, 10, 0) + (0, 2, 0) + (0, 0, 1).
  EXPECT_EQ(leaf.position(), (Vector3{0, 12, 1}));
}

TEST(Transforms, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 90, 0}, {30, 200, 10}, {-20, 45, 170}, {89, 10, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Compares rotations, not angles, because different triples can stand for the same rotation: a
    // pitch of -20 equals one of 340.
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
  }
  Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-6);
}

namespace {
// Gives the routine tests one timed wait followed by a nested routine with a wait of its own, each
// stage leaving a mark in the log.
struct Waiter : Component {
  std::vector<std::string>* log;
  explicit Waiter(std::vector<std::string>* l) : log(l) {}
  Routine Inner() {
    log->push_back("inner");
    co_await NextFrame{};
    log->push_back("inner2");
  }
  Routine Run() {
    log->push_back("begin");
    co_await WaitSeconds{0.5f};
    log->push_back("half:" + std::to_string(GetWorld().time().frameCount));
    // Inner begins in this same frame, and Run goes on only after Inner has finished, so "end"
    // must follow "inner2".
    co_await Inner();
    log->push_back("end");
  }
};
}  // namespace

TEST(Routines, WaitResumesOnFirstFrameAtOrAfterDeadlineAndNestedRoutinesRunInPlace) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* w = world.CreateObject("w")->AddComponent<Waiter>(&log);
  w->StartRoutine(w->Run());
  // The body has run up to its first wait by the time StartRoutine returns, without a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  for (int i = 0; i < 31; ++i) world.Frame(kFrame);
  ASSERT_GE(log.size(), 3u);
  // 0.5 s at 1/60 s a frame is 30 frames, and the recorded count shows that the wait ended neither
  // early nor late.
  EXPECT_EQ(log[1], "half:30");
  EXPECT_EQ(log[2], "inner");
  world.Frame(kFrame);
  EXPECT_EQ(log.back(), "end");
  // A routine that has run to its end is no longer counted, and neither is the one nested in it.
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Routines, StopByHandleAndDieWithOwner) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* o = world.CreateObject("w");
  auto* w = o->AddComponent<Waiter>(&log);
  RoutineHandle h = w->StartRoutine(w->Run());
  w->StopRoutine(h);
  // 40 frames are about 0.67 s, well past the 0.5 s wait, so a routine still alive would have
  // logged "half".
  for (int i = 0; i < 40; ++i) world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  log.clear();
  w->StartRoutine(w->Run());
  // Switching the owner off ends its routines for good; switching it on again does not resume
  // them.
  o->SetActive(false);
  o->SetActive(true);
  for (int i = 0; i < 40; ++i) world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  log.clear();
  w->StartRoutine(w->Run());
  world.Destroy(o);
  // The owner is gone by now, so resuming the routine would touch a released component.
  for (int i = 0; i < 40; ++i) world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

TEST(DelayedCalls, ByNameCancelAndOrder) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* w = world.CreateObject("w")->AddComponent<Waiter>(&log);
  // Asked for first but due last: the order of the calls comes from their times, not from the
  // order of the requests.
  w->Invoke("b", 0.2f, [&] { log.push_back("b"); });
  w->Invoke("a", 0.1f, [&] { log.push_back("a"); });
  w->Invoke("c", 0.1f, [&] { log.push_back("c"); });
  // Cancels by name only, so "a" stays pending although it has the same delay.
  w->CancelInvoke("c");
  EXPECT_TRUE(w->IsInvoking("a"));
  EXPECT_FALSE(w->IsInvoking("c"));
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  // A call that has fired no longer counts as pending.
  EXPECT_FALSE(w->IsInvoking("a"));
}

TEST(RandomGenerator, RangesAndSeeding) {
  Random r(42), same(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(0, 3);
    EXPECT_EQ(v, same.Range(0, 3));
    // The upper bound is left out for integers, so Range(0, 3) gives 0, 1 or 2, while the float
    // range below may reach its upper end.
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    sawLow |= v == 0;
    float f = r.Range(1.0f, 2.0f);
    // The result is unused, but the second generator must draw as often as the first, or the two
    // would fall out of step.
    same.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow);
  // Equal bounds leave no integer to choose, and the lower one is returned.
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(InputModel, PressAndReleaseInOneFrameAreBothSeen) {
  World world;
  // Both events are queued before a frame runs. Looking only at the final state would miss the
  // click, so down and up are reported while held is already false.
  world.inputQueue().PointerPress({10, 20});
  world.inputQueue().PointerRelease();
  world.Frame(kFrame);
  EXPECT_TRUE(world.input().pointerDown);
  EXPECT_TRUE(world.input().pointerUp);
  EXPECT_FALSE(world.input().pointerHeld);
  world.inputQueue().KeyDown("T");
  world.Frame(kFrame);
  // Down lasts for a single frame. The key below is never released, yet its down also ends with
  // the next frame.
  EXPECT_FALSE(world.input().pointerDown);
  EXPECT_TRUE(world.input().GetKeyDown("T"));
  world.Frame(kFrame);
  EXPECT_FALSE(world.input().GetKeyDown("T"));
}

// An object left out of the state hash comes and goes, moves and switches without the hash
// seeing it; everything else still counts.
TEST(StateHashing, AnObjectLeftOutChangesNothingAndTheRestStillCounts) {
  // Two worlds with the same crate, one of them with extra objects, so that equal hashes show the
  // extras leave no trace.
  World plain, noticed;
  for (World* w : {&plain, &noticed}) w->CreateObject("crate")->transform().SetPosition({1, 2, 3});
  GameObject* banner = noticed.CreateObject("banner");
  GameObject* line = noticed.CreateObject("line", &banner->transform());
  noticed.LeaveOutOfStateHash(*banner);
  noticed.LeaveOutOfStateHash(*line);
  banner->transform().SetPosition({5, 5, 5});
  banner->SetActive(false);
  EXPECT_EQ(plain.StateHash(), noticed.StateHash());
  // Moves the crate by one unit in z, to show that the hash still notices an ordinary object.
  noticed.FindByName("crate")->transform().SetPosition({1, 2, 4});
  EXPECT_NE(plain.StateHash(), noticed.StateHash());
}
