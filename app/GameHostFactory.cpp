#include "app/GameHostFactory.h"

#include "app/GameSession.h"

namespace app {

std::unique_ptr<engine::GameHost> MakeGameHost(const HostContext& context) {
  auto host = std::make_unique<GameSession>(context.seed, context.assets, context.save);
  // Before the first frame: the store is built, priced and stocked from the second one on.
  if (context.economy) game::EconomyTable::Use(host->world(), *context.economy);
  return host;
}

}  // namespace app
