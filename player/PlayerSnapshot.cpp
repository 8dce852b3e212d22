/*
 * Reads the player's components into a PlayerView without changing them. A missing collector or
 * movement component gives empty lists or default values instead of a failure.
 */
#include "player/PlayerSnapshot.h"

#include "store/CharCollector.h"
#include "store/Product.h"
#include "player/CharInteractor.h"
#include "player/CharMovement.h"
#include "ui/ProgressController.h"
#include "gameplay/GameplayManager.h"

namespace game {

bool GetPlayerView(const GameplayManager& gameplayManager, PlayerView& out) {
  GameObject* player = gameplayManager.player.Get();
  // Without a player, out is left as it was, so check the result before reading it.
  if (!player) return false;
  out.pos = player->transform().position();
  const auto* collector = player->GetComponent<CharCollector>();
  out.hand = collector ? collector->HandTypeNames() : std::vector<std::string>{};
  const auto* movement = player->GetComponent<CharMovement>();
  out.movementType = movement ? movement->movementType : MovementType::Drag;
  out.isInNextParkour = movement && movement->isInNextParkour;
  out.velocity = movement ? movement->velocity : Vector3{};
  out.basket.clear();
  // Empty references are skipped, so the basket can be shorter than productsInCart.
  if (collector)
    for (const Ref<Product>& entry : collector->productsInCart)
      if (const Product* product = entry.Get()) out.basket.emplace_back(ProductTypeName(product->productType));
  // Without a ring these two fields are not written and keep the caller's values; a new PlayerView
  // supplies the defaults.
  if (const auto* interactor = player->GetComponent<CharInteractor>(); interactor && interactor->progressCircle) {
    out.ringVisible = interactor->progressCircle->IsShown();
    out.ringArc = interactor->progressCircle->Arc();
  }
  return true;
}

}  // namespace game
