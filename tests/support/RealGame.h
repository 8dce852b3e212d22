#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/GameSession.h"
#include "core/RootManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/storage/KeyValueStore.h"
#include "store/WorldManager.h"
#include "tests/support/FrameStepper.h"
#include "ui/GUIManager.h"

namespace game::test {

// The whole game on a save of its own, in memory, driven frame by frame on the fixed clock:
// what the suites that play the real store stand on. Each suite starts play its own way.
class RealGame : public ::testing::Test, public FrameStepper<RealGame> {
 public:
  // testing::Test has a Run of its own.
  using FrameStepper<RealGame>::Run;
  // The suites' own frames (a check after each, a pointer held down) stand in for this one.
  virtual void Frame() { session->Frame(kFrame); }

 protected:

  // An app start on the save so far (the first one finds it empty), past the main menu.
  void Launch() {
    session.reset();
    session = std::make_unique<app::GameSession>(7, AR_TEST_ASSETS, save);
    Run(0.1f);
    ASSERT_TRUE(session->Tap("StartButton").ok());
  }

  engine::World& world() { return session->world(); }
  GameplayManager* gameplay() { return RootManager::Of(world()).gameplayManager.Get(); }
  WorldManager* worlds() { return RootManager::Of(world()).worldManager.Get(); }
  GUIManager* gui() { return RootManager::Of(world()).uiManager.Get(); }
  double Now() { return world().time().time; }

  // Puts the player's feet at `at` (its body follows on the next step).
  void Stand(Vector3 at) {
    gameplay()->player->transform().SetPosition(at);
    gameplay()->playerRigidbody->SetVelocity(Vector3::Zero());
  }
  // Far from every zone: contacts end and can begin again.
  void StepAway() {
    Stand(gameplay()->playerSpawnPoint());
    Run(0.1f);
  }

  std::shared_ptr<engine::KeyValueStore> save =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  std::unique_ptr<app::GameSession> session;
};

}  // namespace game::test
