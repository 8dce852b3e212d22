#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/DuoBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Template.h"
#include "rewards/PlayTally.h"

namespace engine {
class VirtualCamera;
class ParticleSystem;
class NavigationSurface;
class RigidBody;
class TextLabel;
}  // namespace engine

namespace game {

class Customer;
class CharMovement;
class CharAnimator;
class CharInteractor;
class CharCollector;
class TutorialController;
struct EconomyTable;

// The centre of play as the whole game sees it: it loads every template and icon the game
// creates, keeps the game and camera states, the store's fixed points and the four upgrade
// levels with the values they give. The flows that reach every part of the game (building the
// player and the store one frame after start, starting play, counting coins, the customer
// passes, tearing the store down) are declared here and implemented by the session at the top
// of the game (session/PlaySession), so the store, the player and the UI call them without
// depending on everything above them.
// What the four upgrades give: the value at level 1 and what each further level adds (a charge
// duration subtracts it).
struct UpgradeEffects {
  int playerBaseStackCapacity;
  int workerBaseStackCapacity;
  float baseChargeDuration;
  float baseWorkerSpeed;
  int extraPlayerStackByLevel;
  int extraWorkerStackByLevel;
  float extraChargeDurationByLevel;
  float extraWorkerSpeedByLevel;
};

class GameplayManager : public DuoBehaviour, public PlayTally {
 public:
  // Upgrade constants: the game's own values at level 1 and what each further level adds.
  static constexpr int playerBaseStackCapacity = 3;
  static constexpr int workerBaseStackCapacity = 1;
  static constexpr float baseChargeDuration = 0.6f;
  static constexpr float baseWorkerSpeed = 1.5f;
  static constexpr int extraPlayerStackByLevel = 1;
  static constexpr int extraWorkerStackByLevel = 1;
  static constexpr float extraChargeDurationByLevel = 0.05f;
  static constexpr float extraWorkerSpeedByLevel = 0.25f;

  static constexpr const char* LEVEL_TEMPLATE = "Prefabs/Levels/Level1";
  static constexpr const char* NAVIGATION_SURFACE_NAME = "Idle";

  Vector3 nextParkourPoint{-15.8f, -0.01f, 130.0f};
  Vector3 pastParkourPoint{-9.0f, 0.0f, 0.0f};
  Vector3 teleportedIdleWorldPoint{-15.8f, -0.25f, 226.3f};
  Vector3 idleWorldPoint{0, 0, 0};

  Ref<engine::VirtualCamera> mainVCAMRunner;
  Ref<engine::VirtualCamera> mainVCAMArcade;
  Ref<engine::VirtualCamera> endVCAMWin;
  Ref<engine::VirtualCamera> endVCAMLose;
  Ref<engine::RigidBody> playerRigidbody;
  Ref<CharMovement> movement;
  Ref<CharAnimator> animator;
  Ref<CharInteractor> interactor;
  Ref<CharCollector> collector;

  int playerStackLevel = 1;
  int workerStackLevel = 1;
  int playerChargeSpeedLevel = 1;
  int workerMoveSpeedLevel = 1;
  // The upgrade values in play: the constants above, unless an economy table gives others.
  UpgradeEffects upgradeEffects{.playerBaseStackCapacity = playerBaseStackCapacity,
                                .workerBaseStackCapacity = workerBaseStackCapacity,
                                .baseChargeDuration = baseChargeDuration,
                                .baseWorkerSpeed = baseWorkerSpeed,
                                .extraPlayerStackByLevel = extraPlayerStackByLevel,
                                .extraWorkerStackByLevel = extraWorkerStackByLevel,
                                .extraChargeDurationByLevel = extraChargeDurationByLevel,
                                .extraWorkerSpeedByLevel = extraWorkerSpeedByLevel};

  // The path to run next (or being run) and the one behind the store; each is named by the
  // number of its template.
  Ref<GameObject> nextParkourObject;
  Ref<GameObject> pastParkourObject;
  bool isWorldTeleported = false;
  bool isParkourActive = false;

  std::map<std::string, TemplateRef> vfxs;
  std::map<std::string, Ref<engine::ParticleSystem>> playerVFX;
  std::map<std::string, TemplateRef> templates;
  std::map<std::string, SpriteRef> productIcons;
  // Every customer in the store, in order of creation; customers remove themselves on leaving.
  std::vector<Ref<Customer>> customers;
  // Since the game started: customers who paid at the desk, and those who left without paying
  // (nothing they wanted was on sale, or they gave up waiting). Counted for the balancing tools.
  int customersServed = 0;
  int customersLost = 0;

  GameState gameState = GameState::MainMenu;
  CameraState cameraState = CameraState::Default;
  Ref<GameObject> world;
  Ref<GameObject> peopleWorld;
  int numCoins = 0;
  float bonusMultiplier = 1.0f;
  bool isHapticsEnabled = false;
  bool isCustomerSystemRunning = false;
  Ref<engine::NavigationSurface> navigationSurface;
  Ref<GameObject> cashier;
  Ref<GameObject> player;
  // The first level's guide; none at other levels and once the first run has started.
  Ref<TutorialController> tutorialController;
  Ref<engine::ParticleSystem> coinVfx;
  Ref<engine::ParticleSystem> confettiVfx;
  // The "RUN: " label of the bonus path and the wall that keeps the path shut between runs:
  // parts of the store's level template, taken when the store is built.
  Ref<engine::TextLabel> levelText;
  Ref<GameObject> runnerInvisibleWall;

  // How far the store stands from home while it waits at the far end of the run.
  Vector3 worldDiff() const { return teleportedIdleWorldPoint - idleWorldPoint; }

  // Store locations: fixed points of the store, following it while it is moved away.
  Vector3 playerSpawnPoint() const { return Located({1.0f, -0.125f, 80.0f}); }
  Vector3 storagePoint() const { return Located({-6.35f, -0.125f, 80.0f}); }
  Vector3 customerSpawnPoint() const { return Located({5.0f, -0.125f, 74.0f}); }
  Vector3 customerExitPoint() const { return Located({-1.0f, -0.125f, 105.0f}); }
  Vector3 cashierPoint() const { return Located({-1.5f, -0.125f, 93.7f}); }

  // Upgrade-derived values, in single precision in the order written: at the levels reached, and
  // at any level (what the next one would give).
  int playerStackCapacity() const { return PlayerStackCapacityAt(playerStackLevel); }
  int workerStackCapacity() const { return WorkerStackCapacityAt(workerStackLevel); }
  float chargeDuration() const { return ChargeDurationAt(playerChargeSpeedLevel); }
  float workerSpeed() const { return WorkerSpeedAt(workerMoveSpeedLevel); }
  int PlayerStackCapacityAt(int level) const;
  int WorkerStackCapacityAt(int level) const;
  float ChargeDurationAt(int level) const;
  float WorkerSpeedAt(int level) const;
  // Takes the upgrade values the table gives; the others stay as they are.
  void UseEconomy(const EconomyTable& table);
  void LoadUpgradeStatus();
  void SaveUpgradeStatus();

  void LoadResources();
  void PreloadVfxs();
  Routine InitialSetup();
  virtual void SetupGame(int level) = 0;
  virtual void StartGame() = 0;
  virtual void EndSession() = 0;
  virtual void GainCoin(Vector3 pos, int amount) = 0;
  void SwitchCameraTo(CameraState camState);
  void BindCameraTo(Transform& cameraOwner);
  GameObject* SpawnVfx(const std::string& vfxKey, Vector3 pos, float duration, Transform* parent = nullptr,
                       float scaleMultiplier = 1.0f);
  void PlayPlayerVfx(const std::string& tag);
  void PreloadPlayerVfxs();
  static engine::ParticleSystem* FindParticleWithName(const std::string& name, Transform& transform);
  TemplateRef GetTemplateByType(ProductType type) const;
  void WorldUpdated();

  // Customer spawning: one endless routine adds customers while the queues allow, and saves
  // the stock on every pass (a leaving customer restarts it when it has stopped).
  virtual Routine SpawnCustomersIfNecessary() = 0;

  // The bonus run, entered and left through the lines of the path; Die brings a player who
  // fell off the path back onto it.
  virtual void StartParkour() = 0;
  virtual void EndParkour() = 0;
  virtual void Die() = 0;
  bool IsSetUp() const { return setUp_; }
  int CoinsOfPlay() const override { return numCoins; }
  float BonusMultiplierOfPlay() const override { return bonusMultiplier; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FindNavigationSurface();
  // Set once SetupGame has built the player and the store.
  bool setUp_ = false;

 private:
  Vector3 Located(Vector3 offset) const {
    return isWorldTeleported ? offset + worldDiff() : offset;
  }
  engine::VirtualCamera* CameraWithTag(const char* tag) const;
  std::vector<engine::VirtualCamera*> Cameras() const;
};

}  // namespace game
