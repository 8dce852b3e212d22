/*
 * Carries a play from set-up to teardown. SetupGame builds the player, the store and the first two
 * paths, StartGame opens play and the customer passes, GainCoin books coins as they come, and
 * EndSession pays the bonus and destroys the store and the player. SetupGame has to run before
 * play, since the run and the teardown work on the references it fills. gameState keeps StartGame
 * from acting twice, and numCoins holds the coins of the play until EndSession clears it.
 */
#include "session/PlaySession.h"

#include <algorithm>
#include <cmath>

#include "character/CharAnimator.h"
#include "core/AudioManager.h"
#include "gameplay/EconomyTable.h"
#include "gameplay/LevelManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/core/FreeMemory.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "player/CharInteractor.h"
#include "player/CharMovement.h"
#include "store/CharCollector.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/StoreEconomy.h"
#include "store/TutorialController.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

// What a new player's first crate holds.
constexpr int STARTING_CRATE_STOCK = 8;

}  // namespace

void PlaySession::SetupGame(int /*level: every level builds the same store*/) {
  engine::World& w = GetWorld();
  // at() throws when there is no "Player" template, while a missing tutorial template is merely
  // skipped.
  GameObject* newPlayer = engine::Instantiate(w, *templates.at("Player"), playerSpawnPoint(), Quaternion::Identity());
  player = newPlayer;
  playerRigidbody = newPlayer->GetComponent<engine::RigidBody>();
  movement = newPlayer->GetComponent<CharMovement>();
  animator = newPlayer->GetComponent<CharAnimator>();
  interactor = newPlayer->GetComponent<CharInteractor>();
  collector = newPlayer->GetComponent<CharCollector>();
  PreloadPlayerVfxs();
  if (Need(uiManager, "uiManager")) uiManager->SetPlayer(&newPlayer->transform());
  coinVfx = newPlayer->GetComponentInChildren<engine::ParticleSystem>();
  BindCameraTo(newPlayer->transform());
  SwitchCameraTo(CameraState::Arcade);
  LoadUpgradeStatus();

  auto level = w.GetService<engine::Resources>().LoadTemplate(LEVEL_TEMPLATE);
  peopleWorld = engine::Instantiate(w, *level, Vector3::Zero(), Quaternion::Identity());
  world = w.FindWithTag("IdleWorld");
  // The store's home position, read before any run can move it: ResetWorldToDefault puts the store
  // back here.
  if (world) idleWorldPoint = world->transform().position();
  TakeRunnerPieces(*peopleWorld);
  const EconomyTable* economy = EconomyTable::In(w);
  if (economy) {
    UseEconomy(*economy);
    ApplyEconomyPrices(*economy, *peopleWorld);
  }
  if (Need(worldManager, "worldManager")) worldManager->LoadWorld();

  // The surface lives in the level template, which did not exist before the first frame.
  if (!navigationSurface) FindNavigationSurface();
  if (navigationSurface) navigationSurface->BuildNavMesh();
  // With false both paths are built, the next and the past one, from two different templates.
  CreateParkour(false);

  // A new player's first store: one crate and one shelf open, and something to carry.
  if (Need(levelManager, "levelManager") && levelManager->currentLevel() == 1 && worldManager) {
    auto open = [](const auto& list) {
      return std::count_if(list.begin(), list.end(), [](const auto& o) { return o && o->isActivated; });
    };
    const int startingStock = economy ? economy->startingCrateStock.value_or(STARTING_CRATE_STOCK) : STARTING_CRATE_STOCK;
    // Exactly one open shelf and one open crate mark a fresh store. A level 1 player who has
    // already opened a second shelf keeps the stock as loaded, but still gets the tutorial.
    if (open(worldManager->shelves) == 1 && open(worldManager->storages) == 1) {
      for (auto& storage : worldManager->storages)
        if (storage && storage->isActivated) storage->FillWith(startingStock);
    }
    StartTutorial();
  }
  // The start-up parsed, synthesized and built on helper threads; their heaps keep what they
  // freed unless it is handed back now.
  engine::ReleaseFreeMemory();
  setUp_ = true;
}

void PlaySession::StartTutorial() {
  auto tpl = templates.find("Tutorial");
  if (tpl == templates.end() || !tpl->second) return;
  GameObject* tutorial = engine::Instantiate(GetWorld(), *tpl->second, Vector3::Zero(), Quaternion::Identity());
  tutorialController = tutorial->GetComponent<TutorialController>();
  if (tutorialController) tutorialController->TutorialStep(0);
}

void PlaySession::StartGame() {
  if (gameState != GameState::MainMenu) return;
  // A call during a menu transition is dropped, not kept for later, so the caller has to ask
  // again.
  if (!uiManager || uiManager->guiActiveState != UIState::MainMenu || uiManager->IsTransition()) return;
  if (Need(levelManager, "levelManager")) levelManager->OnLevelStart();
  if (Need(audioManager, "audioManager")) audioManager->OnLevelStart();
  gameState = GameState::InGame;
  uiManager->SetUIState(UIState::InGame);
  // A customer leaving before play began may have started the passes already; one chain only.
  if (!isCustomerSystemRunning) StartRoutine(SpawnCustomersIfNecessary());
}

void PlaySession::EndSession() {
  gameState = GameState::MainMenu;
  // Only the part of the multiplier above 1 is paid here, because GainCoin has already added the
  // coins themselves: 120 coins at 2.5 give 120 * 1.5 = 180 more. A multiplier below 1 takes
  // nothing back, and a fraction of a coin is dropped.
  int extra = static_cast<int>(std::trunc(numCoins * std::max(0.0f, bonusMultiplier - 1.0f)));
  if (extra > 0) PlayerPreferences::Of(GetWorld()).AddCoin(extra);
  // Cleared once paid, so a second call adds no coins.
  numCoins = 0;
  bonusMultiplier = 1.0f;
  GetWorld().Destroy(world.Get());
  // The customer pass and SettleAfterRun test this reference after their waits; emptied, it keeps
  // them from spawning, saving or building for a store that is gone.
  world.Reset();
  GetWorld().Destroy(player.Get());
  player.Reset();
  if (tutorialController) GetWorld().Destroy(&tutorialController->gameObject());
  tutorialController.Reset();
  if (confettiVfx) confettiVfx->Stop();
}

void PlaySession::GainCoin(Vector3 /*pos*/, int amount) {
  // Counted for the play here and added to the player's coins below, so only the bonus waits for
  // EndSession.
  numCoins += amount;
  if (coinVfx) coinVfx->Play();
  if (Need(uiManager, "uiManager")) uiManager->AddCollectibleToUI(amount, 0.0f, 1.0f, false, true, Vector3::Zero(), 1, true);
  PlayerPreferences::Of(GetWorld()).AddCoin(amount);
}

}  // namespace game
