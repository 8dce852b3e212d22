/*
 * Checks the animator from its controller data to the pose of the parts: parameters and triggers
 * choose transitions, clips move the named parts, and clip events reach receivers on the
 * animator's object. Most tests share the Figure fixture, whose small controller has an idle, a
 * wave and a walk; they set parameters or play a state, run frames, then read the state, the pose
 * or the events heard. Later tests cover blending of layers, the error messages for bad controller
 * data, and the character controller from the test assets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/World.h"
#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Idle loops; a "Wave" trigger leads from any state into a one-second wave that returns to
// idle at its end; bools and integers lead to Walk and back.
const char* kController = R"({
  "parameters": { "Wave": "trigger", "Walking": "bool", "Level": "int" },
  "clips": {
    "Idle": { "length": 2, "interpolation": "linear",
              "parts": { "ArmL": { "rotation.x": [[0, 0], [2, 20]] } } },
    "Wave": { "length": 1, "loop": false, "interpolation": "linear",
              "parts": { "ArmL": { "rotation.x": [[0, -90], [1, -90]], "position.y": [[0, 0.5], [1, 0.5]] } },
              "events": [ { "time": 0.5, "function": "Hello", "int": 7 } ] },
    "Walk": { "length": 1,
              "parts": { "LegL": { "rotation.x": [[0, 30], [0.5, -30], [1, 30]] } },
              "events": [ { "time": 0, "function": "FeetTouch", "int": 1 },
                          { "time": 0.5, "function": "FeetTouch", "int": 2 } ] }
  },
  "layers": [ {
    "name": "Base", "default": "Idle",
    "states": { "Idle": { "clip": "Idle" }, "Wave": { "clip": "Wave" }, "Walk": { "clip": "Walk" } },
    "transitions": [
      { "from": "Any", "to": "Wave", "when": ["Wave"], "duration": 0 },
      { "from": "Wave", "to": "Idle", "exitTime": 1, "duration": 0 },
      { "from": "Idle", "to": "Walk", "when": ["Walking", "Level > 1"], "duration": 0.2 },
      { "from": "Walk", "to": "Idle", "when": ["!Walking"], "duration": 0 }
    ] } ]
})";

// Holds its own strings, so a record stays readable after the event that produced it is over.
struct Heard {
  std::string function;
  int parameter;
  double worldTime;
  std::string state;
};

// Records the events it hears, with the world time it heard them at.
struct Listener : Component, AnimationEventReceiver {
  std::vector<Heard> heard;
  // Runs after the event has been recorded, so a test can act in the middle of delivery, even by
  // destroying the figure.
  std::function<void()> onEvent;
  void OnAnimationEvent(const AnimationEvent& e) override {
    heard.push_back({e.function, e.intParameter, GetWorld().time().time, e.state});
    if (onEvent) onEvent();
  }
};

// A figure: root, a body, an arm and a leg two levels down.
struct Figure : ::testing::Test {
  // Members are initialized in the order they are declared, so the world has to come before the
  // objects created in it, and each parent before its children.
  World world;
  AnimatorControllerRef controller = AnimatorController::Parse(kController, "Test/Figure");
  GameObject* root = world.CreateObject("Figure");
  GameObject* body = world.CreateObject("Body", &root->transform());
  GameObject* arm = world.CreateObject("ArmL", &body->transform());
  GameObject* leg = world.CreateObject("LegL", &body->transform());
  Animator* animator = nullptr;
  Listener* listener = nullptr;

  Figure() {
    // The arm's rest pose is deliberately not zero: it lets a test tell a clip added to the rest
    // pose from one that replaces it.
    arm->transform().SetLocalPosition({-0.3f, 0.4f, 0});
    arm->transform().SetLocalEulerAngles({0, 0, -5});
    animator = root->AddComponent<Animator>(controller);
    listener = root->AddComponent<Listener>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Gives the clip's share of the arm's rotation by taking off the rest rotation of -5 degrees
  // about z. Angles above 180 are brought back below zero, so 270 reads as -90.
  float ArmPitch() const {
    Quaternion offset = Quaternion::Inverse(Quaternion::Euler(0, 0, -5)) * arm->transform().localRotation();
    float x = offset.EulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  }
};

}  // namespace

TEST_F(Figure, ATriggerFiresItsTransitionOnce) {
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetTrigger("Wave");
  EXPECT_TRUE(animator->GetTrigger("Wave"));
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
  EXPECT_FALSE(animator->GetTrigger("Wave"));  // used up by the transition

  // The wave runs out into idle and stays there: the trigger does not fire again.
  Frames(62);
  // 62 frames are about 1.03 s, just past the end of the one-second wave.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(120);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(Figure, ATriggerNoTransitionCanUseStaysSetUntilReset) {
  animator->SetTrigger("Wave");
  Frames(1);
  animator->SetTrigger("Wave");  // already waving: an any-state transition does not re-enter
  Frames(10);
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
  EXPECT_TRUE(animator->GetTrigger("Wave"));
  // The reset comes about ten frames into the wave. If the trigger were still set when the wave
  // ends, the any-state transition would lead from Idle straight back into Wave.
  animator->ResetTrigger("Wave");
  Frames(70);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(Figure, AClipEventFiresAtItsTimeWithItsInteger) {
  animator->SetTrigger("Wave");
  Frames(1);
  // Taken right after the frame that entered the state, so the event's delay is measured from the
  // start of the clip.
  const double entered = world.time().time;
  Frames(60);
  // The 60 frames go well past the event's time at 0.5 s, so this also shows that it fires only
  // once.
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(listener->heard[0].function, "Hello");
  EXPECT_EQ(listener->heard[0].parameter, 7);
  EXPECT_EQ(listener->heard[0].state, "Wave");
  // Heard on the first frame at or after half a second into the clip.
  EXPECT_GE(listener->heard[0].worldTime - entered, 0.5 - 1e-6);
  EXPECT_LT(listener->heard[0].worldTime - entered, 0.5 + kFrame);
}

TEST_F(Figure, LoopingClipsFireTheirEventsEveryLoopInOrder) {
  // Walking has to be true first; otherwise the transition back to Idle holds at once and cuts the
  // walk short.
  animator->SetBool("Walking", true);
  animator->Play("Walk");
  Frames(140);  // 2.33 s of a 1 s walk: steps at 0, 0.5, 1, 1.5 and 2
  std::vector<int> feet;
  for (const Heard& h : listener->heard) feet.push_back(h.parameter);
  EXPECT_EQ(feet, (std::vector<int>{1, 2, 1, 2, 1}));
  // One long frame that spans a loop still delivers each step once, in time order.
  listener->heard.clear();
  // Starts at 0.9 of a one-second clip, so a frame of 0.7 s runs to 1.6. That passes the step at
  // the start of the next loop (1.0) and then the one at its middle (1.5).
  animator->Play("Walk", 0, 0.9f);
  world.Frame(0.7f);
  ASSERT_EQ(listener->heard.size(), 2u);
  EXPECT_EQ(listener->heard[0].parameter, 1);
  EXPECT_EQ(listener->heard[1].parameter, 2);
}

TEST_F(Figure, OnlyEnabledReceiversOnTheAnimatorsObjectHearEvents) {
  // One receiver sits on a child object and the next on the animator's own object but disabled;
  // neither may hear the step.
  auto* elsewhere = body->AddComponent<Listener>();
  auto* second = root->AddComponent<Listener>();
  second->SetEnabled(false);
  animator->SetBool("Walking", true);
  animator->Play("Walk");
  Frames(2);
  // Two frames reach only the event at time 0, so one entry is expected.
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_TRUE(elsewhere->heard.empty());
  EXPECT_TRUE(second->heard.empty());
}

TEST_F(Figure, AReceiverMayDestroyTheFigureDuringAnEvent) {
  // The figure's memory goes at the end of the frame: count in the test, not in the listeners.
  int first = 0, second = 0;
  listener->onEvent = [&] {
    ++first;
    world.Destroy(root);
  };
  // Added after the fixture's listener on the same object, so it would be next to hear the same
  // step if delivery went on.
  root->AddComponent<Listener>()->onEvent = [&] { ++second; };
  animator->SetBool("Walking", true);
  animator->Play("Walk");
  Frames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // delivery stops once the animator is gone
  EXPECT_EQ(world.GetService<AnimatorSystem>().AnimatorCount(), 0u);
}

TEST_F(Figure, ClipsPoseTheNamedPartsOnTopOfTheirRestPose) {
  animator->Play("Idle", 0, 0.5f);  // one second into a linear 0 → 20 degree ramp
  // Evaluating with no elapsed time applies the pose without moving the clip on, so no world frame
  // is needed.
  animator->Evaluate(0.0f);
  EXPECT_NEAR(ArmPitch(), 10.0f, 1e-3f);
  // The idle clip has no position channel, so the arm stays at its rest height.
  EXPECT_NEAR(arm->transform().localPosition().y, 0.4f, 1e-6f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6f);

  animator->Play("Wave");
  animator->Evaluate(0.0f);
  EXPECT_NEAR(ArmPitch(), -90.0f, 1e-2f);
  EXPECT_NEAR(arm->transform().localPosition().y, 0.9f, 1e-6f);  // rest 0.4 plus the clip's 0.5
  // The wave moves only y, so x keeps its rest value.
  EXPECT_NEAR(arm->transform().localPosition().x, -0.3f, 1e-6f);
}

TEST_F(Figure, BoolAndIntegerConditionsMustAllHoldAndCrossfadesBlend) {
  animator->SetBool("Walking", true);
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");  // Level is still 0
  animator->SetInteger("Level", 2);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  EXPECT_TRUE(animator->IsInTransition());
  Frames(6);  // 0.1 s into a 0.2 s crossfade: the leg is halfway from rest to the walk's pose
  // The walk's keys of 30, -30 and 30 make a smooth curve close to a cosine. The tolerance of 2
  // degrees below covers the difference between the two.
  float walkAngle = 30.0f * std::cos(2.0f * 3.14159265f * animator->NormalizedTime());
  float legPitch = leg->transform().localEulerAngles().x;
  if (legPitch > 180.0f) legPitch -= 360.0f;
  // Idle does not pose the leg and its rest angle is 0, so at half weight it shows half of the
  // walk's angle.
  EXPECT_NEAR(legPitch, walkAngle * 0.5f, 2.0f);
  // Together with the 6 frames before, this is 0.3 s, beyond the 0.2 s crossfade.
  Frames(12);
  EXPECT_FALSE(animator->IsInTransition());
  animator->SetBool("Walking", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // Bools and integers keep their values when a transition uses them, unlike triggers: Walking is
  // false only because the test set it so, and Level is still 2.
  EXPECT_FALSE(animator->GetBool("Walking"));
  EXPECT_EQ(animator->GetInteger("Level"), 2);
}

TEST_F(Figure, AfterALongIdleAPlayedStateOrAParameterSetAndResetIsLookedAtAgain) {
  // Two seconds in which no parameter changes and no transition is due; the calls after it must
  // still be noticed.
  Frames(120);
  animator->Play("Walk");  // Walking is false: the way back to idle holds at once
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetBool("Walking", true);
  animator->SetInteger("Level", 2);
  // Walking goes on and off again with no frame in between, so the transitions only see it as
  // false and the figure stays in Idle.
  animator->SetBool("Walking", false);
  Frames(30);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // Level is still 2 from before, so this one change completes the conditions.
  animator->SetBool("Walking", true);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
}

TEST_F(Figure, UnknownNamesChangeNothing) {
  animator->SetTrigger("Jump");
  animator->SetBool("Wave", true);  // a trigger, not a bool
  animator->Play("Fly");
  // Walk is a real state, so here it is the layer number that does not exist.
  animator->Play("Walk", 3);
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // Setting the name as a bool must not set the trigger, or the figure would start to wave.
  EXPECT_FALSE(animator->GetTrigger("Wave"));
  EXPECT_EQ(animator->CurrentStateName(5), "");
  EXPECT_FALSE(animator->HasParameter("Jump"));
}

TEST_F(Figure, InactiveOrDisabledAnimatorsHoldStill) {
  animator->SetBool("Walking", true);
  animator->Play("Walk");
  Frames(1);
  float before = animator->NormalizedTime();
  animator->SetEnabled(false);
  Frames(10);
  // Compared exactly: the clip may not advance at all while the animator is disabled.
  EXPECT_EQ(animator->NormalizedTime(), before);
  // Enabled again before the object is deactivated, so the second pause can come only from the
  // inactive object.
  animator->SetEnabled(true);
  root->SetActive(false);
  Frames(10);
  EXPECT_EQ(animator->NormalizedTime(), before);
  root->SetActive(true);
  Frames(1);
  EXPECT_GT(animator->NormalizedTime(), before);
  world.Destroy(root);
  // The frame lets the destruction finish before the system's animators are counted.
  Frames(1);
  EXPECT_EQ(world.GetService<AnimatorSystem>().AnimatorCount(), 0u);
}

// Both layers pose ArmL and only the first poses LegL. The curves hold one value throughout, so
// the time passed to Evaluate does not affect the expected angles.
TEST(AnimatorLayers, ALaterLayerOverridesItsPartsByWeight) {
  World world;
  auto controller = AnimatorController::Parse(R"({
    "clips": {
      "Legs": { "length": 1, "parts": { "LegL": { "rotation.x": [[0, 40], [1, 40]] },
                                         "ArmL": { "rotation.x": [[0, 10], [1, 10]] } } },
      "Carry": { "length": 1, "parts": { "ArmL": { "rotation.x": [[0, -70], [1, -70]] } } } },
    "layers": [
      { "default": "Walk", "states": { "Walk": { "clip": "Legs" } } },
      { "name": "Arms", "weight": 0.5, "default": "Carry", "states": { "Carry": { "clip": "Carry" } } } ] })",
                                              "Test/Layers");
  GameObject* root = world.CreateObject("Figure");
  GameObject* arm = world.CreateObject("ArmL", &root->transform());
  GameObject* leg = world.CreateObject("LegL", &root->transform());
  auto* animator = root->AddComponent<Animator>(controller);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(leg->transform().localEulerAngles().x, 40.0f, 1e-3f);
  // The base layer gives 10 and the second layer -70 at weight 0.5: 10 x 0.5 - 70 x 0.5 = -30. The
  // angle is read as 330, hence the 360 taken off.
  EXPECT_NEAR(arm->transform().localEulerAngles().x - 360.0f, -30.0f, 1e-2f);
  // At full weight nothing of the base layer's 10 degrees is left on the arm.
  animator->SetLayerWeight(1, 1.0f);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(arm->transform().localEulerAngles().x - 360.0f, -70.0f, 1e-2f);
  EXPECT_EQ(animator->layerCount(), 2);
}

TEST(AnimatorControllerParse, BadControllersNameTheFileAndTheField) {
  // Supplies valid parameters and a valid clip around the layer, so the fault inside the layer is
  // the only one in the text.
  auto wrap = [](const std::string& layer) {
    return R"({ "parameters": { "Go": "trigger", "Level": "int" },
               "clips": { "A": { "length": 1 } }, "layers": [ )" + layer + "] }";
  };
  // Each message starts with the name given to Parse, then the path of the field. Several rows
  // have a bad clip or parameter together with an empty layer list, which is an error of its own;
  // they expect the first fault, so parameters and clips must be checked before layers.
  const std::pair<std::string, std::string> cases[] = {
      {wrap(R"({ "default": "X", "states": { "S": {} } })"), "C: layers[0].default: unknown state 'X'"},
      {wrap(R"({ "default": "S", "states": { "S": { "clip": "B" } } })"), "C: layers[0].states.S.clip: unknown clip 'B'"},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "transitions": [ { "from": "Any", "to": "S", "when": ["Run"] } ] })"),
       "C: layers[0].transitions[0].when[0]: unknown parameter 'Run'"},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "transitions": [ { "from": "Any", "to": "S", "when": ["Level"] } ] })"),
       "C: layers[0].transitions[0].when[0]: an integer needs a comparison, such as \"Level == 1\""},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "transitions": [ { "from": "Any", "to": "S", "when": ["Level >= 1"] } ] })"),
       "C: layers[0].transitions[0].when[0]: unknown comparison '>='"},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "transitions": [ { "from": "T", "to": "S", "when": ["Go"] } ] })"),
       "C: layers[0].transitions[0].from: unknown state 'T'"},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "transitions": [ { "from": "Any", "to": "S" } ] })"),
       "C: layers[0].transitions[0]: a transition needs conditions or an exit time"},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "speed": 2 })"), "C: layers[0].speed: unknown field"},
      {R"({ "clips": { "A": { "length": 1, "parts": { "Arm": { "rotation.w": [[0, 1]] } } } }, "layers": [] })",
       "C: clips.A.parts.Arm.rotation.w: unknown channel (rotation.x|y|z or position.x|y|z)"},
      {R"({ "clips": { "A": { "length": 1, "parts": { "Arm": { "rotation.x": [[0.5, 1], [0.2, 0]] } } } }, "layers": [] })",
       "C: clips.A.parts.Arm.rotation.x[1]: keys must be in increasing time, at least 0.0001 s apart"},
      {R"({ "clips": { "A": { "length": 1, "parts": { "Arm": { "rotation.x": [[0, 0], [0.00001, 90]] } } } }, "layers": [] })",
       "C: clips.A.parts.Arm.rotation.x[1]: keys must be in increasing time, at least 0.0001 s apart"},
      // Beyond float range it would turn infinite; a smooth curve's tangents grow with it.
      {R"({ "clips": { "A": { "length": 1, "parts": { "Arm": { "rotation.x": [[0, 1e300]] } } } }, "layers": [] })",
       "C: clips.A.parts.Arm.rotation.x[0]: a value from -100000 to 100000"},
      {wrap(R"({ "default": "S", "states": { "S": {} }, "transitions": [ { "from": "Any", "to": "S", "exitTime": 1e300 } ] })"),
       "C: layers[0].transitions[0].exitTime: expected a number from 0 to 10000"},
      {R"({ "clips": { "A": { "length": 1, "parts": { "Arm": { "rotation.x": [[2, 1]] } } } }, "layers": [] })",
       "C: clips.A.parts.Arm.rotation.x[0]: time outside the clip's length"},
      {R"({ "parameters": { "Go": "float" }, "layers": [] })", "C: parameters.Go: expected \"trigger\", \"bool\" or \"int\""},
      {R"({ "layers": [] })", "C: layers: expected a list of at least one layer"},
      {R"({ "clips": { "A": { "length": 1, "loop": 1 } }, "layers": [] })",
       "C: clips.A.loop: expected true or false, found a number"},
      {R"({ "clips": { "A": { "length": 1, "events": [ { "time": 0.5, "function": "Step", "int": 2.5 } ] } },
           "layers": [] })",
       "C: clips.A.events[0].int: expected a whole number, found 2.5"},
      {R"([ "layers" ])", "C: expected an object, found a list"},
  };
  for (const auto& [json, message] : cases) {
    try {
      // Parse is expected to throw, so reaching the next statement is itself the failure.
      AnimatorController::Parse(json, "C");
      ADD_FAILURE() << "accepted: " << json;
    } catch (const DataError& e) {
      // The whole text is compared, so a change to a message's wording has to be made here too.
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Bad JSON: the spot, in the JSON library's words after ours.
  try {
    // The text is 14 characters long and breaks off inside the list, so the parser meets the end
    // at column 15.
    AnimatorController::Parse(R"({ "layers": [ )", "C");
    ADD_FAILURE() << "accepted bad JSON";
  } catch (const DataError& e) {
    // Only the start is compared, because the rest of the text comes from the JSON library.
    EXPECT_THAT(e.what(), ::testing::StartsWith("C: invalid JSON: parse error at line 1, column 15: "));
  }
}

// The game's characters: every animation name the character code asks for is a trigger that
// leads to a state of the same name, and the walks step with both feet. Like the character
// code, each request resets the trigger of the one before: a trigger no transition used (the
// state asked for was current already) would otherwise stay set and win later.
TEST(CharacterController, EveryAnimationNameIsATriggerIntoItsState) {
  World world;
  world.GetService<Resources>().SetRoot(AR_TEST_ASSETS);
  auto& library = world.GetService<AnimatorControllerLibrary>();
  AnimatorControllerRef controller = library.Load("Animation/Character");
  // A second load of the same path must give the same controller object, not a newly parsed one.
  EXPECT_EQ(library.Load("Animation/Character"), controller);
  GameObject* root = world.CreateObject("Customer");
  GameObject* body = world.CreateObject("Body", &root->transform());
  for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) world.CreateObject(part, &body->transform());
  auto* animator = root->AddComponent<Animator>(controller);
  auto* listener = root->AddComponent<Listener>();

  // The families added below bring the list to 27 names: these 8, 8 deaths and dances, 5 idles and
  // 6 walks.
  std::vector<std::string> names = {"IdleEmptyHand", "IdleCarrying", "RunRunner", "RunIdleEmptyHand",
                                    "RunIdleCarrying", "CustomerWalkCarrying", "CashierWave", "DisplayAnimation"};
  for (const char* family : {"Death", "Dance"})
    for (int i = 1; i <= 4; ++i) names.push_back(family + std::to_string(i));
  for (int i = 1; i <= 5; ++i) names.push_back("CustomerIdle" + std::to_string(i));
  for (const char* family : {"CustomerWalkM", "CustomerWalkF"})
    for (int i = 1; i <= 3; ++i) names.push_back(family + std::to_string(i));
  std::string previous;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    animator->ResetTrigger(previous);
    previous = name;
    animator->SetTrigger(name);
    world.Frame(kFrame);
    // One frame is enough even if a crossfade is still running, because the current state is the
    // new one as soon as the transition starts.
    EXPECT_EQ(animator->CurrentStateName(), name);
  }
  // Drops the steps heard while going through the names, so that only the walk started below is
  // judged.
  listener->heard.clear();
  animator->ResetTrigger(previous);
  // The loop ended in CustomerWalkF3, so this asks for a different state and its trigger has a
  // transition to use.
  animator->SetTrigger("CustomerWalkM1");
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  // Events from any other state are left out, so the order of the feet is that of this walk alone.
  std::vector<Heard> steps;
  for (const Heard& h : listener->heard)
    if (h.state == "CustomerWalkM1") steps.push_back(h);
  // Stops the test here if there are too few steps, since the lines below index the first two.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0].function, "FeetTouch");
  EXPECT_EQ(steps[0].parameter, 1);
  EXPECT_EQ(steps[1].parameter, 2);
  try {
    library.Load("Animation/Nobody");
    ADD_FAILURE();
  } catch (const ResourceNotFound& e) {
    // The exception carries the path as it was asked for, without the resource root. An exception
    // of another type would not be caught here and would fail the test.
    EXPECT_EQ(e.path(), "Animation/Nobody");
  }
}
