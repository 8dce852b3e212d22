/*
 * Runs one game world for a host: the constructor wires up the services and loads the main scene,
 * Frame moves the world on, and Tap, EndLevel, Teleport and Steer act on it. AddSnapshotFields
 * reports the state through the Write helpers, which turn game views into named fields. Managers
 * are looked up in the world at the time of use, because the player and the interface may not be
 * there yet. saveTroubleShown_ is carried from frame to frame, so that the save notice changes
 * when the trouble does and not otherwise.
 */
#include "app/GameSession.h"

#include "session/SessionRegistration.h"

#include <algorithm>
#include "player/PlayerSnapshot.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/LevelManager.h"
#include "persistence/PlayerPreferences.h"
#include "store/WorldManager.h"
#include "platform/automation/HostActions.h"
#include "platform/automation/SnapshotBuilder.h"
#include "platform/automation/SnapshotWriter.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextLabel.h"
#include "platform/text/TextService.h"
#include "app/SlideSteering.h"
#include "core/AudioManager.h"
#include "player/CharMovement.h"
#include "session/ParkourSnapshot.h"
#include "store/CustomerSnapshot.h"
#include "store/PurchaseSnapshot.h"
#include "store/StoreSnapshot.h"
#include "store/AutoDoor.h"
#include "store/TrashController.h"
#include "store/TutorialController.h"
#include "ui/GUIManager.h"
#include "ui/ShellSettings.h"
#include "ui/PopUpController.h"
#include "ui/SaveNotice.h"
#include "character/NameController.h"
#include "cosmetics/ShopManager.h"
#include "rewards/BestAdManager.h"
#include "ui/CosmeticsSnapshot.h"
#include "ui/LevelEndFlow.h"

namespace app {

namespace {

const std::string NO_PLAYER = "there is no player character yet (the store is built one frame after start)";

// Written as a bare list in the order x, y, z, so (1, 0, 2.5) gives 1, 0, 2.5. Readers depend on
// the order, as the numbers carry no names.
void WriteVector(engine::SnapshotWriter& out, std::string_view key, engine::Vector3 v) {
  out.List(key, [v](engine::SnapshotList& list) {
    list.Number(v.x);
    list.Number(v.y);
    list.Number(v.z);
  });
}

// No names give an empty list under the key, not a missing key.
void WriteNames(engine::SnapshotWriter& out, std::string_view key, const std::vector<std::string>& names) {
  out.List(key, [&names](engine::SnapshotList& list) {
    for (const auto& n : names) list.Text(n);
  });
}

void WriteTypes(engine::SnapshotWriter& out, std::string_view key, const std::vector<game::ProductType>& types) {
  out.List(key, [&types](engine::SnapshotList& list) {
    for (auto t : types) list.Text(game::ProductTypeName(t));
  });
}

// The first four are the levels held by the manager. The last four are asked of its methods, so
// the snapshot carries the figures in force beside the levels and a reader need not work them out.
void WriteUpgrades(engine::SnapshotWriter& out, const game::GameplayManager& g) {
  out.Int("playerStackLevel", g.playerStackLevel);
  out.Int("workerStackLevel", g.workerStackLevel);
  out.Int("playerChargeSpeedLevel", g.playerChargeSpeedLevel);
  out.Int("workerMoveSpeedLevel", g.workerMoveSpeedLevel);
  out.Int("playerStackCapacity", g.playerStackCapacity());
  out.Int("workerStackCapacity", g.workerStackCapacity());
  out.Number("chargeDuration", g.chargeDuration());
  out.Number("workerSpeed", g.workerSpeed());
}

void WriteStore(engine::SnapshotWriter& out, const game::WorldManager& worldManager) {
  out.List("storages", [&worldManager](engine::SnapshotList& list) {
    for (const auto& s : game::StorageViews(worldManager)) {
      // The callback holds the loop variable by reference, so it has to run before the loop moves
      // on. The other lists here are written in the same way and rest on the same rule.
      list.Object([&s](engine::SnapshotWriter& o) {
        o.Int("uid", s.uid);
        o.Text("storageType", game::ProductTypeName(s.storageType));
        o.Bool("isActivated", s.isActivated);
        o.Int("count", s.count);
        WriteVector(o, "pos", s.pos);
        WriteVector(o, "interactZone", s.interactZone);
      });
    }
  });
  out.List("shelves", [&worldManager](engine::SnapshotList& list) {
    for (const auto& s : game::ShelfViews(worldManager)) {
      list.Object([&s](engine::SnapshotWriter& o) {
        o.Int("uid", s.uid);
        o.Text("shelfType", game::ProductTypeName(s.shelfType));
        o.Bool("isActivated", s.isActivated);
        o.Int("count", s.count);
        o.Int("price", s.price);
        o.Bool("finishOnStart", s.finishOnStart);
        WriteVector(o, "pos", s.pos);
        WriteVector(o, "placeZone", s.placeZone);
      });
    }
  });
  out.List("coinsOnFloor", [&worldManager](engine::SnapshotList& list) {
    for (const auto& c : game::CoinsOnFloor(worldManager)) {
      list.Object([&c](engine::SnapshotWriter& o) {
        WriteVector(o, "pos", c.pos);
        o.Bool("tagged", c.tagged);
      });
    }
  });
  game::CashDeskView desk;
  // `desk` is used when the call returns true; otherwise the key is still written, as null, so a
  // reader can tell "no desk" from a field it does not know.
  if (game::GetCashDeskView(worldManager, desk)) {
    out.Object("cashDesk", [&desk](engine::SnapshotWriter& o) {
      WriteVector(o, "pos", desk.pos);
      WriteVector(o, "zone", desk.zone);
      o.Text("ledText", desk.ledText);
    });
  } else {
    out.Null("cashDesk");
  }
}

void WritePurchases(engine::SnapshotWriter& out, const game::WorldManager& worldManager) {
  out.List("regions", [&worldManager](engine::SnapshotList& list) {
    for (const auto& r : game::RegionViews(worldManager)) {
      list.Object([&r](engine::SnapshotWriter& o) {
        o.Int("uid", r.uid);
        o.Text("regionType", game::ProductTypeName(r.regionType));
        o.Bool("isActivated", r.isActivated);
        o.Int("price", r.price);
        WriteVector(o, "pos", r.pos);
        WriteVector(o, "board", r.board);
      });
    }
  });
  out.List("interactionZones", [&worldManager](engine::SnapshotList& list) {
    for (const auto& z : game::InteractionZoneViews(worldManager)) {
      list.Object([&z](engine::SnapshotWriter& o) {
        o.Int("uid", z.uid);
        o.Text("type", game::InteractionTypeName(z.type));
        o.Int("level", z.level);
        o.Int("maxUpgrade", z.maxUpgrade);
        o.Int("price", z.price);
        o.Bool("isPurchased", z.isPurchased);
        WriteVector(o, "pos", z.pos);
      });
    }
  });
  out.List("workers", [&worldManager](engine::SnapshotList& list) {
    for (const auto& w : game::WorkerViews(worldManager)) {
      list.Object([&w](engine::SnapshotWriter& o) {
        o.Text("state", game::WorkerStateName(w.state));
        WriteVector(o, "pos", w.pos);
        WriteNames(o, "hand", w.hand);
        // A negative number stands for no target and is written as null, while 0 is a target like
        // the others: -1 gives null, 0 gives 0. The shelf below follows the same rule.
        if (w.nextStorage >= 0) o.Int("nextStorage", w.nextStorage); else o.Null("nextStorage");
        if (w.nextShelf >= 0) o.Int("nextShelf", w.nextShelf); else o.Null("nextShelf");
      });
    }
  });
}

// A label that is not set gives an empty text, so the key is there either way.
void WriteLabel(engine::SnapshotWriter& out, std::string_view key, const engine::Ref<engine::TextLabel>& label) {
  out.Text(key, label ? label->text() : std::string());
}

void WritePopUp(engine::SnapshotWriter& out, const game::GUIManager* gui) {
  // The chain stops at the first thing missing: no GUI, no active pop-up, or a pop-up with no
  // controller on it or below it. Each of these ends in a null "popUp".
  const game::PopUpController* popUp =
      gui && gui->activePopUp ? gui->activePopUp->GetComponentInChildren<game::PopUpController>() : nullptr;
  if (!popUp) {
    out.Null("popUp");
    return;
  }
  out.Object("popUp", [popUp](engine::SnapshotWriter& o) {
    WriteLabel(o, "upperTitle", popUp->upperTitle);
    WriteLabel(o, "header", popUp->header);
    WriteLabel(o, "infoText", popUp->infoText);
    WriteLabel(o, "priceText", popUp->priceText);
    // Buttons are given by the name of their object, which is what Tap looks for, so a host can
    // pass this text straight back. An empty name means there is no such button.
    o.Text("positiveButton", popUp->positiveButton ? popUp->positiveButton->gameObject().name() : std::string());
    o.Text("negativeButton", popUp->negativeButton ? popUp->negativeButton->gameObject().name() : std::string());
  });
}

void WriteItem(engine::SnapshotWriter& out, std::string_view key, const std::optional<game::ShopItem>& item) {
  if (!item) return out.Null(key);
  out.Object(key, [&item](engine::SnapshotWriter& o) {
    o.Int("uid", item->uid);
    o.Text("itemType", game::ItemTypeName(item->itemType));
  });
}

void WriteShop(engine::SnapshotWriter& out, const game::ShopManager* shop) {
  // Two things end in a null "shop": no manager in the scene, or a manager with no view to give.
  // The button and the equipped items below are written in both cases, since they are not part of
  // that view.
  std::optional<game::ShopView> view = shop ? game::GetShopView(*shop) : std::nullopt;
  if (!view) {
    out.Null("shop");
  } else {
    out.Object("shop", [&view](engine::SnapshotWriter& o) {
      if (view->activeTab) o.Text("activeTab", game::ItemTypeName(*view->activeTab));
      else o.Null("activeTab");
      o.Text("coinText", view->coinText);
      WriteNames(o, "tabs", view->tabs);
      o.Text("close", view->closeTap);
      o.List("cells", [&view](engine::SnapshotList& list) {
        for (const auto& c : view->cells) {
          list.Object([&c](engine::SnapshotWriter& cell) {
            cell.Int("uid", c.uid);
            cell.Text("itemType", game::ItemTypeName(c.itemType));
            cell.Text("priceText", c.priceText);
            cell.Text("state", c.state);
            cell.Text("tap", c.tap);
          });
        }
      });
    });
  }
  out.Object("shopButton", [shop](engine::SnapshotWriter& o) {
    // The button counts as active when it and its parents in the scene are active, so one under a
    // hidden parent reports false although its name is still given.
    o.Bool("active", shop && shop->shopButton && shop->shopButton->activeInHierarchy());
    o.Text("tap", shop && shop->shopButton ? shop->shopButton->name() : std::string());
  });
  out.Object("equipped", [shop](engine::SnapshotWriter& o) {
    // The item type's name serves as the key, and a type with nothing equipped gets null. A new
    // item type has to be added to this list to show up in the snapshot.
    for (auto type : {game::ItemType::Hat, game::ItemType::Skin}) {
      auto item = shop ? game::EquippedItem(*shop, type) : std::nullopt;
      if (item) o.Int(game::ItemTypeName(type), item->uid);
      else o.Null(game::ItemTypeName(type));
    }
  });
}

void WriteUnlock(engine::SnapshotWriter& out, const game::BestAdManager* ads) {
  // Null here means there is no ad manager at all. With a manager but no current item, "unlock" is
  // an object whose "item" is null and whose progress is still written.
  if (!ads) return out.Null("unlock");
  out.Object("unlock", [ads](engine::SnapshotWriter& o) {
    WriteItem(o, "item", ads->currentUnlockItem);
    o.Int("progress", ads->currentUnlockProgress);
  });
}

void WriteEndLevel(engine::SnapshotWriter& out, const game::GUIManager* gui) {
  std::optional<game::EndLevelScreenView> view = gui ? game::GetEndLevelView(*gui) : std::nullopt;
  if (!view) return out.Null("endLevel");
  out.Object("endLevel", [&view](engine::SnapshotWriter& o) {
    o.Text("screenType", view->screenType);
    o.Text("titleText", view->titleText);
    o.Object("rewardedButton", [&view](engine::SnapshotWriter& b) {
      b.Text("text", view->rewardedText);
      b.Text("tap", view->rewardedTap);
    });
    o.Object("interstitialButton", [&view](engine::SnapshotWriter& b) {
      b.Text("text", view->interstitialText);
      b.Text("tap", view->interstitialTap);
      b.Bool("shown", view->interstitialShown);
    });
    // Null tells a hidden slider from one standing at 0. The fill amount below is treated alike,
    // while its text is written whether or not the fill is shown.
    if (view->sliderShown) o.Number("sliderValue", view->sliderValue);
    else o.Null("sliderValue");
    if (view->fillShown) o.Number("fillAmount", view->fillAmount);
    else o.Null("fillAmount");
    o.Text("fillText", view->fillText);
  });
}

void WriteCustomers(engine::SnapshotWriter& out, const game::GameplayManager& gameplay) {
  out.List("customers", [&gameplay](engine::SnapshotList& list) {
    // Customers have no identifier in the snapshot, so their place in this list is no lasting
    // handle on one of them; queueIndex gives the place in the queue.
    for (const auto& c : game::CustomerViews(gameplay)) {
      list.Object([&c](engine::SnapshotWriter& o) {
        o.Text("state", game::CustomerStateName(c.state));
        WriteVector(o, "pos", c.pos);
        o.Int("queueIndex", c.queueIndex);
        WriteTypes(o, "hand", c.hand);
        WriteTypes(o, "wantedProductTypes", c.wantedProductTypes);
      });
    }
  });
}

void WritePath(engine::SnapshotWriter& out, std::string_view key, const std::optional<game::PathView>& path) {
  if (!path) return out.Null(key);
  out.Object(key, [&path](engine::SnapshotWriter& o) {
    o.Text("name", path->name);
    WriteVector(o, "pos", path->pos);
  });
}

// Gives an optional point the same shape as WriteVector, or null, so the key is present in both
// cases.
void WritePoint(engine::SnapshotWriter& out, std::string_view key, const std::optional<engine::Vector3>& point) {
  if (point) WriteVector(out, key, *point);
  else out.Null(key);
}

void WriteParkour(engine::SnapshotWriter& out, const game::GameplayManager& gameplay) {
  out.Bool("isParkourActive", gameplay.isParkourActive);
  out.Bool("isWorldTeleported", gameplay.isWorldTeleported);
  // The world object's own position is written because other positions can be compared with it;
  // null when the manager has no world object.
  if (gameplay.world) WriteVector(out, "worldPos", gameplay.world->transform().position());
  else out.Null("worldPos");
  // The view is taken once and the whole "parkour" object is written from it, so its parts belong
  // to the same moment.
  const game::ParkourView view = game::GetParkourView(gameplay);
  out.Object("parkour", [&view](engine::SnapshotWriter& o) {
    WritePath(o, "next", view.next);
    WritePath(o, "past", view.past);
    o.Text("levelText", view.levelText);
    o.Bool("runnerInvisibleWall", view.runnerInvisibleWall);
    WritePoint(o, "startLine", view.startLine);
    WritePoint(o, "finishLine", view.finishLine);
    o.List("products", [&view](engine::SnapshotList& list) {
      for (const auto& p : view.products) {
        list.Object([&p](engine::SnapshotWriter& item) {
          item.Text("productType", game::ProductTypeName(p.productType));
          item.Int("price", p.price);
          WriteVector(item, "pos", p.pos);
        });
      }
    });
    o.Int("traps", view.traps);
    o.List("trapAreas", [&view](engine::SnapshotList& list) {
      // Each area is a rectangle on the ground given by its lowest and highest x and z: one from x
      // 1 to 3 and z 4 to 9 gives minX 1, minZ 4, maxX 3, maxZ 9. Height is not part of it.
      for (const auto& a : view.trapAreas)
        list.Object([&a](engine::SnapshotWriter& area) {
          area.Number("minX", a.minX);
          area.Number("minZ", a.minZ);
          area.Number("maxX", a.maxX);
          area.Number("maxZ", a.maxZ);
        });
    });
  });
}

void WriteTutorial(engine::SnapshotWriter& out, const game::GameplayManager& gameplay) {
  // Get() turns the reference into a plain pointer, which is null when there is no tutorial
  // controller.
  const game::TutorialController* tutorial = gameplay.tutorialController.Get();
  if (!tutorial) return out.Null("tutorial");
  out.Object("tutorial", [tutorial](engine::SnapshotWriter& o) {
    o.Int("tutorialStep", tutorial->tutorialStep);
    o.Text("text", tutorial->Text());
    WritePoint(o, "target", tutorial->Target());
  });
}

void WriteDoorsAndTrash(engine::SnapshotWriter& out, const engine::World& world) {
  out.List("doors", [&world](engine::SnapshotList& list) {
    for (const auto* door : world.FindObjectsOfType<game::AutoDoor>())
      list.Object([door](engine::SnapshotWriter& o) {
        o.Text("name", door->gameObject().name());
        o.Bool("isOpen", door->isOpen);
      });
  });
  // A single trash can is reported, the one the search returns; with none the key is null. Doors
  // are a list instead, which is empty when the world has none.
  const auto* trash = world.FindObjectOfType<game::TrashController>();
  if (!trash) return out.Null("trashCan");
  out.Object("trashCan", [trash](engine::SnapshotWriter& o) {
    WriteVector(o, "pos", trash->transform().position());
    WriteVector(o, "zone", trash->ZonePoint());
    o.Bool("isOpen", trash->IsOpen());
  });
}

void WriteBonusObstacles(engine::SnapshotWriter& out, const engine::World& world) {
  out.List("hexagonFields", [&world](engine::SnapshotList& list) {
    for (const auto& field : game::HexagonFieldViews(world)) {
      list.Object([&field](engine::SnapshotWriter& o) {
        o.Int("fieldSize", field.fieldSize);
        o.Int("touched", field.touched);
      });
    }
  });
  // The sliceables come as two totals and not as a list, so "sliceables" is written as an object
  // even where the world holds none.
  const game::SliceablesView sliceables = game::GetSliceablesView(world);
  out.Object("sliceables", [&sliceables](engine::SnapshotWriter& o) {
    o.Int("count", sliceables.count);
    o.Int("cut", sliceables.cut);
  });
}

void WriteShell(engine::SnapshotWriter& out, const game::ShellState& shell) {
  out.Bool("paused", shell.paused);
  out.Bool("quitRequested", shell.quitRequested);
  // Taken by reference from the shell state of this world, so the snapshot shows the settings in
  // force there and not those in the settings file.
  const game::ShellSettings& s = shell.settings();
  out.Object("settings", [&s](engine::SnapshotWriter& o) {
    o.Int("musicVolume", s.musicVolume);
    o.Int("effectsVolume", s.effectsVolume);
    o.Text("windowMode", game::WindowModeName(s.windowMode));
    o.Bool("vsync", s.vsync);
    o.Bool("antiAliasing", s.antiAliasing);
  });
}

}  // namespace

// The order matters. Component types must be registered, and the asset root and registry set,
// before LoadScene, since the scene names components and lies under that root. The preferences get
// their store before it too, so a component that reads them while loading finds this save. The
// seed goes to the world itself, ahead of everything that might draw on it.
GameSession::GameSession(uint64_t seed, const std::filesystem::path& assets, std::shared_ptr<engine::KeyValueStore> save)
    : world_(std::make_unique<engine::World>(seed)) {
  game::RegisterGameComponents(registry_);
  game::PlayerPreferences::UseStore(*world_, std::move(save));
  auto& resources = world_->GetService<engine::Resources>();
  resources.SetRoot(assets);
  // Resources is handed the address of registry_, not a copy, so the registry has to stay alive
  // while the world may still use it.
  resources.SetRegistry(&registry_);
  world_->GetService<engine::TextService>().SetFontDirectory(assets / "Fonts");
  resources.LoadScene(MAIN_SCENE);
}

// Resetting in the body destroys the world while the session's other members, registry_ among
// them, still exist, whatever order they are declared in.
GameSession::~GameSession() {
  // The scene goes first: its components may still write to the save behind the preferences.
  world_.reset();
}

// Searches the world on each call and gives null when there is no such manager. Callers check the
// result and do not keep it past the call.
game::GameplayManager* GameSession::Gameplay() const { return world_->FindObjectOfType<game::GameplayManager>(); }
game::GUIManager* GameSession::Gui() const { return world_->FindObjectOfType<game::GUIManager>(); }

// Null covers two cases, no gameplay manager and a manager whose player is not there yet. Teleport
// and Steer answer both with NO_PLAYER.
engine::GameObject* GameSession::Player() const {
  auto* gameplay = Gameplay();
  return gameplay ? gameplay->player.Get() : nullptr;
}

void GameSession::AddSnapshotFields(engine::SnapshotBuilder& snapshot) {
  // The callback holds `this` and does its lookups inside, so it reports the objects present when
  // it runs. The session must outlive the builder's use of it.
  snapshot.Add([this](engine::SnapshotWriter& out) {
    auto* gameplay = Gameplay();
    auto* gui = Gui();
    auto* levels = world_->FindObjectOfType<game::LevelManager>();
    auto& prefs = game::PlayerPreferences::Of(*world_);
    // Without a gameplay manager these keys are left out altogether, unlike "popText" or "player",
    // which turn null. A reader has to allow for both forms.
    if (gameplay) {
      out.Text("gameState", game::GameStateName(gameplay->gameState));
      out.Text("cameraState", game::CameraStateName(gameplay->cameraState));
    }
    if (gui) out.Text("uiState", game::UIStateName(gui->guiActiveState));
    if (levels) {
      out.Int("level", levels->currentLevel());
      out.Int("templateLevel", levels->templateLevel());
    }
    // This count comes from the preferences, while numCoins below comes from the gameplay manager.
    // They are separate figures, so both are reported and neither is worked out from the other.
    out.Int("coins", prefs.GetCoins());
    if (gameplay) {
      out.Int("numCoins", gameplay->numCoins);
      out.Number("bonusMultiplier", gameplay->bonusMultiplier);
    }
    // The text is given while the pop-up text is running; once it has ended the key is null, even
    // if the label still holds the old words.
    if (gui && gui->IsPopTextOnGoing() && gui->popupText)
      out.Text("popText", gui->popupText->text());
    else
      out.Null("popText");
    if (auto notice = gui ? game::SaveNoticeText(*gui) : std::nullopt)
      out.Text("saveNotice", *notice);
    else
      out.Null("saveNotice");
    game::PlayerView player;
    // The manager is checked first because GetPlayerView needs it, and `player` is read when that
    // call succeeds. Otherwise the whole object is null, with no half-filled fields.
    if (gameplay && game::GetPlayerView(*gameplay, player)) {
      out.Object("player", [&player, gameplay](engine::SnapshotWriter& p) {
        WriteVector(p, "pos", player.pos);
        WriteNames(p, "hand", player.hand);
        p.Text("movementType", game::MovementTypeName(player.movementType));
        // The name tag is looked for on the player object and below it. A player without one gets
        // an empty name.
        const auto* tag = gameplay->player ? gameplay->player->GetComponentInChildren<game::NameController>() : nullptr;
        p.Text("name", tag ? tag->charName : std::string());
        p.Bool("isInNextParkour", player.isInNextParkour);
        WriteNames(p, "basket", player.basket);
        WriteVector(p, "velocity", player.velocity);
        p.Object("progressRing", [&player](engine::SnapshotWriter& ring) {
          ring.Bool("visible", player.ringVisible);
          ring.Number("arc", player.ringArc);
        });
      });
    } else {
      out.Null("player");
    }
    if (gameplay) WriteUpgrades(out, *gameplay);
    // With no world manager the store and purchase keys are missing, not empty.
    if (auto* worldManager = world_->FindObjectOfType<game::WorldManager>()) {
      WriteStore(out, *worldManager);
      WritePurchases(out, *worldManager);
    }
    WritePopUp(out, gui);
    const auto* shop = world_->FindObjectOfType<game::ShopManager>();
    WriteShop(out, shop);
    WriteUnlock(out, world_->FindObjectOfType<game::BestAdManager>());
    WriteEndLevel(out, gui);
    if (gameplay) {
      WriteCustomers(out, *gameplay);
      out.Int("customersServed", gameplay->customersServed);
      out.Int("customersLost", gameplay->customersLost);
      // The reference is reduced to whether it points at a cashier.
      out.Bool("cashierHired", static_cast<bool>(gameplay->cashier));
      WriteParkour(out, *gameplay);
      WriteTutorial(out, *gameplay);
    }
    WriteDoorsAndTrash(out, *world_);
    WriteBonusObstacles(out, *world_);
    if (auto* audio = world_->FindObjectOfType<game::AudioManager>()) WriteNames(out, "music", game::PlayingMusic(*audio));
    out.Object("prefs", [&prefs](engine::SnapshotWriter& p) {
      const auto& keys = game::PlayerPreferences::AllKeys();
      // Goes through what the store holds, so a known key that has not been stored does not
      // appear, and a stored key that is not in AllKeys is skipped.
      for (const auto& entry : prefs.store().Entries()) {
        if (std::find(keys.begin(), keys.end(), entry.key) == keys.end()) continue;
        // A value is either an int or a string. A third kind in the store would make std::get
        // throw here, so it would need a branch of its own.
        if (const int* number = std::get_if<int>(&entry.value))
          p.Int(entry.key, *number);
        else
          p.Text(entry.key, std::get<std::string>(entry.value));
      }
    });
  });
  snapshot.Add([this](engine::SnapshotWriter& out) { WriteShell(out, game::ShellState::Of(*world_)); });
}

void GameSession::Frame(float deltaTime) {
  // The pause panel holds game time still; its own buttons and keys still work.
  world_->Frame(game::ShellState::Of(*world_).paused ? 0.0f : deltaTime);
  // Comes after the world's frame, so trouble with a save written during that frame is shown at
  // once. It runs while paused as well.
  ShowSaveTrouble();
}

// Compares the store's last error with the one shown last. Going from "" to "disk full" shows the
// notice, the same text in later frames returns early, and a return to "" hides it.
void GameSession::ShowSaveTrouble() {
  const std::string& trouble = game::PlayerPreferences::Of(*world_).store().lastError();
  if (trouble == saveTroubleShown_) return;
  game::GUIManager* gui = Gui();
  // Leaves before the trouble is recorded, so the notice is tried again in the next frame until
  // there is a GUI to show it on.
  if (!gui) return;
  if (trouble.empty())
    game::HideSaveNotice(*gui);
  else
    game::ShowSaveNotice(*gui, trouble);
  // Recorded once the notice has been changed, and copied, because `trouble` refers to the store's
  // own text.
  saveTroubleShown_ = trouble;
}

engine::HostAnswer GameSession::Tap(std::string_view objectName) { return engine::TapButtonNamed(*world_, objectName); }

// An answer with text is a refusal and says why; an empty one means the screen was asked for.
engine::HostAnswer GameSession::EndLevel(bool isWin, int coins, float multiplier) {
  game::GUIManager* gui = Gui();
  // During Preload the GUI object exists but is not ready, so being found is not enough.
  if (!gui || gui->guiActiveState == game::UIState::Preload) return {"the UI is not up yet"};
  // A second call while the screen is up is refused, so one end-level screen is not laid over
  // another.
  if (gui->endLevelUi) return {"the end-level screen is up already"};
  game::ShowLevelEnd(*gui, isWin, coins, multiplier);
  return {};
}

engine::HostAnswer GameSession::Teleport(engine::Vector3 position) {
  engine::GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  // Sets the position outright, height included: the caller's y is used as given, with no step in
  // between.
  player->transform().SetPosition(position);
  return {};
}

engine::SteeringStep GameSession::Steer(float x, float z) {
  engine::GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  const auto* movement = player->GetComponent<game::CharMovement>();
  // Sliding has its own steering, so the movement type decides which of the two is used. A player
  // without a CharMovement component takes the general one, and the null check has to come before
  // the type is read.
  if (movement && movement->movementType == game::MovementType::Slide)
    return SlideSteerToward(*world_, *player, *movement, x, z);
  return engine::SteerToward(*world_, *player, x, z);
}

}  // namespace app
