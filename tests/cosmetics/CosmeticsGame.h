#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "character/CharEquipment.h"
#include "cosmetics/ShopManager.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/storage/KeyValueStore.h"
#include "rewards/BestAdManager.h"
#include "ui/GUIManager.h"
#include "tests/support/FrameStepper.h"
#include "ui/ShopUIController.h"

namespace game::test {

// The whole game on a save in memory, driven frame by frame on the fixed clock: the shop, the
// equipment, the ad manager and the end-level screen are tested as the scene wires them.
class CosmeticsGame : public FrameStepper<CosmeticsGame> {
 public:
  explicit CosmeticsGame(std::shared_ptr<engine::KeyValueStore> saved = nullptr, int coins = -1)
      : save(saved ? std::move(saved) : std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory())) {
    if (coins >= 0) save->SetInt(PlayerPreferences::COIN, coins);
    session = std::make_unique<app::GameSession>(1, AR_TEST_ASSETS, save);
    RunUntil(1.0f, [this] { return gameplay() && gameplay()->IsSetUp(); });
    Frame();
  }

  engine::World& world() { return session->world(); }
  RootManager& root() { return RootManager::Of(world()); }
  ShopManager* shop() { return root().shopManager.Get(); }
  BestAdManager* ads() { return root().adManager.Get(); }
  GUIManager* gui() { return root().uiManager.Get(); }
  GameplayManager* gameplay() { return root().gameplayManager.Get(); }
  PlayerPreferences& prefs() { return PlayerPreferences::Of(world()); }
  CharEquipment* equipment() {
    GameObject* p = gameplay() ? gameplay()->player.Get() : nullptr;
    return p ? p->GetComponent<CharEquipment>() : nullptr;
  }
  ShopUIController* screen() { return shop() ? dynamic_cast<ShopUIController*>(shop()->activeUiController.Get()) : nullptr; }

  void Frame() { session->Frame(kFrame); }
  // Presses a button by its object's name, as the runner's tap does; the error, if any.
  std::string Tap(const std::string& name) { return session->Tap(name).error; }
  void OpenShop() {
    Tap("ShopButton");
    Frame();
    Frame();
  }

  std::shared_ptr<engine::KeyValueStore> save;
  std::unique_ptr<app::GameSession> session;
};

}  // namespace game::test
