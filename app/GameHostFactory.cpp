#include "app/GameHostFactory.h"

#include "app/GameSession.h"

namespace app {

std::unique_ptr<engine::GameHost> MakeGameHost(const HostContext& context) {
  return std::make_unique<GameSession>(context.seed, context.assets, context.save);
}

}  // namespace app
