// The bonus run of the session: building the paths, starting and ending a run, the products
// laid on the path, the store's jump to the far end of the path and back, and fall recovery.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/MathUtil.h"
#include "core/TransformExtensions.h"
#include "gameplay/LevelManager.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "player/CharInteractor.h"
#include "player/CharMovement.h"
#include "session/PlaySession.h"
#include "store/CharCollector.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/TutorialController.h"
#include "store/WorldManager.h"

namespace game {

namespace {

constexpr int PATH_TEMPLATE_COUNT = 5;
constexpr const char* PATH_KEY = "Parkour";
constexpr const char* PLATFORM_TAG = "Platform";
constexpr const char* TRAP_TAG = "Trap";
constexpr const char* PRICE_TAG_KEY = "PriceTag";
constexpr const char* PRICE_POINT_NAME = "PricePoint";
constexpr const char* LEVEL_LABEL = "RUN: ";
constexpr const char* LEVEL_TEXT_NAME = "LevelText";
constexpr const char* INVISIBLE_WALL_NAME = "RunnerInvisibleWall";
constexpr float TELEPORT_Z = 135.0f;
constexpr float PRODUCT_Y = -0.2f;
constexpr float PRODUCT_END_MARGIN = 2.0f;
constexpr float PRODUCT_SIDE_MARGIN = 0.7f;
constexpr float RECOVERY_DURATION = 0.3f;
// A platform narrower or shorter than this (a tile sinking away) is no place to land on.
constexpr float LANDING_MIN_SIZE = 0.5f;
// Where a fall over a gap lands on the platform ahead: a step in from its near end.
constexpr float LANDING_INSET = 1.0f;
// Objects a frame may destroy of a path on its way out: each takes its colliders out of the
// physics, which costs more the busier the scene, so a whole path at once would cost the frame
// of the store's jump about a millisecond.
constexpr int PIECE_OBJECTS_PER_FRAME = 90;

// Music while the run lasts, and the store's own tracks it silences until the run ends.
constexpr const char* RUN_MUSIC = "RunnerMusic";
constexpr const char* STORE_MUSIC = "MainGame";
constexpr const char* MARKET_AMBIENT = "MainMarketAmbient";
constexpr float MUSIC_FADE = 0.65f;

struct Extent {
  Vector3 min, max;
};

Extent WorldExtent(const GameObject& platform) {
  const auto* renderer = platform.GetComponent<engine::Renderer>();
  if (!renderer) return {platform.transform().position(), platform.transform().position()};
  const engine::Bounds b = renderer->bounds();
  return {b.min(), b.max()};
}

bool CanLandOn(const Extent& e) {
  return e.max.x - e.min.x >= LANDING_MIN_SIZE && e.max.z - e.min.z >= LANDING_MIN_SIZE;
}

int ObjectCount(Transform& t) {
  int n = 1;
  for (int i = 0; i < t.childCount(); ++i) n += ObjectCount(*t.GetChild(i));
  return n;
}

// `t`'s tree cut into pieces of at most `most` objects, children before their parents, so that
// destroying them in order never destroys a piece twice.
void SplitIntoPieces(Transform& t, int most, std::vector<Ref<GameObject>>& pieces) {
  if (ObjectCount(t) > most)
    for (int i = 0; i < t.childCount(); ++i) SplitIntoPieces(*t.GetChild(i), most, pieces);
  pieces.emplace_back(&t.gameObject());
}

// The template number a path carries as its name; 0 for a name that is not one.
int PathNumber(const GameObject& path) {
  const std::string& name = path.name();
  int number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  return error == std::errc{} && end == name.data() + name.size() ? number : 0;
}

}  // namespace

void PlaySession::TakeRunnerPieces(GameObject& level) {
  if (!levelText)
    if (GameObject* label = TransformExtensions::FindObjectWithName(level.transform(), LEVEL_TEXT_NAME))
      levelText = label->GetComponent<TextLabel>();
  if (!runnerInvisibleWall)
    runnerInvisibleWall = TransformExtensions::FindObjectWithName(level.transform(), INVISIBLE_WALL_NAME);
}

GameObject* PlaySession::MakeParkour(int number, Vector3 at) {
  const Template& path = *templates.at(PATH_KEY + std::to_string(number));
  GameObject* made = engine::Instantiate(GetWorld(), path, at, path.root().rotation);
  made->SetName(std::to_string(number));
  return made;
}

void PlaySession::CreateParkour(bool onlyNext) {
  std::vector<int> numbers;
  for (int i = 1; i <= PATH_TEMPLATE_COUNT; ++i) numbers.push_back(i);
  MathUtil::Shuffle(numbers, GetWorld().random());

  if (nextParkourObject) GetWorld().Destroy(nextParkourObject.Get());
  nextParkourObject.Reset();
  if (!onlyNext && pastParkourObject) {
    std::erase(numbers, PathNumber(*pastParkourObject));
    GetWorld().Destroy(pastParkourObject.Get());
    pastParkourObject.Reset();
  }
  nextParkourObject = MakeParkour(numbers.front(), nextParkourPoint);
  if (!onlyNext) {
    numbers.erase(numbers.begin());
    pastParkourObject = MakeParkour(numbers.front(), pastParkourPoint);
  }
  ShowLevel();
}

void PlaySession::ShowLevel() {
  if (levelText && Need(levelManager, "levelManager"))
    levelText->SetText(LEVEL_LABEL + std::to_string(levelManager->currentLevel()));
}

void PlaySession::StartParkour() {
  if (gameState != GameState::InGame || isParkourActive) return;
  if (Need(audioManager, "audioManager")) {
    audioManager->PlayMusic(RUN_MUSIC, MUSIC_FADE);
    audioManager->StopMusic(STORE_MUSIC, MUSIC_FADE);
    audioManager->StopMusic(MARKET_AMBIENT, MUSIC_FADE);
  }
  if (movement) movement->movementType = MovementType::Slide;
  if (collector) collector->UpdateMovementState(MovementType::Slide);
  SwitchCameraTo(CameraState::Default);
  if (movement) movement->isInNextParkour = true;
  isParkourActive = true;
  if (runnerInvisibleWall) runnerInvisibleWall->SetActive(false);
  // A run that starts within the frames the last finish takes to build the next path.
  if (!nextParkourObject) CreateParkour(true);
  if (nextParkourObject) CreateProductsOn(*nextParkourObject);
  if (tutorialController && tutorialController->tutorialStep > 3) {
    GetWorld().Destroy(&tutorialController->gameObject());
    tutorialController.Reset();
  }
}

std::vector<ProductType> PlaySession::RunProductTypes() const {
  std::vector<ProductType> types;
  const WorldManager* wm = worldManager.Get();
  if (!wm) return types;
  auto shelved = [wm](ProductType type) {
    return std::any_of(wm->shelves.begin(), wm->shelves.end(),
                       [type](const auto& shelf) { return shelf && shelf->isActivated && shelf->shelfType == type; });
  };
  for (const auto& storage : wm->storages)
    if (storage && storage->isActivated && storage->Count() < StorageController::MAX_CAPACITY &&
        shelved(storage->storageType))
      types.push_back(storage->storageType);
  return types;
}

void PlaySession::CreateProductsOn(GameObject& parkour) {
  std::vector<GameObject*> platforms = TransformExtensions::FindObjectsWithTag(parkour.transform(), PLATFORM_TAG);
  std::stable_sort(platforms.begin(), platforms.end(), [](GameObject* a, GameObject* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  const std::vector<ProductType> types = RunProductTypes();
  if (types.empty()) return;

  Random& random = GetWorld().random();
  const int typeCount = static_cast<int>(types.size());
  for (size_t i = 0; i < platforms.size(); ++i) {
    const Extent e = WorldExtent(*platforms[i]);
    const float usable = (e.max.z - e.min.z) - 2.0f * PRODUCT_END_MARGIN;
    // Tiles and stubs shorter than the two end margins have no room for a product.
    if (usable <= 0.0f) continue;
    const int count = random.Range(0, 2) + random.Range(1, typeCount + 1);
    const float step = usable / static_cast<float>(count);
    const float zStart = e.min.z + PRODUCT_END_MARGIN;
    const float midZ = e.min.z + usable * 0.5f;
    const float xBase = e.min.x + PRODUCT_SIDE_MARGIN;
    const float width = (e.max.x - e.min.x) - 2.0f * PRODUCT_SIDE_MARGIN;
    for (int j = 1; j <= count; ++j) {
      const ProductType type = types[static_cast<size_t>(random.Range(0, typeCount))];
      const float rx = random.Range(0.0f, width);
      const float z = zStart + step * static_cast<float>(j);
      // The front half of the first platform stays clear.
      if (i == 0 && z < midZ) continue;
      PlaceProduct(type, {xBase + rx, PRODUCT_Y, z}, *platforms[i]);
    }
  }
}

void PlaySession::PlaceProduct(ProductType type, Vector3 at, GameObject& platform) {
  TemplateRef productTemplate = GetTemplateByType(type);
  if (!productTemplate) return;
  engine::World& w = GetWorld();
  GameObject* made = engine::Instantiate(w, *productTemplate, at, productTemplate->root().rotation,
                                         world ? &world->transform() : nullptr);
  made->transform().SetParent(&platform.transform(), true);
  Product* product = made->GetComponent<Product>();
  if (product) product->isOnPlatform = true;

  auto priceTag = templates.find(PRICE_TAG_KEY);
  GameObject* point = TransformExtensions::FindObjectWithName(made->transform(), PRICE_POINT_NAME);
  if (!point || priceTag == templates.end() || !priceTag->second) return;
  GameObject* tag = engine::Instantiate(w, *priceTag->second, &point->transform());
  if (auto* label = tag->GetComponentInChildren<TextLabel>())
    label->SetText(std::to_string(product ? product->price : 0));
}

void PlaySession::FixedUpdate() {
  if (gameState != GameState::InGame || !movement || !isParkourActive || isWorldTeleported) return;
  if (movement->transform().position().z >= TELEPORT_Z) TeleportIdleWorld();
}

void PlaySession::TeleportIdleWorld() {
  isWorldTeleported = true;
  // Gone from the game at once; its objects go over the next frames, far behind the runner.
  if (pastParkourObject) StartRoutine(DestroyInPieces(pastParkourObject));
  pastParkourObject.Reset();
  UpdatePeopleActivity(false);
  if (world) world->transform().SetPosition(teleportedIdleWorldPoint);
  MovePeopleBy(worldDiff());
}

void PlaySession::EndParkour() {
  if (gameState != GameState::InGame || !isParkourActive) return;
  // A recovery still carrying the runner ends where it was going, before the store and the
  // runner are taken home together; left running it would pull the runner back onto the path.
  if (recovery_.IsValid()) recovery_.Kill(true);
  if (Need(audioManager, "audioManager")) {
    audioManager->PlayMusic(MARKET_AMBIENT, MUSIC_FADE);
    audioManager->PlayMusic(STORE_MUSIC, MUSIC_FADE);
    audioManager->StopMusic(RUN_MUSIC, MUSIC_FADE);
  }
  if (movement) movement->movementType = MovementType::Drag;
  if (collector) collector->UpdateMovementState(MovementType::Drag);
  SwitchCameraTo(CameraState::Arcade);
  if (Need(levelManager, "levelManager")) levelManager->OnLevelSuccess(true);
  isParkourActive = false;
  if (runnerInvisibleWall) runnerInvisibleWall->SetActive(true);
  if (isWorldTeleported) ResetWorldToDefault();
  if (collector) collector->DropPlatformProductsToStorage();
}

void PlaySession::ResetWorldToDefault() {
  const Vector3 back = -worldDiff();
  isWorldTeleported = false;
  UpdatePeopleActivity(true);
  if (world) world->transform().SetPosition(idleWorldPoint);
  MovePeopleBy(back);
  if (player) player->transform().Translate(back);
  if (pastParkourObject || !nextParkourObject) return;

  // The path just run becomes the one behind the store; its traps go and the next path is
  // built on the frames after this one, which already carries the store's move.
  pastParkourObject = nextParkourObject;
  nextParkourObject.Reset();
  ShowLevel();
  StartRoutine(SettleAfterRun(pastParkourObject, back));
}

Routine PlaySession::SettleAfterRun(Ref<GameObject> pastPath, Vector3 back) {
  // The physics takes in the store's move on its next step, which may fall a frame later still.
  co_await NextFrame{};
  co_await NextFrame{};
  if (pastPath) {
    for (GameObject* trap : TransformExtensions::FindObjectsWithTag(pastPath->transform(), TRAP_TAG))
      GetWorld().Destroy(trap);
    pastPath->transform().Translate(back);
  }
  co_await NextFrame{};
  co_await NextFrame{};
  // A run started meanwhile has built it already; a store torn down needs none. The new path's
  // own first frame, the next one, starts its blades and lays its hexagon tiles.
  if (!nextParkourObject && world) CreateParkour(true);
}

Routine PlaySession::DestroyInPieces(Ref<GameObject> root) {
  co_await NextFrame{};
  if (!root) co_return;
  std::vector<Ref<GameObject>> pieces;
  SplitIntoPieces(root->transform(), PIECE_OBJECTS_PER_FRAME, pieces);
  size_t next = 0;
  while (true) {
    for (int budget = PIECE_OBJECTS_PER_FRAME; next < pieces.size() && budget > 0; ++next) {
      GameObject* piece = pieces[next].Get();
      if (!piece) continue;
      budget -= ObjectCount(piece->transform());
      GetWorld().Destroy(piece);
    }
    if (next == pieces.size()) co_return;
    co_await NextFrame{};
  }
}

void PlaySession::Die() {
  if (gameState != GameState::InGame || !player) return;
  // Called every physics step while the player is below the line: one recovery at a time.
  if (recovery_.IsValid()) return;
  // A fall outside a run (off the floor's edge by the way out to the path) goes back into the
  // store: set down on the path with the way onto it shut, the player could never leave it.
  if (!isParkourActive) {
    Recover(playerSpawnPoint());
    return;
  }
  if (!nextParkourObject) return;
  const float z = player->transform().position().z;
  const std::vector<GameObject*> platforms =
      TransformExtensions::FindObjectsWithTag(nextParkourObject->transform(), PLATFORM_TAG);

  const Extent* landing = nullptr;
  float landingZ = 0.0f;
  std::vector<Extent> extents;
  extents.reserve(platforms.size());
  for (GameObject* p : platforms) extents.push_back(WorldExtent(*p));
  for (const Extent& e : extents) {
    if (CanLandOn(e) && e.min.z < z && z < e.max.z) {
      landing = &e;
      landingZ = e.max.z;
      break;
    }
  }
  // Over a gap: a step into the nearest platform ahead, else back onto the nearest behind.
  if (!landing) {
    const Extent* ahead = nullptr;
    const Extent* behind = nullptr;
    for (const Extent& e : extents) {
      if (!CanLandOn(e)) continue;
      if (e.min.z >= z && (!ahead || e.min.z < ahead->min.z)) ahead = &e;
      if (e.max.z <= z && (!behind || e.max.z > behind->max.z)) behind = &e;
    }
    landing = ahead ? ahead : behind;
    if (!landing) return;
    landingZ = ahead ? std::min(ahead->min.z + LANDING_INSET, ahead->max.z)
                     : std::max(behind->max.z - LANDING_INSET, behind->min.z);
  }
  // Never past the finish line: a runner set down beyond it without crossing it would be left
  // on the path with no way to end the run.
  for (GameObject* line : TransformExtensions::FindObjectsWithTag(nextParkourObject->transform(), CharInteractor::FINISH_LINE_TAG)) {
    const float before = line->transform().position().z - LANDING_INSET;
    if (landingZ > before && landing->min.z < before) landingZ = before;
  }
  // On top of the platform even when the store's spawn height lies below it (the moved store
  // sits lower than the path).
  const float y = std::max(playerSpawnPoint().y, landing->max.y);
  Recover({landing->min.x + (landing->max.x - landing->min.x) * 0.5f, y, landingZ});
}

void PlaySession::Recover(Vector3 to) {
  Ref<CharMovement> mover = movement;
  recovery_ = GetWorld().GetService<engine::TweenService>().Move(player->transform(), to, RECOVERY_DURATION).OnComplete([mover] {
    // The fall's speed stays behind with the fall.
    if (mover) mover->velocity.y = 0.0f;
  });
}

}  // namespace game
