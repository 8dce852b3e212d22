/*
 * Declares the one entry point that registers the cosmetic shop's types.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterCosmeticsComponents(engine::ComponentRegistry& registry);

}  // namespace game
