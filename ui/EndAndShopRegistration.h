#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The shop screen, its cells and the end-level screen.
void RegisterEndAndShopComponents(engine::ComponentRegistry& registry);

}  // namespace game
