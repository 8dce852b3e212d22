/*
 * Puts a minimal Bot subclass on a small navigation floor and checks how it starts, steers its
 * agent and repeats stop or resume requests while the agent is disabled. BotScene builds the
 * floor, the mesh and the person and runs one frame, so a test body begins with a started bot.
 * Tests then advance the world in steps of a 60th of a second and read the outcome from the
 * agent's isStopped and destination and from the bot's curActionTrialCount.
 */
#include <gtest/gtest.h>

#include "core/AnimationManager.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationFloor.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/RigidBody.h"
#include "store/Bot.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The smallest person: it walks where it is told and decides nothing.
class WalkingBot : public Bot {
 public:
  int starts = 0;
  int updates = 0;

 protected:
  void ChildStart() override { ++starts; }
  void ChildUpdate() override { ++updates; }
};

// A floor with the navigation data built on it and one bot standing on it.
struct BotScene {
  World world;
  AnimationManager* anim = world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
  WalkingBot* bot = nullptr;
  engine::NavigationAgent* agent = nullptr;

  BotScene() {
    GameObject* idle = world.CreateObject("Idle");
    auto* surface = idle->AddComponent<engine::NavigationSurface>();
    GameObject* floor = world.CreateObject("Floor", &idle->transform());
    // Centred at y -0.1 and 0.2 thick, the floor has its top at y 0, the height the person stands
    // at. It is placed and sized before BuildNavMesh so the mesh is built from its final shape.
    floor->transform().SetPosition({0, -0.1f, 0});
    floor->AddComponent<engine::NavigationFloor>()->size = {20, 0.2f, 20};
    surface->BuildNavMesh();

    GameObject* person = world.CreateObject("Person");
    person->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    agent = person->AddComponent<engine::NavigationAgent>();
    bot = person->AddComponent<WalkingBot>();
    world.Frame(kFrame);
  }
  // The destructor body runs before the members are destroyed, so the manager is released while
  // the world still exists.
  ~BotScene() { RootManager::Of(world).Release(&RootManager::animManager, anim); }

  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.1 s gives 6 frames even if the division
    // lands just under 6.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Frame(kFrame);
  }
};

}  // namespace

TEST(Bot, StartsItsSubclassAndSteersTheAgentToNextPointEveryFrame) {
  BotScene scene;
  EXPECT_EQ(scene.bot->starts, 1);
  EXPECT_EQ(scene.bot->agent.Get(), scene.agent);
  scene.bot->nextPoint = {4, 0, 3};
  scene.Run(0.1f);
  EXPECT_EQ(scene.agent->destination(), (Vector3{4, 0, 3}));
  EXPECT_GT(scene.bot->updates, 1);
}

TEST(Bot, StopOnAReadyAgentActsInTheSameFrame) {
  BotScene scene;
  scene.bot->StopAgent();
  EXPECT_TRUE(scene.agent->isStopped());
  EXPECT_EQ(scene.bot->curActionTrialCount, 0);
  scene.bot->ResumeAgent();
  EXPECT_FALSE(scene.agent->isStopped());
}

// The waits grow by 0.2 s: retries fall at 0.2, 0.6 and 1.2 s after the request. The count is 1
// from the failed first try, 2 at 0.25 s and 3 at 0.65 s. Enabling the agent at 1.0 s changes
// nothing by itself; it is still stopped at 1.15 s, and the retry at 1.2 s resumes it and resets
// the count.
TEST(Bot, ResumeRetriesAfterPointTwoPointFourAndPointSixSecondsWhileTheAgentIsOff) {
  BotScene scene;
  scene.bot->StopAgent();
  scene.agent->SetEnabled(false);  // the data is being rebuilt for a second
  const double t0 = scene.world.time().time;
  scene.bot->ResumeAgent();
  EXPECT_EQ(scene.bot->curActionTrialCount, 1);
  scene.Run(0.25f);
  EXPECT_EQ(scene.bot->curActionTrialCount, 2);
  scene.Run(0.4f);
  EXPECT_EQ(scene.bot->curActionTrialCount, 3);
  while (scene.world.time().time < t0 + 1.0) scene.world.Frame(kFrame);
  scene.agent->SetEnabled(true);
  while (scene.world.time().time < t0 + 1.15) scene.world.Frame(kFrame);
  EXPECT_TRUE(scene.agent->isStopped());
  scene.Run(0.1f);
  EXPECT_FALSE(scene.agent->isStopped());
  EXPECT_EQ(scene.bot->curActionTrialCount, 0);
}

TEST(Bot, ANewerRequestReplacesAPendingRetryOfTheOtherKind) {
  BotScene scene;
  scene.agent->SetEnabled(false);
  scene.bot->ResumeAgent();
  scene.bot->StopAgent();
  scene.agent->SetEnabled(true);
  EXPECT_FALSE(scene.agent->isStopped());
  // The pending stop acts at its 0.2 s retry. The further second below shows that the replaced
  // resume does not come back to undo it.
  scene.Run(0.25f);
  EXPECT_TRUE(scene.agent->isStopped());
  EXPECT_EQ(scene.bot->curActionTrialCount, 0);
  scene.Run(1.0f);
  EXPECT_TRUE(scene.agent->isStopped());
}

TEST(Bot, GivesUpAfterFortyTwoSecondsAndIgnoresLaterRequests) {
  BotScene scene;
  scene.agent->SetEnabled(false);
  scene.bot->StopAgent();
  // Waits of 0.2, 0.4 and so on up to 4.0 s add up to 42 s, so the twentieth is still running at
  // 41.8 s and over by 42.8 s.
  scene.Run(41.8f);
  EXPECT_LE(scene.bot->curActionTrialCount, scene.bot->maxActionTrialCount);
  scene.Run(1.0f);
  EXPECT_EQ(scene.bot->curActionTrialCount, scene.bot->maxActionTrialCount + 1);
  EXPECT_FALSE(scene.anim->HasCall(scene.bot->AgentTag()));

  // The count stays past its maximum after giving up, so even an enabled agent no longer obeys a
  // stop request.
  scene.agent->SetEnabled(true);
  scene.bot->StopAgent();
  EXPECT_FALSE(scene.agent->isStopped());
  // Still steered wherever it is sent.
  scene.bot->nextPoint = {-3, 0, 2};
  scene.Run(0.1f);
  EXPECT_EQ(scene.agent->destination(), (Vector3{-3, 0, 2}));
}
