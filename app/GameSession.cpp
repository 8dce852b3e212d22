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
#include "store/CustomerSnapshot.h"
#include "store/StoreSnapshot.h"
#include "ui/GUIManager.h"

namespace app {

namespace {

const std::string NO_PLAYER = "there is no player character yet (the store is built one frame after start)";

void WriteVector(engine::SnapshotWriter& out, std::string_view key, engine::Vector3 v) {
  out.List(key, [v](engine::SnapshotList& list) {
    list.Number(v.x);
    list.Number(v.y);
    list.Number(v.z);
  });
}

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

void WriteCustomers(engine::SnapshotWriter& out, const game::GameplayManager& gameplay) {
  out.List("customers", [&gameplay](engine::SnapshotList& list) {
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

}  // namespace

GameSession::GameSession(uint64_t seed, const std::filesystem::path& assets, std::shared_ptr<engine::KeyValueStore> save)
    : world_(std::make_unique<engine::World>(seed)) {
  game::RegisterGameComponents(registry_);
  game::PlayerPreferences::UseStore(*world_, std::move(save));
  auto& resources = world_->GetService<engine::Resources>();
  resources.SetRoot(assets);
  resources.SetRegistry(&registry_);
  world_->GetService<engine::TextService>().SetFontDirectory(assets / "Fonts");
  resources.LoadScene(MAIN_SCENE);
}

GameSession::~GameSession() {
  // The scene goes first: its components may still write to the save behind the preferences.
  world_.reset();
}

game::GameplayManager* GameSession::Gameplay() const { return world_->FindObjectOfType<game::GameplayManager>(); }
game::GUIManager* GameSession::Gui() const { return world_->FindObjectOfType<game::GUIManager>(); }

engine::GameObject* GameSession::Player() const {
  auto* gameplay = Gameplay();
  return gameplay ? gameplay->player.Get() : nullptr;
}

void GameSession::AddSnapshotFields(engine::SnapshotBuilder& snapshot) {
  snapshot.Add([this](engine::SnapshotWriter& out) {
    auto* gameplay = Gameplay();
    auto* gui = Gui();
    auto* levels = world_->FindObjectOfType<game::LevelManager>();
    auto& prefs = game::PlayerPreferences::Of(*world_);
    if (gameplay) {
      out.Text("gameState", game::GameStateName(gameplay->gameState));
      out.Text("cameraState", game::CameraStateName(gameplay->cameraState));
    }
    if (gui) out.Text("uiState", game::UIStateName(gui->guiActiveState));
    if (levels) {
      out.Int("level", levels->currentLevel());
      out.Int("templateLevel", levels->templateLevel());
    }
    out.Int("coins", prefs.GetCoins());
    if (gameplay) {
      out.Int("numCoins", gameplay->numCoins);
      out.Number("bonusMultiplier", gameplay->bonusMultiplier);
    }
    if (gui && gui->IsPopTextOnGoing() && gui->popupText)
      out.Text("popText", gui->popupText->text());
    else
      out.Null("popText");
    game::PlayerView player;
    if (gameplay && game::GetPlayerView(*gameplay, player)) {
      out.Object("player", [&player](engine::SnapshotWriter& p) {
        WriteVector(p, "pos", player.pos);
        WriteNames(p, "hand", player.hand);
        p.Text("movementType", game::MovementTypeName(player.movementType));
      });
    } else {
      out.Null("player");
    }
    if (gameplay) WriteUpgrades(out, *gameplay);
    if (auto* worldManager = world_->FindObjectOfType<game::WorldManager>()) WriteStore(out, *worldManager);
    if (gameplay) {
      WriteCustomers(out, *gameplay);
      out.Bool("cashierHired", static_cast<bool>(gameplay->cashier));
    }
    out.Object("prefs", [&prefs](engine::SnapshotWriter& p) {
      const auto& keys = game::PlayerPreferences::AllKeys();
      for (const auto& entry : prefs.store().Entries()) {
        if (std::find(keys.begin(), keys.end(), entry.key) == keys.end()) continue;
        if (const int* number = std::get_if<int>(&entry.value))
          p.Int(entry.key, *number);
        else
          p.Text(entry.key, std::get<std::string>(entry.value));
      }
    });
  });
}

engine::HostAnswer GameSession::Tap(std::string_view objectName) { return engine::TapButtonNamed(*world_, objectName); }

engine::HostAnswer GameSession::Teleport(engine::Vector3 position) {
  engine::GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  player->transform().SetPosition(position);
  return {};
}

engine::SteeringStep GameSession::Steer(float x, float z) {
  engine::GameObject* player = Player();
  if (!player) return {NO_PLAYER};
  return engine::SteerToward(*world_, *player, x, z);
}

}  // namespace app
