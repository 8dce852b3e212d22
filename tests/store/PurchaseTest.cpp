/*
 * Drives purchases in the running game by placing the player on a zone or marker, tapping the
 * pop-up's buttons and reading back coins, levels, world objects and saved records. Most tests
 * share a fixture whose Start launches the game and waits for play to begin; calling Start again
 * stands for a new app start on the same save. Zones ask through a pop-up before they take coins,
 * while regions are bought by standing still for two seconds. A separate test uses a real database
 * file, copied while the first session is still open, to check what survives a sudden end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "store/CashierController.h"
#include "store/CharCollector.h"
#include "store/InteractionZone.h"
#include "store/RegionController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/Worker.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"
#include "ui/PopUpController.h"
#include "ui/ProgressController.h"
#include "tests/support/RealGame.h"

// Spending coins in the real store: the purchase zones with their pop-up, the regions, the
// hired workers, and all of it coming back in a second app start on the same save.
namespace game::test {
namespace {

class Purchases : public RealGame {
 protected:
  Purchases() { Start(); }

  // Has to be a void function because ASSERT_EQ returns from the function it is in. When it fails
  // in the constructor, googletest skips the test body; when it fails in a later call, only Start
  // is left. Pointers taken before a second Start must not be used after it, so tests keep plain
  // numbers and look objects up again.
  void Start() {
    Launch();
    // The HUD's intro has ended: the UI is in its play state.
    Run(1.0f);
    ASSERT_EQ(gameplay()->gameState, GameState::InGame);
    ASSERT_EQ(gui()->guiActiveState, UIState::InGame);
  }

  PlayerPreferences& prefs() { return PlayerPreferences::Of(world()); }
  int Coins() { return prefs().coins(); }
  void SetCoins(int coins) { prefs().UpdateCoins(coins); }

  // Returns the first match in the manager's list, or null if there is none. The store has two
  // zones for hiring a worker, so for that type this is just the first of them.
  InteractionZone* Zone(InteractionType type) {
    for (const auto& zone : worlds()->interactionZones)
      if (zone && zone->type == type) return zone.Get();
    return nullptr;
  }
  RegionController* Region(ProductType type) {
    for (const auto& region : worlds()->regions)
      if (region && region->regionType == type) return region.Get();
    return nullptr;
  }
  // Steps onto the zone's pad in front of the person waiting there.
  void EnterZone(InteractionZone& zone) {
    // Leaving first makes the next step a new entry even if the player already stands on this
    // zone, as when a test enters the same one several times.
    StepAway();
    Stand(zone.transform().TransformPoint({0, 0, -0.45f}));
    Run(0.1f);
  }
  // Null means that no dialog is open, and the tests use it as the sign that a pop-up has closed.
  PopUpController* PopUp() {
    GUIManager* g = gui();
    return g && g->activePopUp ? g->activePopUp->GetComponentInChildren<PopUpController>() : nullptr;
  }
  ProgressController& Ring() { return *gameplay()->player->GetComponentInChildren<ProgressController>(true); }
  std::string PopText() { return gui()->IsPopTextOnGoing() ? gui()->popupText->text() : std::string(); }
  void Press(const char* button) {
    // A failed tap leaves only Press, not the calling test, which goes on to its own checks.
    ASSERT_TRUE(session->Tap(button).ok()) << button;
    Run(0.05f);
  }
};

TEST(PurchaseTexts, FloatsReadAsPeopleWriteThem) {
  using G = GameplayManager;
  // The constants here work out as 0.6 less 0.05 per level and 1.5 plus 0.25 per level. Float
  // arithmetic can land slightly off 0.55, so the text has to be rounded, and trailing zeros are
  // dropped: 1.5 + 0.25 * 2 reads "2".
  EXPECT_EQ(InteractionZone::ShortDecimal(G::baseChargeDuration - G::extraChargeDurationByLevel * 1), "0.55");
  EXPECT_EQ(InteractionZone::ShortDecimal(G::baseChargeDuration - G::extraChargeDurationByLevel * 9), "0.15");
  EXPECT_EQ(InteractionZone::ShortDecimal(G::baseWorkerSpeed + G::extraWorkerSpeedByLevel * 1), "1.75");
  EXPECT_EQ(InteractionZone::ShortDecimal(G::baseWorkerSpeed + G::extraWorkerSpeedByLevel * 2), "2");
  EXPECT_EQ(InteractionZone::ShortDecimal(0.9f), "0.9");
}

// One expected pop-up per kind of zone; the title also labels failures in the loops that share
// this table.
struct ZoneCase {
  InteractionType type;
  const char* upperTitle;
  const char* header;
  const char* info;  // at level 1
};

// The info text shows what the purchase would give, not what the player has now. At level 1 the
// player carries 3, so the offer reads 4 items; the charge time offered is 0.6 - 0.05 = 0.55.
const ZoneCase ZONE_CASES[] = {
    {InteractionType::PurchaseCashier, "Cashier", "Hire cashier?", "Cashier <color=#2CCF8D>collects</color> money"},
    {InteractionType::PurchaseWorker, "Worker", "Hire worker?", "Workers <color=#2CCF8D>organizes</color> shelves"},
    {InteractionType::UpgradePlayerStack, "Player Capacity", "Upgrade capacity?",
     "New <color=#2CCF8D>capacity:</color> 4 items"},
    {InteractionType::UpgradeWorkerStack, "Worker Capacity", "Upgrade worker capacity?",
     "New <color=#2CCF8D>capacity:</color> 2 items"},
    {InteractionType::UpgradeChargeSpeed, "Charge Speed", "Upgrade charge speed?", "New <color=#2CCF8D>time:</color> 0.55"},
    {InteractionType::UpgradeWorkerSpeed, "Worker Speed", "Upgrade worker speed?", "New <color=#2CCF8D>speed:</color> 1.75"},
};

TEST_F(Purchases, EveryZoneWithTooFewCoinsNamesTheMissingAmountAndDoesNothingElse) {
  for (const ZoneCase& c : ZONE_CASES) {
    InteractionZone* zone = Zone(c.type);
    ASSERT_NE(zone, nullptr) << c.upperTitle;
    SCOPED_TRACE(c.upperTitle);
    // Falling short by the same 7 in each zone gives one expected message, whatever the zone's own
    // price is.
    SetCoins(zone->price() - 7);
    EnterZone(*zone);
    EXPECT_EQ(PopText(), "Need 7 more bucks!");
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(gameplay()->gameState, GameState::InGame);
    EXPECT_EQ(Coins(), zone->price() - 7);
    EXPECT_FALSE(zone->isPurchased);
    EXPECT_EQ(zone->level, 1);
  }
  EXPECT_FALSE(gameplay()->cashier);
  EXPECT_TRUE(worlds()->workers.empty());
  // The save has to stay untouched too, or a refused purchase would appear at the next start.
  EXPECT_EQ(prefs().GetSavedUIDsForType(PlayerPreferences::INTERACTION_STATUS), std::vector<int>{});
}

TEST_F(Purchases, EveryZoneWithEnoughCoinsAsksFirstAndBuysOnOk) {
  for (const ZoneCase& c : ZONE_CASES) {
    InteractionZone* zone = Zone(c.type);
    SCOPED_TRACE(c.upperTitle);
    // Read before buying, because an upgrade zone's price depends on its level and changes once
    // the purchase goes through.
    const int price = zone->price();
    // Exactly one purchase is affordable, so the balance must end at 0 and an upgrade's pop-up has
    // no reason to stay open.
    SetCoins(price);
    EnterZone(*zone);
    PopUpController* popUp = PopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->upperTitle->text(), c.upperTitle);
    EXPECT_EQ(popUp->header->text(), c.header);
    EXPECT_EQ(popUp->infoText->text(), c.info);
    EXPECT_EQ(popUp->priceText->text(), std::to_string(price));
    EXPECT_EQ(popUp->positiveButtonText->text(), "OK");
    EXPECT_EQ(popUp->negativeButtonText->text(), "Later");
    // While it asks, the game waits and the player stands still.
    EXPECT_EQ(gameplay()->gameState, GameState::LevelMenu);
    EXPECT_EQ(gui()->guiActiveState, UIState::LevelMenu);
    EXPECT_EQ(Coins(), price);

    Press("PopUpPositiveButton");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PopUp(), nullptr);  // one level was all the coins could pay
    EXPECT_EQ(gameplay()->gameState, GameState::InGame);
    // Upgrade zones stay in the store and move to level 2, while a hiring zone is used up and
    // switches itself off.
    if (zone->IsUpgradeType()) {
      EXPECT_EQ(zone->level, 2);
      EXPECT_EQ(zone->lvlText->text(), "<size=11>LV.</size>\n2");
    } else {
      EXPECT_TRUE(zone->isPurchased);
      EXPECT_FALSE(zone->gameObject().activeSelf());
    }
  }
  // The loop ran in a single session, so the four upgrades are now in force together.
  EXPECT_EQ(gameplay()->playerStackLevel, 2);
  EXPECT_EQ(gameplay()->workerStackLevel, 2);
  EXPECT_EQ(gameplay()->playerChargeSpeedLevel, 2);
  EXPECT_EQ(gameplay()->workerMoveSpeedLevel, 2);
  EXPECT_EQ(gameplay()->playerStackCapacity(), 4);
  EXPECT_FLOAT_EQ(gameplay()->chargeDuration(), 0.55f);
  auto saved = prefs().GetSavedUpgradeStatus();
  EXPECT_EQ(saved.playerStack, 2);
  EXPECT_EQ(saved.workerMoveSpeed, 2);
  // The cashier took the desk's spot; the worker leaves the zone as soon as it can walk.
  ASSERT_TRUE(gameplay()->cashier);
  EXPECT_EQ(gameplay()->cashier->transform().parent(), &gameplay()->world->transform());
  // The worker needs a short while before it is moved under peopleWorld and listed, so it is
  // checked after 0.6 s, unlike the cashier.
  Run(0.6f);
  ASSERT_EQ(worlds()->workers.size(), 1u);
  EXPECT_EQ(worlds()->workers[0]->transform().parent(), &gameplay()->peopleWorld->transform());
  // Only the two hires are stored under this key; upgrade levels are kept in the separate upgrade
  // record read above.
  EXPECT_EQ(prefs().GetSavedUIDsForType(PlayerPreferences::INTERACTION_STATUS).size(), 2u);
}

TEST_F(Purchases, OkChecksTheCoinsAgainWhenPressed) {
  InteractionZone* cashier = Zone(InteractionType::PurchaseCashier);
  SetCoins(cashier->price());
  EnterZone(*cashier);
  ASSERT_NE(PopUp(), nullptr);
  // The price was met when the pop-up opened, so only a second check at the press can refuse the
  // purchase now.
  prefs().ConsumeCoin(1);  // spent elsewhere while the dialog was open
  Press("PopUpPositiveButton");
  EXPECT_EQ(PopUp(), nullptr);
  EXPECT_FALSE(cashier->isPurchased);
  EXPECT_FALSE(gameplay()->cashier);
  EXPECT_EQ(Coins(), cashier->price() - 1);
  EXPECT_EQ(gameplay()->gameState, GameState::InGame);

  // "Later" buys nothing either, and a second "OK" after a purchase takes nothing twice.
  SetCoins(cashier->price() * 3);
  EnterZone(*cashier);
  Press("PopUpNegativeButton");
  EXPECT_FALSE(cashier->isPurchased);
  EnterZone(*cashier);
  PopUpController* popUp = PopUp();
  ASSERT_NE(popUp, nullptr);
  // Held as a Ref because the first press may close the dialog and destroy the button; the Ref
  // then tests false and the second press is skipped.
  Ref<engine::Button> ok = popUp->positiveButton;
  ok->Press();
  // There is no frame between the two presses, so the second can arrive before the dialog has been
  // cleaned up. One price is taken out of three, and two must remain.
  if (ok) ok->Press();
  Run(0.05f);
  EXPECT_TRUE(cashier->isPurchased);
  EXPECT_EQ(Coins(), cashier->price() * 2);
}

TEST_F(Purchases, AnUpgradeThatCanBeBoughtAgainStaysOpenUntilItsTopLevel) {
  InteractionZone* zone = Zone(InteractionType::UpgradeWorkerSpeed);
  // With three levels there are two purchases, so at least one of them has to refresh the pop-up
  // instead of closing it.
  ASSERT_GE(zone->maxUpgrade, 3);
  int total = 0;
  // Adds up the price of each step to the top. For a maximum of 3 this is reqBaseGold +
  // (reqBaseGold + reqExtraGoldPerLevel); the 10 coins added on top must be left at the end.
  for (int level = 1; level < zone->maxUpgrade; ++level) total += zone->reqBaseGold + zone->reqExtraGoldPerLevel * (level - 1);
  SetCoins(total + 10);
  EnterZone(*zone);
  // Here level is the level reached by the press, so the loop starts at 2 and makes maxUpgrade - 1
  // purchases.
  for (int level = 2; level <= zone->maxUpgrade; ++level) {
    PopUpController* popUp = PopUp();
    ASSERT_NE(popUp, nullptr) << level;
    Press("PopUpPositiveButton");
    EXPECT_EQ(zone->level, level);
    EXPECT_EQ(gameplay()->workerMoveSpeedLevel, level);
    if (level < zone->maxUpgrade) {
      ASSERT_EQ(PopUp(), popUp);  // refreshed in place with the next level's offer
      EXPECT_EQ(popUp->priceText->text(), std::to_string(zone->price()));
      // The offer is one step ahead of the level just reached: at level 2 it shows 1.5 + 0.25 * 2
      // = 2, the speed of level 3.
      EXPECT_EQ(popUp->infoText->text(),
                "New <color=#2CCF8D>speed:</color> " + InteractionZone::ShortDecimal(1.5f + 0.25f * level));
      EXPECT_EQ(gameplay()->gameState, GameState::LevelMenu);
    }
  }
  EXPECT_EQ(PopUp(), nullptr);
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(gameplay()->gameState, GameState::InGame);
  // At the top it only says so.
  SetCoins(100000);
  // With 100000 coins the price can't be what stops the purchase, so the message has to come from
  // the level cap.
  EnterZone(*zone);
  EXPECT_EQ(PopText(), "It is already maxed.");
  EXPECT_EQ(PopUp(), nullptr);
  EXPECT_EQ(Coins(), 100000);
}

TEST_F(Purchases, HiringTheCashierPutsThePersonOnTheDesksSpot) {
  InteractionZone* zone = Zone(InteractionType::PurchaseCashier);
  GameObject* spot = nullptr;
  for (Transform* child : worlds()->cashierController->transform().children())
    if (child->gameObject().name() == InteractionZone::DESK_SPOT_NAME) spot = &child->gameObject();
  ASSERT_NE(spot, nullptr);
  // Stored before buying because the purchase deactivates the spot. Only x and z are compared
  // afterwards, so the person may stand at another height.
  const Vector3 at = spot->transform().position();
  SetCoins(zone->price());
  EnterZone(*zone);
  Press("PopUpPositiveButton");
  ASSERT_TRUE(gameplay()->cashier);
  EXPECT_FALSE(spot->activeSelf());
  const Vector3 p = gameplay()->cashier->transform().position();
  EXPECT_NEAR(p.x, at.x, 1e-4f);
  EXPECT_NEAR(p.z, at.z, 1e-4f);
  EXPECT_TRUE(gameplay()->cashier->activeInHierarchy());
}

TEST_F(Purchases, ARegionIsBoughtAfterTwoSecondsOnItsMarkerAndOpensItsStorage) {
  RegionController* meat = Region(ProductType::Meat);
  ASSERT_NE(meat, nullptr);
  StorageController* storage = worlds()->storageByType.at(ProductType::Meat).Get();
  ASSERT_FALSE(meat->isActivated);
  ASSERT_FALSE(storage->isActivated);
  EXPECT_FALSE(meat->setActiveObject->activeSelf());
  EXPECT_TRUE(meat->closedObject->activeSelf());

  // Too few coins: nothing starts.
  SetCoins(meat->price - 1);
  Stand(meat->BuyPoint());
  // Longer than the two seconds a purchase takes, so the region staying closed is due to the
  // missing coin and not to the wait.
  Run(2.5f);
  EXPECT_FALSE(meat->isActivated);
  EXPECT_FALSE(Ring().IsShown());

  // Leaving after 1.5 s and coming back counts from the start again.
  StepAway();
  SetCoins(meat->price);
  Stand(meat->BuyPoint());
  Run(0.1f);
  EXPECT_TRUE(Ring().IsShown());
  // Together with the 0.1 s above this makes 1.5 s on the marker. If that time were kept, the
  // second visit would finish after 0.5 s instead of 2.
  Run(1.4f);
  StepAway();
  EXPECT_FALSE(meat->isActivated);
  EXPECT_EQ(meat->priceText->text(), std::to_string(meat->price));
  Stand(meat->BuyPoint());
  // Two frames let the physics notice the player before the clock starts. They may already count
  // towards the two seconds, which is why the tolerance below is three frames.
  Run(1.0f / 30);
  const double entered = Now();
  while (!meat->isActivated && Now() - entered < 3) session->Frame(kFrame);
  ASSERT_TRUE(meat->isActivated);
  EXPECT_NEAR(Now() - entered, 2.0, 3 * kFrame);

  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(storage->isActivated);
  EXPECT_TRUE(meat->setActiveObject->activeSelf());
  EXPECT_FALSE(meat->closedObject->activeSelf());  // fences and closed floor go with the marker
  EXPECT_EQ(prefs().GetSavedUIDsForType(PlayerPreferences::UNLOCKED_REGIONS), std::vector<int>{meat->uid});
  // The storage must have its own record in the save, matched by both uid and type, besides the
  // region's uid.
  bool storageSaved = false;
  for (const SaveStatus& record : prefs().GetSavedStorages())
    storageSaved |= record.uid == storage->uid && record.productType == ProductType::Meat;
  EXPECT_TRUE(storageSaved);

  // The walkable floor is rebuilt a second later, for the floor the fences gave up.
  const engine::NavMeshBuildReport before = gameplay()->navigationSurface->lastBuild();
  // At 0.8 s the rebuild must not have run yet; at 1.2 s it must have.
  Run(0.8f);
  EXPECT_EQ(gameplay()->navigationSurface->lastBuild().tilesBuilt, before.tilesBuilt);
  Run(0.4f);
  const engine::NavMeshBuildReport after = gameplay()->navigationSurface->lastBuild();
  // Either number may happen to stay the same after a rebuild, so a change in one of them is
  // enough.
  EXPECT_TRUE(after.tilesBuilt != before.tilesBuilt || after.polygons != before.polygons);
}

TEST_F(Purchases, AHiredWorkerStocksAShelfOnItsOwn) {
  InteractionZone* zone = Zone(InteractionType::PurchaseWorker);
  SetCoins(zone->price());
  EnterZone(*zone);
  Press("PopUpPositiveButton");
  // The player leaves the zone so that whatever reaches the shelf is the worker's doing; the empty
  // hand at the end confirms it.
  StepAway();
  ShelfController* shelf = nullptr;
  for (const auto& s : worlds()->shelves)
    if (s->isActivated) shelf = s.Get();
  ASSERT_NE(shelf, nullptr);
  StorageController* food = worlds()->storageByType.at(ProductType::Food).Get();
  // Both counts are taken before the worker starts: the shelf must gain and the storage must lose,
  // which shows that the goods came out of the storage.
  const int stocked = shelf->Count(), stored = food->Count();
  ASSERT_GT(stored, 0);
  const double start = Now();
  while (shelf->Count() == stocked && Now() - start < 30) session->Frame(kFrame);
  ASSERT_EQ(worlds()->workers.size(), 1u);
  EXPECT_GT(shelf->Count(), stocked);
  EXPECT_LT(food->Count(), stored);
  EXPECT_TRUE(gameplay()->collector->productsInHand.empty());  // the player did none of it
}

TEST_F(Purchases, EverythingBoughtComesBackSilentlyInTheNextAppStart) {
  SetCoins(100000);
  Stand(Region(ProductType::Fruit)->BuyPoint());
  Run(2.5f);
  ASSERT_TRUE(Region(ProductType::Fruit)->isActivated);
  for (InteractionType type : {InteractionType::PurchaseCashier, InteractionType::PurchaseWorker,
                               InteractionType::UpgradePlayerStack}) {
    EnterZone(*Zone(type));
    Press("PopUpPositiveButton");
    // With coins to spare an upgrade's pop-up stays open with the next offer, so it has to be
    // dismissed before the player can go to another zone.
    if (PopUp()) Press("PopUpNegativeButton");
  }
  Run(1.0f);
  // Plain numbers outlive the restart below, while the zone and manager objects belong to the
  // session that is about to be replaced.
  const int coins = Coins();
  const int stackLevel = Zone(InteractionType::UpgradePlayerStack)->level;
  ASSERT_GE(stackLevel, 2);

  Start();
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(Region(ProductType::Fruit)->isActivated);
  EXPECT_TRUE(worlds()->storageByType.at(ProductType::Fruit)->isActivated);
  EXPECT_FALSE(Region(ProductType::Meat)->isActivated);
  EXPECT_FALSE(Region(ProductType::Meat)->setActiveObject->activeSelf());
  EXPECT_TRUE(Zone(InteractionType::PurchaseCashier)->isPurchased);
  EXPECT_TRUE(gameplay()->cashier);
  EXPECT_EQ(Zone(InteractionType::UpgradePlayerStack)->level, stackLevel);
  EXPECT_EQ(gameplay()->playerStackLevel, stackLevel);
  EXPECT_EQ(Zone(InteractionType::UpgradePlayerStack)->lvlText->text(),
            "<size=11>LV.</size>\n" + std::to_string(stackLevel));
  // Two worker zones exist and one was used, so one must come back bought and the other still for
  // sale.
  int hired = 0, open = 0;
  for (const auto& zone : worlds()->interactionZones)
    if (zone->type == InteractionType::PurchaseWorker) (zone->isPurchased ? hired : open) += 1;
  EXPECT_EQ(hired, 1);
  EXPECT_EQ(open, 1);
  Run(1.0f);
  EXPECT_EQ(worlds()->workers.size(), 1u);
  EXPECT_EQ(PopUp(), nullptr);

  // A second load of the same save into the zones changes nothing.
  worlds()->LoadInteractionZones();
  Run(1.0f);
  // Loading has to be repeatable: a zone already marked as bought must not hire a second worker.
  EXPECT_EQ(worlds()->workers.size(), 1u);
  EXPECT_EQ(Zone(InteractionType::UpgradePlayerStack)->level, stackLevel);
}

// The game killed right after a purchase's save reached the file: the next start, on what the
// disk held at that moment, has it.
TEST(PurchasesOnDisk, APurchaseInTheFileSurvivesTheGameBeingKilled) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("aisle-purchase-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  // The test keeps its own handle to the store so that it can flush it directly later on.
  auto first = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(path));
  app::GameSession killed(7, AR_TEST_ASSETS, first);
  for (int i = 0; i < 60; ++i) killed.Frame(kFrame);
  ASSERT_TRUE(killed.Tap("StartButton").ok());
  for (int i = 0; i < 60; ++i) killed.Frame(kFrame);
  WorldManager* worlds = RootManager::Of(killed.world()).worldManager.Get();
  RegionController* dairy = nullptr;
  for (const auto& region : worlds->regions)
    if (region->regionType == ProductType::Dairy) dairy = region.Get();
  ASSERT_NE(dairy, nullptr);
  PlayerPreferences::Of(killed.world()).UpdateCoins(dairy->price + 5);
  GameplayManager* gameplay = RootManager::Of(killed.world()).gameplayManager.Get();
  gameplay->player->transform().SetPosition(dairy->BuyPoint());
  // At most 150 frames, or 2.5 s, which covers the two seconds a purchase takes.
  for (int i = 0; i < 150 && !dairy->isActivated; ++i) killed.Frame(kFrame);
  ASSERT_TRUE(dairy->isActivated);
  // Pending writes must have reached the file before it is copied, or the copy could lack the
  // purchase.
  ASSERT_TRUE(first->Flush());

  // What a killed process leaves on disk: the file and its journal, as they are now.
  const auto copy = std::filesystem::path(path.string() + ".after-kill");
  // The -wal file is SQLite's write-ahead log, and recent commits may exist only there, so the
  // database alone could miss them. The first session is still open at this point, so no orderly
  // shutdown has merged the log. The -shm file is left out because SQLite can rebuild it from the
  // log.
  for (const char* part : {"", "-wal"})
    if (std::filesystem::exists(path.string() + part))
      std::filesystem::copy_file(path.string() + part, copy.string() + part,
                                 std::filesystem::copy_options::overwrite_existing);
  auto second = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(copy));
  app::GameSession restarted(7, AR_TEST_ASSETS, second);
  for (int i = 0; i < 30; ++i) restarted.Frame(kFrame);
  WorldManager* again = RootManager::Of(restarted.world()).worldManager.Get();
  int open = 0;
  // Counting the regions shows that Dairy alone is open, not that loading opened them all.
  for (const auto& region : again->regions) open += region->isActivated;
  EXPECT_EQ(open, 1);
  EXPECT_TRUE(again->storageByType.at(ProductType::Dairy)->isActivated);
  EXPECT_EQ(PlayerPreferences::Of(restarted.world()).coins(), 5);
  for (const char* part : {"", "-wal", "-shm"}) {
    std::filesystem::remove(path.string() + part);
    std::filesystem::remove(copy.string() + part);
  }
}

TEST_F(Purchases, ADamagedSavedLevelIsHeldToWhatTheZoneSells) {
  // The first value is the player's stack level. It must be cut down to maxUpgrade when it is
  // loaded, in the zone and in the gameplay manager alike, so that the two agree.
  prefs().SaveUpgradeStatus(SaveUpgradeStatus(999, 1, 1, 1));
  Start();
  InteractionZone* zone = Zone(InteractionType::UpgradePlayerStack);
  EXPECT_EQ(zone->level, zone->maxUpgrade);
  EXPECT_EQ(gameplay()->playerStackLevel, zone->maxUpgrade);
}

}  // namespace
}  // namespace game::test
