#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Per-frame work only: it never joins the physics-step loop.
struct Ticker : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  Ticker(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Update() override { log->push_back(id); }
};

// No per-frame or physics-step work at all.
struct Idle : Component {};

}  // namespace

// Components without per-frame work never join the loops; the others keep their creation order
// through the removals and destructions around them, and never run once removed.
TEST(FrameSweep, UpdatersKeepCreationOrderAcrossRemovalsOfAllKinds) {
  std::vector<std::string> log;
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    GameObject* o = world.CreateObject(name);
    o->AddComponent<Idle>();
    o->AddComponent<Ticker>(&log, std::to_string(i));
    objects.push_back(o);
  }
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));

  // One ticker removed on its own, one object destroyed whole, one destroyed late, in an
  // order unlike creation; a newcomer goes last.
  world.Destroy(objects[4]);
  world.Destroy(objects[1]->GetComponent<Ticker>());
  world.Destroy(objects[2], 0.01f);
  GameObject* late = world.CreateObject("late");
  late->AddComponent<Ticker>(&log, "late");
  log.clear();
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "2", "3", "5", "late"}));
  log.clear();
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "3", "5", "late"}));
  EXPECT_EQ(world.ObjectCount(), 5u);
  EXPECT_EQ(world.ComponentCount(), 8u);
  EXPECT_EQ(world.FindObjectsOfType<Idle>().size(), 4u);
  EXPECT_EQ(objects[1]->components().size(), 1u);
  EXPECT_EQ(world.FindByName("o3"), objects[3]);
  EXPECT_EQ(world.FindByName("o4"), nullptr);
}

// A component outside the loops (no such work) may go in its first frame or long after, beside
// ones inside them: the sweep takes out exactly those that went (under the sanitizer a stale
// entry would be read after its release).
TEST(FrameSweep, ComponentsOutsideTheLoopsGoingInTheirFirstFrameOrLater) {
  struct Destroyer : Component {
    std::vector<Ref<GameObject>> victims;
    void Update() override {
      for (const auto& v : victims) GetWorld().Destroy(v.Get());
    }
  };
  std::vector<std::string> log;
  World world;
  world.CreateObject("a")->AddComponent<Ticker>(&log, "a");
  GameObject* quiet = world.CreateObject("quiet");
  quiet->AddComponent<Idle>();
  GameObject* gone = world.CreateObject("gone");
  gone->AddComponent<Ticker>(&log, "gone");
  GameObject* later = world.CreateObject("later");
  later->AddComponent<Idle>();
  world.CreateObject("b")->AddComponent<Ticker>(&log, "b");
  // In the Idle's first frame.
  world.CreateObject("killer")->AddComponent<Destroyer>()->victims = {quiet, gone};
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "gone", "b"}));
  for (int i = 0; i < 2; ++i) world.Frame(kFrame);
  world.Destroy(later);  // long after its Idle's first frame
  world.CreateObject("c")->AddComponent<Ticker>(&log, "c");
  log.clear();
  for (int i = 0; i < 2; ++i) world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
  EXPECT_EQ(world.ObjectCount(), 4u);
}

// A component kept from its first frame (disabled, or its object switched off after creation)
// waits without being looked at, and has that frame as soon as it runs again.
TEST(FrameSweep, AComponentHeldBackFromItsFirstFrameHasItOnceItRuns) {
  struct Starter : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    Starter(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Start() override { log->push_back(id + ".Start"); }
    void Update() override { log->push_back(id + ".Update"); }
  };
  std::vector<std::string> log;
  World world;
  auto* disabled = world.CreateObject("disabled")->AddComponent<Starter>(&log, "d");
  disabled->SetEnabled(false);
  GameObject* parent = world.CreateObject("parent");
  world.CreateObject("child", &parent->transform())->AddComponent<Starter>(&log, "c");
  parent->SetActive(false);
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_TRUE(log.empty());

  disabled->SetEnabled(true);
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"d.Start", "d.Update"}));
  log.clear();
  parent->SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Start", "d.Update", "c.Update"}));
  log.clear();
  // Off and on again after the first frame: no second one.
  parent->SetActive(false);
  parent->SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"d.Update", "c.Update"}));
}

// A component that has its first frame late still runs in its place by creation order.
TEST(FrameSweep, AComponentStartedLateRunsInItsCreationPlace) {
  std::vector<std::string> log;
  World world;
  GameObject* shelf = world.CreateObject("shelf");
  world.CreateObject("first", &shelf->transform())->AddComponent<Ticker>(&log, "first");
  shelf->SetActive(false);
  world.CreateObject("second")->AddComponent<Ticker>(&log, "second");
  world.CreateObject("third")->AddComponent<Ticker>(&log, "third");
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  log.clear();
  shelf->SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

// The sweep looks up a few that went in a long list, and drops many in one pass: both keep the
// rest in creation order, and neither lets one that went run again.
TEST(FrameSweep, AFewOrManyGoingFromALongListLeaveTheRestInOrder) {
  std::vector<std::string> log;
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 40; ++i) {
    objects.push_back(world.CreateObject("o"));
    objects.back()->AddComponent<Ticker>(&log, std::to_string(i));
  }
  world.Frame(kFrame);
  auto expectRunning = [&](const std::vector<int>& ids) {
    log.clear();
    world.Frame(kFrame);
    std::vector<std::string> wanted;
    for (int id : ids) wanted.push_back(std::to_string(id));
    EXPECT_EQ(log, wanted);
  };
  world.Destroy(objects[30]);
  world.Destroy(objects[3]->GetComponent<Ticker>());
  world.Frame(kFrame);
  std::vector<int> left;
  for (int i = 0; i < 40; ++i)
    if (i != 3 && i != 30) left.push_back(i);
  expectRunning(left);

  for (int i = 5; i < 40; ++i)
    if (i != 30 && i != 37) world.Destroy(objects[i]);
  world.Frame(kFrame);
  expectRunning({0, 1, 2, 4, 37});
}

// The base hooks do nothing: an override that calls them is still called every frame and step.
TEST(FrameHooks, AnOverrideThatCallsTheBaseKeepsBeingCalled) {
  struct Polite : Component {
    int updates = 0, steps = 0;
    void Update() override {
      Component::Update();
      ++updates;
    }
    void FixedUpdate() override {
      Component::FixedUpdate();
      ++steps;
    }
  };
  World world;
  auto* polite = world.CreateObject("polite")->AddComponent<Polite>();
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_EQ(polite->updates, 30);
  EXPECT_EQ(polite->steps, 25);  // half a second at fifty steps a second
}

// Made by type, a component joins only the loops whose hook its class (or a base between it and
// Component) overrides, however that override is declared; one added ready-made is called in
// both, since nothing tells what its class does.
TEST(FrameHooks, OnlyTheHooksAClassOverridesCostTheLoops) {
  struct StepsOnly : Component {
    int steps = 0;

   private:
    void FixedUpdate() override { ++steps; }
  };
  struct Sealed final : StepsOnly {};
  std::vector<std::string> log;
  World world;
  GameObject* o = world.CreateObject("o");
  for (int i = 0; i < 3; ++i) o->AddComponent<Idle>();
  o->AddComponent<Ticker>(&log, "ticker");
  auto* sealed = o->AddComponent<Sealed>();
  o->AddComponent(std::make_unique<Idle>());
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_EQ(world.UpdatingCount(), 2u);       // the ticker and the ready-made one
  EXPECT_EQ(world.FixedUpdatingCount(), 2u);  // the sealed one and the ready-made one
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(sealed->steps, 1);
}
