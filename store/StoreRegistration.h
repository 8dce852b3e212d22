#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Product, StorageController, ShelfController and CashierController, with their data fields.
void RegisterStoreComponents(engine::ComponentRegistry& registry);

}  // namespace game
