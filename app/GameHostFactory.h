#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "gameplay/EconomyTable.h"
#include "platform/automation/GameHost.h"

namespace engine {
class KeyValueStore;
}

namespace app {

// What the game is started with. The save is shared: the game's preferences keep it for as long
// as they live.
struct HostContext {
  uint64_t seed = 1;
  std::filesystem::path assets;
  std::shared_ptr<engine::KeyValueStore> save;
  // The economy table the game plays on; none: its built-in numbers.
  std::optional<game::EconomyTable> economy;
};

// The game the program runs, window or headless alike.
std::unique_ptr<engine::GameHost> MakeGameHost(const HostContext& context);

}  // namespace app
