#pragma once

// The store as a player has it late in the game, in the real headless session: every storage
// and shelf of the level open and stocked from the save, a hired cashier, customers coming in
// as fast as the spawn rules let them, and the player walking about on the joystick.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "FloorPlan.h"
#include "GameBench.h"
#include "persistence/PlayerPreferences.h"
#include "persistence/SaveRecords.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "store/CashierController.h"
#include "store/Customer.h"
#include "store/InteractionZone.h"
#include "store/PurchaseSnapshot.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/StoreSnapshot.h"
#include "store/Worker.h"
#include "ui/GUIManager.h"

namespace gamebench {

// Every storage and shelf of the level, each as the record of it full; every region, bought;
// the purchase zones that hire workers.
struct LevelLayout {
  std::vector<game::SaveStatus> storages;
  std::vector<game::SaveStatus> shelves;
  std::vector<int> regions;
  std::vector<int> workerZones;
};

// Reads the level's ids and types from a store built on a fresh save.
inline LevelLayout ReadLevelLayout() {
  LevelLayout layout;
  app::GameSession session(1, AR_TEST_ASSETS, MemorySave());
  GameplayManager* gameplay = Gameplay(session);
  if (!gameplay || !FramesUntil(session, [&] { return gameplay->IsSetUp(); })) return layout;
  const WorldManager& worlds = *Worlds(session);
  for (const auto& s : game::StorageViews(worlds))
    layout.storages.emplace_back(s.uid, s.storageType, game::StorageController::MAX_CAPACITY);
  for (const auto& s : game::ShelfViews(worlds))
    layout.shelves.emplace_back(s.uid, s.shelfType, game::ShelfController::maxItem);
  for (const auto& r : game::RegionViews(worlds)) layout.regions.push_back(r.uid);
  for (const auto& z : game::InteractionZoneViews(worlds))
    if (z.type == game::InteractionType::PurchaseWorker) layout.workerZones.push_back(z.uid);
  return layout;
}

// The whole store open; with `hireWorkers`, the workers of the level's zones hired too.
inline void WriteFullStoreSave(engine::KeyValueStore& save, const LevelLayout& layout, bool hireWorkers = false) {
  save.SetString(game::PlayerPreferences::STORAGE_STATUS, game::SaveFormat::WriteStatusList(layout.storages));
  save.SetString(game::PlayerPreferences::SHELF_STATUS, game::SaveFormat::WriteStatusList(layout.shelves));
  save.SetString(game::PlayerPreferences::UNLOCKED_REGIONS, game::SaveFormat::WriteIdList(layout.regions));
  if (hireWorkers)
    save.SetString(game::PlayerPreferences::INTERACTION_STATUS, game::SaveFormat::WriteIdList(layout.workerZones));
}

// A finger on the floating joystick: it goes down once and stays down, leaning toward one
// place of the store after another, as a player running errands does: a shelf, a storage or
// the cash desk, then back to where the paid coins land to pick them up, and so on. It walks
// the level's aisles corner by corner, planned on navigation data of the level's own floor; a
// place not reached within a few seconds is given up for the next.
class JoystickWalker {
 public:
  static constexpr float ARRIVED = 0.6f;
  static constexpr float CORNER_REACHED = 0.35f;
  static constexpr float GIVE_UP_SECONDS = 8.0f;

  explicit JoystickWalker(const FloorGeometry& floor) : routes_(floor) {}

  void SetPlaces(std::vector<engine::Vector3> errands, engine::Vector3 coins) {
    errands_ = std::move(errands);
    coins_ = coins;
  }

  // Feeds this frame's pointer into the world's input; call before the frame.
  void Feed(engine::World& world, const engine::GameObject& player) {
    if (errands_.empty()) return;
    const engine::Vector3 at = player.transform().position();
    if (secondsOnTarget_ >= GIVE_UP_SECONDS || route_.empty()) NextTarget(at);
    while (next_ + 1 < route_.size() && Flat(at, route_[next_]) < CORNER_REACHED) ++next_;
    if (next_ + 1 == route_.size() && Flat(at, route_[next_]) < ARRIVED) NextTarget(at);
    const engine::Vector3 corner = route_.empty() ? at : route_[next_];
    const engine::SteeringStep step = engine::SteerToward(world, player, corner.x, corner.z);
    // The press anchors the joystick where it lands; leaning starts on the next frame.
    if (!held_) {
      world.inputQueue().PointerPress(step.press);
      held_ = true;
    } else {
      world.inputQueue().PointerMove(step.pointer);
    }
    secondsOnTarget_ += FRAME;
  }

  int turns() const { return turns_; }
  const std::string& error() const { return routes_.error(); }

 private:
  static float Flat(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.z}, {b.x, b.z});
  }

  void NextTarget(engine::Vector3 at) {
    ++turns_;
    const engine::Vector3 target =
        turns_ % 2 == 0 ? coins_ : errands_[std::uniform_int_distribution<size_t>(0, errands_.size() - 1)(random_)];
    route_ = routes_.Route(at, target);
    next_ = 0;
    secondsOnTarget_ = 0;
  }

  RawNavMesh routes_;
  std::vector<engine::Vector3> errands_;
  engine::Vector3 coins_{};
  std::mt19937 random_{7};
  std::vector<engine::Vector3> route_;
  size_t next_ = 0;
  float secondsOnTarget_ = 0;
  bool held_ = false;
  int turns_ = 0;
};

class FullStore {
 public:
  // Shelves and storages are topped up once a second of game time.
  static constexpr int TOP_UP_FRAMES = 60;

  // `spawnPasses` chains of the game's own spawn pass run side by side: one is the game as it
  // is; more bring customers in faster, up to what the store's limits allow.
  // `screen` is the size in pixels the game lays its camera and canvas out for.
  // `workers` hired hands stock the shelves: those of the level's zones, the rest from the same
  // template.
  explicit FullStore(const LevelLayout& layout, int spawnPasses = 1, engine::Vector2 screen = {1080, 2340},
                     int workers = 0)
      : save_(MemorySave()) {
    WriteFullStoreSave(*save_, layout, workers > 0);
    session = std::make_unique<app::GameSession>(1, AR_TEST_ASSETS, save_);
    session->world().inputQueue().SetScreen(screen, {0, 0, screen.x, screen.y});
    error = StartPlay(*session);
    if (!error.empty()) return;
    gameplay = Gameplay(*session);
    worlds = Worlds(*session);
    // A hired cashier takes payment as soon as a customer reaches the queue.
    gameplay->cashier = session->world().CreateObject("Cashier");
    places = Errands(*worlds);
    engine::Vector3 coins = gameplay->cashierPoint();
    if (worlds->cashierController && worlds->cashierController->dropCoinPos)
      coins = worlds->cashierController->dropCoinPos->transform().position();
    walker = std::make_unique<JoystickWalker>(CaptureFloorGeometry(*gameplay));
    walker->SetPlaces(places, coins);
    for (int i = 1; i < spawnPasses; ++i) gameplay->StartRoutine(gameplay->SpawnCustomersIfNecessary());
    for (int i = static_cast<int>(layout.workerZones.size()); i < workers; ++i) HireWorker();
    if (!walker->error().empty()) error = walker->error();
    else if (OpenShelves() != static_cast<int>(layout.shelves.size()) ||
        OpenStorages() != static_cast<int>(layout.storages.size()))
      error = "the save did not open the whole store";
  }

  bool ok() const { return error.empty(); }

  // One more worker, released as a hiring zone releases its own.
  void HireWorker() {
    engine::World& world = session->world();
    auto tpl = world.GetService<engine::Resources>().LoadTemplate("Prefabs/PeoplePrefabs/Worker");
    const engine::Vector3 at = gameplay->storagePoint() + engine::Vector3{0, 0, 1.0f * static_cast<float>(Workers())};
    engine::GameObject* person = engine::Instantiate(world, *tpl, at, engine::Quaternion::Identity(),
                                                     &gameplay->peopleWorld->transform());
    if (auto* body = person->GetComponent<engine::RigidBody>()) body->SetIsKinematic(false);
    auto* worker = person->AddComponent<game::Worker>();
    worker->state = game::WorkerState::GoStorage;
    worlds->workers.emplace_back(worker);
  }
  // One more customer from the game's template, standing at `at` as one fresh in the entrance
  // line does; the game's cap on customers does not see it coming.
  void AddCustomer(engine::Vector3 at) {
    auto tpl = gameplay->templates.find("Customer");
    if (tpl == gameplay->templates.end() || !tpl->second) return;
    engine::World& world = session->world();
    engine::GameObject* person = engine::Instantiate(world, *tpl->second, at, engine::Quaternion::Identity(),
                                                     &gameplay->peopleWorld->transform());
    if (auto* customer = person->GetComponent<game::Customer>()) gameplay->customers.emplace_back(customer);
    else world.Destroy(person);
  }
  // Customers beyond the game's own until `agents` walk the navigation data, spread over the
  // errands' places so that they do not start in one heap. The benchmark's way past the game's
  // cap on customers, which the game itself keeps.
  void FillWithCustomers(int agents) {
    for (int missing = agents - Agents(); missing > 0; --missing) {
      const engine::Vector3 place = places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(random_)];
      std::uniform_real_distribution<float> jitter(-0.75f, 0.75f);
      AddCustomer(place + engine::Vector3{jitter(random_), 0, jitter(random_)});
    }
  }
  // Navigation agents on the navigation data, as the floor copies them.
  int Agents() const {
    int n = 0;
    for (const engine::NavigationAgent* a : session->world().FindObjectsOfType<engine::NavigationAgent>())
      n += a->isOnNavMesh();
    return n;
  }
  int Workers() const {
    return static_cast<int>(std::count_if(worlds->workers.begin(), worlds->workers.end(),
                                          [](const auto& w) { return static_cast<bool>(w); }));
  }

  // The places people go: every shelf's place zone, every storage's zone, the cash desk.
  static std::vector<engine::Vector3> Errands(const WorldManager& worlds) {
    std::vector<engine::Vector3> out;
    // Where customers stand at a shelf: the walker plans its way there round the shelf.
    for (const auto& shelf : worlds.shelves)
      if (shelf && shelf->placeZone) out.push_back(shelf->placeZone->transform().position());
    for (const auto& s : game::StorageViews(worlds)) out.push_back(s.interactZone);
    game::CashDeskView desk;
    if (game::GetCashDeskView(worlds, desk)) out.push_back(desk.zone);
    return out;
  }
  int CoinsOnFloor() const {
    return worlds->cashierController ? static_cast<int>(worlds->cashierController->CoinsOnFloor().size()) : 0;
  }

  // One frame of play: the finger's input, then the game's frame (what benchmarks time).
  // Topping up is the caller's, between frames.
  // The player is not shopping: a purchase pop-up that opens on the way is answered "Later".
  void Steer() {
    if (game::GUIManager* gui = game::RootManager::Of(session->world()).uiManager.Get(); gui && gui->activePopUp)
      gui->PopUpClose();
    if (gameplay->player) walker->Feed(session->world(), *gameplay->player);
  }
  void GameFrame() {
    session->Frame(FRAME);
    ++frames_;
  }
  void Frame() {
    Steer();
    GameFrame();
  }
  bool TopUpDue() const { return frames_ % TOP_UP_FRAMES == 0; }
  // Shelves and storages full again, and the agents made up (untimed, between frames).
  void TopUp() {
    for (const auto& shelf : worlds->shelves)
      if (shelf && shelf->isActivated && shelf->Count() < game::ShelfController::maxItem)
        shelf->FillWith(game::ShelfController::maxItem - shelf->Count());
    for (const auto& storage : worlds->storages)
      if (storage && storage->isActivated && storage->Count() < game::StorageController::MAX_CAPACITY)
        storage->FillWith(game::StorageController::MAX_CAPACITY - storage->Count());
    if (wantedAgents > 0) FillWithCustomers(wantedAgents);
  }
  // Frames and top-ups together, for the stretches that are not timed.
  void Play(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) {
      Frame();
      if (TopUpDue()) TopUp();
    }
  }
  // Plays until `wanted` customers are in the store or `maxSeconds` have gone by; the spawn
  // rules (the entrance line, the queue) decide how many there can be. Returns the seconds.
  float WarmUp(int wanted, float maxSeconds) {
    float played = 0;
    while (played < maxSeconds && Customers() < wanted) {
      Play(1.0f);
      played += 1.0f;
    }
    return played;
  }

  int Customers() const {
    return static_cast<int>(std::count_if(gameplay->customers.begin(), gameplay->customers.end(),
                                          [](const auto& c) { return static_cast<bool>(c); }));
  }
  int OpenShelves() const { return worlds->ActivatedShelfCount(); }
  int OpenStorages() const { return worlds->ActivatedStorageCount(); }
  int ProductsOnShelves() const {
    int n = 0;
    for (const auto& shelf : worlds->shelves)
      if (shelf) n += shelf->Count();
    return n;
  }
  double GameSeconds() const { return session->world().time().time; }

  std::string error;
  std::unique_ptr<app::GameSession> session;
  GameplayManager* gameplay = nullptr;
  WorldManager* worlds = nullptr;
  std::unique_ptr<JoystickWalker> walker;
  std::vector<engine::Vector3> places;
  // With a number here, every top-up brings the store back to that many agents with customers.
  int wantedAgents = 0;

 private:
  std::shared_ptr<engine::KeyValueStore> save_;
  long frames_ = 0;
  std::mt19937 random_{5};
};

}  // namespace gamebench
