#include "cosmetics/CosmeticsRegistration.h"

#include "cosmetics/ShopManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterCosmeticsComponents(engine::ComponentRegistry& registry) {
  registry.Register<ShopManager>("ShopManager").Field("shopActive", &ShopManager::shopActive);
}

}  // namespace game
