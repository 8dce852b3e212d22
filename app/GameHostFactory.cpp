#include "app/GameHostFactory.h"

#include "platform/automation/SceneHost.h"

namespace app {

std::unique_ptr<engine::GameHost> MakeGameHost(const HostContext& context) {
  return std::make_unique<engine::SceneHost>(context.seed);
}

}  // namespace app
