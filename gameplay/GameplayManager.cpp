/*
 * Loads the templates and icons that play is built from, ranks the virtual cameras, spawns effects
 * and turns upgrade levels into capacities, durations and speeds. Awake registers the manager,
 * finds the cameras and fills the template maps; Start then links the other managers, warms the
 * effects and starts a routine that calls SetupGame a frame later. Effects and products are
 * afterwards looked up by key in those maps, and an unknown key gives null. The upgrade values
 * come from the built-in constants or an economy table, and each formula holds its level between 1
 * and 100.
 */
#include "gameplay/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "gameplay/EconomyTable.h"
#include "gameplay/LevelManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

// The product types in enum order, with the template paths of their products.
struct ProductTemplate {
  ProductType type;
  const char* path;
};
constexpr ProductTemplate PRODUCT_TEMPLATES[] = {
    {ProductType::Food, "Prefabs/Market/Products/USING/Food"},
    {ProductType::Drink, "Prefabs/Market/Products/USING/SodaPack"},
    {ProductType::Meat, "Prefabs/Market/Products/USING/Steak"},
    {ProductType::Dairy, "Prefabs/Market/Products/USING/Egg"},
    {ProductType::Fruit, "Prefabs/Market/Products/USING/Fruits"},
    {ProductType::Snack, "Prefabs/Market/Products/USING/Cookies"},
};

// The bodies are numbered 1 to 10 in both the Male and the Female folder, so raising this needs
// new templates in both.
constexpr int CUSTOMER_BODIES = 10;
constexpr int RUNNER_PATHS = 5;
constexpr const char* AREA_UNLOCK_VFX = "Prefabs/VFX/AreaUnlockVfx";

}  // namespace

void GameplayManager::Awake() {
  RootManager::Of(GetWorld()).Register(&RootManager::gameplayManager, this);
  mainVCAMRunner = CameraWithTag("MainVCAM");
  mainVCAMArcade = CameraWithTag("MainVCAMArcade");
  endVCAMWin = CameraWithTag("EndVCAMWin");
  endVCAMLose = CameraWithTag("EndVCAMLose");
  // Loaded here and not in Start, because Start's PreloadVfxs already instantiates from the vfxs
  // map.
  LoadResources();
}

void GameplayManager::Start() {
  LoadManagers();
  PreloadVfxs();
  FindNavigationSurface();
  StartRoutine(InitialSetup());
}

void GameplayManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::gameplayManager, this); }

// Null when no object has the tag or the object has no virtual camera; Cameras() leaves such
// references out.
engine::VirtualCamera* GameplayManager::CameraWithTag(const char* tag) const {
  GameObject* o = GetWorld().FindWithTag(tag);
  return o ? o->GetComponent<engine::VirtualCamera>() : nullptr;
}

std::vector<engine::VirtualCamera*> GameplayManager::Cameras() const {
  std::vector<engine::VirtualCamera*> cameras;
  for (const auto* ref : {&mainVCAMRunner, &mainVCAMArcade, &endVCAMWin, &endVCAMLose})
    if (auto* c = ref->Get()) cameras.push_back(c);
  return cameras;
}

void GameplayManager::LoadResources() {
  auto& resources = GetWorld().GetService<engine::Resources>();
  std::vector<std::pair<std::string, std::string>> named = {{"Tutorial", "Prefabs/Tutorial"},
                                                            {"Player", "Prefabs/Player/Player"},
                                                            {"fPrefab", "Prefabs/Player/fPrefab"},
                                                            {"Customer", "Prefabs/Player/Customer"},
                                                            {"Coin", "Prefabs/Money/Money"}};
  // The key is the type's name, the same one GetTemplateByType looks up.
  for (const auto& product : PRODUCT_TEMPLATES) named.emplace_back(ProductTypeName(product.type), product.path);
  named.emplace_back("PriceTag", "Prefabs/Market/PriceTag");
  for (int i = 1; i <= CUSTOMER_BODIES; ++i) {
    named.emplace_back("M_" + std::to_string(i), "Prefabs/PeoplePrefabs/Male/" + std::to_string(i));
    named.emplace_back("F_" + std::to_string(i), "Prefabs/PeoplePrefabs/Female/" + std::to_string(i));
  }
  for (int i = 1; i <= RUNNER_PATHS; ++i)
    named.emplace_back("Parkour" + std::to_string(i), "Prefabs/RunnerPaths/Runner" + std::to_string(i));
  // Their files parse side by side while the icons load, and so does the level's, which the
  // store is built from on the next frame.
  std::vector<std::string> paths = {AREA_UNLOCK_VFX, LEVEL_TEMPLATE};
  // Whatever is loaded into the maps below is listed here first; the level template is only
  // prefetched, and no map here keeps it.
  for (const auto& entry : named) paths.push_back(entry.second);
  resources.PrefetchTemplates(paths);

  for (int t = 0; t < PRODUCT_TYPE_COUNT; ++t) {
    // The cast relies on the product types being numbered from 0 to PRODUCT_TYPE_COUNT - 1 without
    // gaps.
    const char* name = ProductTypeName(static_cast<ProductType>(t));
    productIcons[name] = resources.LoadSprite(std::string("Canvas/producticons/") + name + "_Sprite");
  }
  vfxs["AreaUnlock"] = resources.LoadTemplate(AREA_UNLOCK_VFX);
  for (const auto& [key, path] : named) templates[key] = resources.LoadTemplate(path);
}

void GameplayManager::PreloadVfxs() {
  GameObject* mainCamera = GetWorld().FindWithTag("MainCamera");
  if (!mainCamera) return;
  // Looked up before the loop hangs more effects under the same camera, so the search cannot pick
  // one that is about to be destroyed.
  confettiVfx = mainCamera->GetComponentInChildren<engine::ParticleSystem>();
  // Each effect is built once out of sight, so its first real use does not stall a frame.
  for (auto& [key, tpl] : vfxs) {
    GameObject* warm = engine::Instantiate(GetWorld(), *tpl, &mainCamera->transform());
    // Ten units along the camera's own z axis and scaled to nothing: the effect is really built
    // but shows nothing, and it goes after a tenth of a second.
    warm->transform().SetLocalPosition({0, 0, 10});
    warm->transform().SetLocalScale({0, 0, 0});
    GetWorld().Destroy(warm, 0.1f);
  }
}

// Without a surface of that name the reference is null, and WorldUpdated then leaves the walkable
// floor as it is.
void GameplayManager::FindNavigationSurface() {
  GameObject* idle = GetWorld().FindByName(NAVIGATION_SURFACE_NAME);
  navigationSurface = idle ? idle->GetComponent<engine::NavigationSurface>() : nullptr;
}

Routine GameplayManager::InitialSetup() {
  co_await NextFrame{};
  // The template level is read after the one-frame wait, not when Start ran; without a level
  // manager the first level is built.
  SetupGame(levelManager ? levelManager->templateLevel() : 1);
}

void GameplayManager::SwitchCameraTo(CameraState camState) {
  cameraState = camState;
  // All are lowered to 9 before one is raised to 10, so the camera chosen earlier cannot tie with
  // the new one. If the chosen camera is missing, all stay level at 9, though cameraState still
  // records the request.
  for (auto* c : Cameras()) c->SetPriority(9);
  Ref<engine::VirtualCamera> chosen;
  switch (camState) {
    case CameraState::Default: chosen = mainVCAMRunner; break;
    case CameraState::Win: chosen = endVCAMWin; break;
    case CameraState::Lose: chosen = endVCAMLose; break;
    case CameraState::Arcade: chosen = mainVCAMArcade; break;
  }
  if (chosen) chosen->SetPriority(10);
}

// Binds the end cameras along with the two used in play, so SwitchCameraTo has only priorities to
// change.
void GameplayManager::BindCameraTo(Transform& cameraOwner) {
  for (auto* c : Cameras()) {
    c->follow = &cameraOwner.gameObject();
    c->lookAt = &cameraOwner.gameObject();
  }
}

GameObject* GameplayManager::SpawnVfx(const std::string& vfxKey, Vector3 pos, float duration, Transform* parent,
                                      float scaleMultiplier) {
  auto it = vfxs.find(vfxKey);
  if (it == vfxs.end()) return nullptr;
  GameObject* vfx = engine::Instantiate(GetWorld(), *it->second, parent);
  vfx->transform().SetPosition(pos);
  // The multiplier works on the template's own scale: a template at 0.5 with a multiplier of 2
  // ends at 1.
  vfx->transform().SetLocalScale(vfx->transform().localScale() * scaleMultiplier);
  // The object is already due to go when it is returned, so a caller must not keep the bare
  // pointer beyond the duration.
  GetWorld().Destroy(vfx, duration);
  return vfx;
}

void GameplayManager::PlayPlayerVfx(const std::string& tag) {
  auto it = playerVFX.find(tag);
  // An entry can exist and still be null, since PreloadPlayerVfxs stores whatever the search by
  // name returns.
  if (it == playerVFX.end() || !it->second) return;
  if (!it->second->isPlaying()) it->second->Play();
}

void GameplayManager::PreloadPlayerVfxs() {
  if (player) playerVFX["Bought"] = FindParticleWithName("BoughtVFX", player->transform());
}

// Looks at direct children only, and the first one with the name decides, even if it carries no
// particle system.
engine::ParticleSystem* GameplayManager::FindParticleWithName(const std::string& name, Transform& transform) {
  for (Transform* child : transform.children())
    if (child->gameObject().name() == name) return child->gameObject().GetComponent<engine::ParticleSystem>();
  return nullptr;
}

TemplateRef GameplayManager::GetTemplateByType(ProductType type) const {
  // A new product type needs a case here as well as a row in PRODUCT_TEMPLATES; a value outside
  // the cases gives null.
  switch (type) {
    case ProductType::Meat:
    case ProductType::Fruit:
    case ProductType::Dairy:
    case ProductType::Snack:
    case ProductType::Drink:
    case ProductType::Food: {
      auto it = templates.find(ProductTypeName(type));
      return it == templates.end() ? nullptr : it->second;
    }
  }
  return nullptr;
}

// The store changed (a shelf or region opened): the walkable floor follows a second later. The
// changed tiles are read now and voxelized off the frame meanwhile, so no frame waits for them.
void GameplayManager::WorldUpdated() {
  // Both checks come before BeginUpdateNavMesh, so no update is begun without a way to finish it.
  if (!Need(animManager, "animManager")) return;
  Ref<engine::NavigationSurface> surface = navigationSurface;
  if (!surface) return;
  surface->BeginUpdateNavMesh();
  // The callback holds its own reference to the surface and tests it again, because the surface
  // may be gone when the second is over.
  animManager->CallAfter(
      [surface] {
        if (surface) surface->FinishUpdateNavMesh();
      },
      1.0f);
}

namespace {

// Upgrade levels come from the save: beyond any level a zone sells they are damage, and they are
// held there so no formula below can overflow or run away.
constexpr int MAX_UPGRADE_LEVEL = 100;
// A level of 0 becomes 1 and 250 becomes 100, so the formulas multiply by 0 to 99 further levels.
int KnownLevel(int level) { return std::clamp(level, 1, MAX_UPGRADE_LEVEL); }

}  // namespace

// With the built-in values level 4 gives 3 + 1 * 3 = 6.
int GameplayManager::PlayerStackCapacityAt(int level) const {
  const UpgradeEffects& e = upgradeEffects;
  return e.playerBaseStackCapacity + e.extraPlayerStackByLevel * (KnownLevel(level) - 1);
}

int GameplayManager::WorkerStackCapacityAt(int level) const {
  const UpgradeEffects& e = upgradeEffects;
  return e.workerBaseStackCapacity + e.extraWorkerStackByLevel * (KnownLevel(level) - 1);
}

// The duration shrinks with the level: built in, level 5 gives 0.6 - 0.05 * 4 = 0.4 seconds. Level
// 12 would give 0.05 and is held at 0.1, so no level brings it to zero or below.
float GameplayManager::ChargeDurationAt(int level) const {
  float product = upgradeEffects.extraChargeDurationByLevel * static_cast<float>(KnownLevel(level) - 1);
  float difference = upgradeEffects.baseChargeDuration - product;
  return std::max(0.1f, difference);
}

// Built in, level 3 gives 1.5 + 0.25 * 2 = 2.0; unlike the charge duration it needs no floor of
// its own, as levels add to it.
float GameplayManager::WorkerSpeedAt(int level) const {
  float product = upgradeEffects.extraWorkerSpeedByLevel * static_cast<float>(KnownLevel(level) - 1);
  return upgradeEffects.baseWorkerSpeed + product;
}

void GameplayManager::UseEconomy(const EconomyTable& table) {
  UpgradeEffects& e = upgradeEffects;
  auto take = [](const std::optional<double>& given, auto& value) {
    // The table holds doubles, so each figure is cast to the type of its field, int for the stacks
    // and float for the rest; an absent figure leaves the field alone.
    if (given) value = static_cast<std::remove_reference_t<decltype(value)>>(*given);
  };
  // The positions follow the order of the upgrade types: player stack, worker stack, charge
  // duration, worker speed. A change of that order has to be made here too.
  const auto& given = table.upgradeEffect;
  take(given[0].base, e.playerBaseStackCapacity);
  take(given[0].extraByLevel, e.extraPlayerStackByLevel);
  take(given[1].base, e.workerBaseStackCapacity);
  take(given[1].extraByLevel, e.extraWorkerStackByLevel);
  take(given[2].base, e.baseChargeDuration);
  take(given[2].extraByLevel, e.extraChargeDurationByLevel);
  take(given[3].base, e.baseWorkerSpeed);
  take(given[3].extraByLevel, e.extraWorkerSpeedByLevel);
}

void GameplayManager::LoadUpgradeStatus() {
  auto status = PlayerPreferences::Of(GetWorld()).GetSavedUpgradeStatus();
  // The levels are held in range as they are read, so the next SaveUpgradeStatus also writes the
  // corrected numbers back.
  playerStackLevel = KnownLevel(status.playerStack);
  workerStackLevel = KnownLevel(status.workerStack);
  playerChargeSpeedLevel = KnownLevel(status.chargeSpeed);
  workerMoveSpeedLevel = KnownLevel(status.workerMoveSpeed);
}

void GameplayManager::SaveUpgradeStatus() {
  // The levels go in by position, and two swapped ints would still compile but load into each
  // other's upgrade.
  PlayerPreferences::Of(GetWorld()).SaveUpgradeStatus(
      {playerStackLevel, workerStackLevel, playerChargeSpeedLevel, workerMoveSpeedLevel});
}

}  // namespace game
