#include "app/GameSession.h"

#include "app/GameRegistration.h"

#include <algorithm>
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/automation/HostActions.h"
#include "platform/automation/SnapshotBuilder.h"
#include "platform/automation/SnapshotWriter.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextLabel.h"
#include "platform/text/TextService.h"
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

}  // namespace

GameSession::GameSession(uint64_t seed, const std::filesystem::path& assets, std::shared_ptr<engine::KeyValueStore> save)
    : world_(std::make_unique<engine::World>(seed)) {
  RegisterAllComponents(registry_);
  game::PlayerPreferences::UseStore(std::move(save));
  auto& resources = world_->GetService<engine::Resources>();
  resources.SetRoot(assets);
  resources.SetRegistry(&registry_);
  world_->GetService<engine::TextService>().SetFontDirectory(assets / "Fonts");
  resources.LoadScene(MAIN_SCENE);
}

GameSession::~GameSession() {
  // The scene goes first: its components may still write to the save behind the preferences.
  world_.reset();
  game::PlayerPreferences::UseStore(nullptr);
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
    auto& prefs = game::PlayerPreferences::Instance();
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
    if (engine::GameObject* player = Player())
      out.Object("player", [player](engine::SnapshotWriter& p) { WriteVector(p, "pos", player->transform().position()); });
    else
      out.Null("player");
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
