/*
 * Checks how a ParticleSystem emits, ages, moves and drops its particles, by running world frames
 * or by calling Emit and Simulate directly. The Emitter fixture supplies a seeded world with one
 * idle system, which a test configures before any particle is born. The last two tests build their
 * own worlds instead, to compare runs by seed and to follow a component through activation and
 * destruction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/particles/ParticleRegistry.h"
#include "platform/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Emitter : ::testing::Test {
  World world{7};
  GameObject* object = world.CreateObject("Effect");
  ParticleSystem* system = nullptr;

  // A fresh system that has not started: tests set it up, then play it.
  Emitter() {
    // On an active object AddComponent starts playing at once, as the lifecycle test shows, so the
    // object stays off until playOnAwake is cleared.
    object->SetActive(false);
    system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    object->SetActive(true);
  }
  // Rounds to whole frames so float error cannot drop one: 0.1 s is 6 frames even if the quotient
  // comes out just below 6.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.Frame(kFrame);
  }
};

}  // namespace

TEST_F(Emitter, ParticlesAreEmittedAtTheRateAndDieByTheirLifetime) {
  system->rateOverTime = 30.0f;
  system->startLifetime = {0.5f, 0.5f};
  system->Play();
  world.Frame(kFrame);  // the first frame: the component's first call, no time simulated yet
  Seconds(1.0f);
  // Half a second of particles is alive at any time once the rate is steady.
  EXPECT_NEAR(static_cast<double>(system->particleCount()), 15.0, 1.0);
  for (const Particle& p : system->particles()) EXPECT_LT(p.age, 0.5f);
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_GT(system->particleCount(), 0u);  // what is in the air lives on
  // Nothing is born after Stop, so one 0.5 s lifetime later even the youngest particle has died.
  Seconds(0.5f);
  EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(Emitter, AOneCycleBurstPlaysOnceAndEndsWhenItsLastParticleDies) {
  system->loop = false;
  system->duration = 0.5f;
  system->rateOverTime = 0.0f;
  system->bursts = {{0.0f, 20}, {0.25f, 5}};
  system->startLifetime = {1.0f, 1.0f};
  system->Play();
  Seconds(0.1f);
  EXPECT_EQ(system->particleCount(), 20u);
  Seconds(0.3f);
  EXPECT_EQ(system->particleCount(), 25u);
  EXPECT_TRUE(system->isPlaying());
  // About 0.6 s in, the 0.5 s cycle is over and emission ends, but living particles keep the
  // system playing until the second burst, born at 0.25 s, dies at 1.25 s.
  Seconds(0.2f);
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());
  Seconds(1.0f);
  EXPECT_EQ(system->particleCount(), 0u);
  EXPECT_FALSE(system->isPlaying());
  system->Play();  // plays again from the start
  Seconds(0.1f);
  EXPECT_EQ(system->particleCount(), 20u);
}

TEST_F(Emitter, ALoopRepeatsItsBurstsEvenAcrossALongFrame) {
  system->duration = 0.5f;
  system->rateOverTime = 0.0f;
  system->bursts = {{0.0f, 3}, {0.4f, 1}};
  system->startLifetime = {10.0f, 10.0f};
  system->Play();
  world.Frame(kFrame);
  // Cycles start at 0, 0.5 and 1.0 s, giving three bursts of 3; the single ones fall at 0.4 and
  // 0.9 s, the next not until 1.4 s. With 10 s lives none dies, so the count is 11.
  system->Simulate(1.2f);  // two full cycles and the start of a third
  EXPECT_EQ(system->particleCount(), 3u * 3 + 2);
}

TEST_F(Emitter, GravityColourAndSizeFollowTheParticlesLife) {
  system->rateOverTime = 0.0f;
  system->startSpeed = {0.0f, 0.0f};
  system->gravityModifier = 1.0f;
  system->startLifetime = {2.0f, 2.0f};
  system->startColor = Color{1, 0.5f, 1, 1};
  system->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
  system->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  system->startSize = {0.4f, 0.4f};
  object->transform().SetPosition({0, 10, 0});
  system->Emit(1);
  for (int i = 0; i < 100; ++i) system->Simulate(0.01f);  // one second
  const Particle& p = system->particles().at(0);
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // Moving in 100 steps instead of continuously shifts the fall by about 0.05 from the exact
  // 4.905, which the tolerance allows for.
  EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f, 0.06f);
  // Halfway through a 2 s life the curves stand midway and multiply the start values: alpha 1 *
  // 0.5, green 0.5 * 1, size 0.4 * 0.5.
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(p.size, 0.2f, 1e-3f);
}

TEST_F(Emitter, ConesSpreadWithinTheirAngleAroundTheObjectsUp) {
  system->angle = 20.0f;
  system->startSpeed = {3.0f, 3.0f};
  object->transform().SetEulerAngles({0, 0, -90});  // up turns to +x
  system->Emit(200);
  for (const Particle& p : system->particles()) {
    EXPECT_NEAR(p.velocity.Magnitude(), 3.0f, 1e-4f);
    EXPECT_LE(Vector3::Angle(p.velocity, Vector3::Right()), 20.0f + 1e-3f);
  }
  system->Clear();
  system->shape = ParticleShape::Sphere;
  system->radius = 0.5f;
  system->Emit(200);
  float lowest = 1.0f;
  for (const Particle& p : system->particles()) {
    EXPECT_LE(p.position.Magnitude(), 0.5f + 1e-4f);
    lowest = std::min(lowest, p.velocity.Normalized().y);
  }
  EXPECT_LT(lowest, -0.5f);  // a sphere sends some downwards too
}

TEST_F(Emitter, WorldParticlesStayBehindAMovingEmitterLocalOnesFollow) {
  system->startSpeed = {0.0f, 0.0f};
  system->startLifetime = {5.0f, 5.0f};
  system->Emit(1);
  object->transform().SetPosition({4, 0, 0});
  system->Simulate(0.1f);
  EXPECT_NEAR(system->WorldPosition(system->particles()[0]).x, 0.0f, 1e-5f);

  system->Clear();
  system->simulationSpace = ParticleSpace::Local;
  // Born with the object at x = 4: a local particle is carried on to 6, where a world-space one
  // would still report 4.
  system->Emit(1);
  object->transform().SetPosition({6, 0, 0});
  system->Simulate(0.1f);
  EXPECT_NEAR(system->WorldPosition(system->particles()[0]).x, 6.0f, 1e-5f);
}

TEST_F(Emitter, MaxParticlesCapsEmission) {
  system->maxParticles = 12;
  system->startLifetime = {10.0f, 10.0f};
  system->Emit(50);
  EXPECT_EQ(system->particleCount(), 12u);
}

TEST(ParticleSystemDeterminism, TheSameSeedReplaysTheSameParticlesAndLeavesTheGameRandomAlone) {
  auto run = [](uint64_t seed) {
    World world(seed);
    auto* a = world.CreateObject("a")->AddComponent<ParticleSystem>();
    auto* b = world.CreateObject("b")->AddComponent<ParticleSystem>();
    a->startSpeed = b->startSpeed = {1.0f, 5.0f};
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_NE(a->particles().at(0).velocity, b->particles().at(0).velocity);
    // The game's next random number is returned too, so any draw made by the particles would show
    // up as a shifted sequence.
    return std::make_pair(a->particles().front().position, world.random().NextU32());
  };
  auto first = run(3), second = run(3);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_EQ(first.second, World(3).random().NextU32());  // no draws taken from the game's generator
  EXPECT_NE(run(4).first, first.first);
}

TEST(ParticleSystemLifecycle, PlaysOnAwakeStopsWhenDisabledAndIsListedForDrawing) {
  World world;
  GameObject* object = world.CreateObject("Confetti");
  auto* system = object->AddComponent<ParticleSystem>();
  EXPECT_TRUE(system->isPlaying());
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_GT(system->particleCount(), 0u);
  EXPECT_EQ(world.GetService<ParticleRegistry>().Systems(), (std::vector<ParticleSystem*>{system}));
  // Switching the object off stops the system and drops its particles at once, with no frame in
  // between.
  object->SetActive(false);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0u);
  object->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  world.Destroy(object);
  EXPECT_TRUE(world.GetService<ParticleRegistry>().Systems().empty());
}
