/*
 * Runs a shelf from purchase through stocking to handing products to customers. Each character on
 * the shelf has one entry in a map of running routines: entering adds it, leaving stops the
 * routine and removes it. On a closed shelf the routine is a timed purchase for the player; on an
 * open one it moves at most one product per interval and then starts its successor. Products
 * change hands by leaving one list and joining the other, with the owner shelf kept in step, and
 * the slots are laid out again after each change.
 */
#include "store/ShelfController.h"

#include <algorithm>
#include <string>

#include "store/CharCollector.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "core/TransformExtensions.h"
#include "persistence/PlayerPreferences.h"
#include "persistence/SaveRecords.h"
#include "store/WorldManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "store/Customer.h"
#include "store/PriceBoardFeedback.h"
#include "store/Product.h"
#include "store/StorageController.h"
#include "store/TutorialController.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr float PLACE_ZONE_ALPHA = 0.45f;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

GameObject* ParentObject(GameObject* object) {
  Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

std::string SignCount(int count) { return std::to_string(count) + "/" + std::to_string(ShelfController::maxItem); }

}  // namespace

// The world load opens and fills shelves right after the level is built, before their first
// frame: what those calls need is found at creation already.
void ShelfController::Awake() {
  LoadManagers();
  FindParts();
}

void ShelfController::Start() {
  LoadManagers();
  FindParts();
  if (productIcon && Need(gameplayManager, "gameplayManager")) {
    // Without an icon for this type, the sprite stays as it is.
    auto icon = gameplayManager->productIcons.find(ProductTypeName(shelfType));
    if (icon != gameplayManager->productIcons.end()) productIcon->SetSprite(icon->second);
  }
  if (priceText) {
    // The full price is written first; the label's own colour is kept for the return from the red
    // flush.
    priceText->SetText(std::to_string(price));
    cachedColor = priceText->color();
  }
  SetActive(signObject, false);
}

void ShelfController::FindParts() {
  topFloor = TransformExtensions::FindObjectWithName(transform(), "TopFloor");
  bottomFloor = TransformExtensions::FindObjectWithName(transform(), "BottomFloor");
  // The sign is the parent of its text, so showing or hiding it takes the text along.
  signObject = signText ? ParentObject(&signText->gameObject()) : nullptr;
  boxVolume_ = GetComponent<engine::BoxCollider>();
  capsuleVolume_ = GetComponent<engine::CapsuleCollider>();
}

GameObject* ShelfController::PriceBoard() const { return priceText ? ParentObject(&priceText->gameObject()) : nullptr; }

void ShelfController::DeactivateShelf() {
  SetActive(popDesign, false);
  // Only the capsule is switched off; the box is left alone, so the closed shelf can still notice
  // a buyer through it.
  if (capsuleVolume_) capsuleVolume_->SetEnabled(false);
}

void ShelfController::ActivateShelf(bool isComingFromSave) {
  isActivated = true;
  // The sign starts at zero; it is written again with the real count at each stocking.
  if (signText) signText->SetText(SignCount(0));
  if (GameObject* board = PriceBoard()) board->SetActive(false);
  if (!isComingFromSave) {
    if (Need(audioManager, "audioManager")) audioManager->PlaySfx("ShelfUnlock", 1.0f, false, 0.5f, 1.0f);
    if (Need(gameplayManager, "gameplayManager")) gameplayManager->SpawnVfx("AreaUnlock", transform().position() + Vector3{0, 0.85f, 0}, 1.5f);
    // The tweens are set up before the model is switched on, and a shelf opened from a save skips
    // them.
    PopModel();
  }
  SetActive(popDesign, true);
  SetActive(placeZone, true);
  SetActive(buyZone, false);
  SetVolumes(true);
}

// The model grows in axis by axis, each bouncing at its end; the place zone fades in.
void ShelfController::PopModel() {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  if (popDesign) {
    Transform& model = popDesign->transform();
    // Height starts first, width 0.1 s later and depth 0.3 s later; width ends last, at 0.1 + 0.9
    // = 1.0 s.
    tweens.ScaleY(model, 1.0f, 0.75f).From(0.0f).SetEase(engine::Ease::OutBounce);
    tweens.ScaleX(model, 1.0f, 0.9f).SetDelay(0.1f).From(0.0f).SetEase(engine::Ease::OutBounce);
    tweens.ScaleZ(model, 1.0f, 0.65f).SetDelay(0.3f).From(0.0f).SetEase(engine::Ease::OutBounce);
  }
  if (placeZone)
    if (auto* sprite = placeZone->GetComponentInChildren<engine::SpriteRenderer>(true))
      tweens.Fade(*sprite, PLACE_ZONE_ALPHA, 1.0f).From(0.0f);
}

void ShelfController::SetVolumes(bool open) {
  // An open shelf has a solid box and a live capsule; a closed one has the box as a trigger and no
  // capsule.
  if (boxVolume_) boxVolume_->SetIsTrigger(!open);
  if (capsuleVolume_) capsuleVolume_->SetEnabled(open);
}

void ShelfController::FillWith(int count) {
  // Filling may come before the managers are found, so they are looked up on demand. Without a
  // template for the type nothing is made.
  if (!gameplayManager) LoadManagers();
  TemplateRef tpl = gameplayManager ? gameplayManager->GetTemplateByType(shelfType) : nullptr;
  if (!tpl) return;
  Transform* storeRoot = gameplayManager->world ? &gameplayManager->world->transform() : nullptr;
  // The loop ends at the requested count or at a full shelf, whichever comes first: asked for 5
  // with 2 places left, it makes 2.
  for (int made = 0; made < count && Count() <= maxItem - 1; ++made) {
    GameObject* object = engine::Instantiate(GetWorld(), *tpl, Vector3::Zero(), Quaternion::Identity(), storeRoot);
    Product* product = object->GetComponent<Product>();
    if (!product) {
      // A template without a product component would fail the same way each time, so the stray
      // object is removed and filling stops.
      GetWorld().Destroy(object);
      return;
    }
    product->isOnPlatform = false;
    // The scaling is done under the store root, before the product becomes a child of the shelf.
    product->UpdateSizeBy(PRODUCT_SCALE);
    AddProduct(*product);
  }
}

std::vector<Ref<Product>> ShelfController::GetSuitableProducts() const {
  std::vector<Ref<Product>> suitable;
  for (const auto& product : products)
    if (product && !product->willBeTaken) suitable.push_back(product);
  return suitable;
}

bool ShelfController::CountsFor(const GameObject& object) {
  return object.CompareTag("Player") || object.CompareTag("Customer") || object.CompareTag("Worker");
}

void ShelfController::OnTriggerEnter(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (!CountsFor(object)) return;
  CharCollector* collector = object.GetComponent<CharCollector>();
  // A character already listed has a routine running; a second one would double its pace and lose
  // the first handle.
  if (!collector || cycleByCollector.Has(collector)) return;
  if (isActivated) {
    // The player and workers fill the shelf; the remaining accepted tag, the customer, takes from
    // it.
    const bool stocks = collector->isPlayer || object.CompareTag("Worker");
    cycleByCollector.Set(collector, StartRoutine(stocks ? TryGetProductFromActiveCollector(collector)
                                                        : TryGiveProductToActiveCustomer(collector)));
    return;
  }
  // A player short of coins sees the refusal but gets no entry, so leaving then changes nothing.
  if (object.CompareTag("Player") && BuyZoneEntered())
    cycleByCollector.Set(collector, StartRoutine(TryBuyShelfForActiveCollector(collector)));
}

void ShelfController::OnTriggerExit(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (!CountsFor(object)) return;
  CharCollector* collector = object.GetComponent<CharCollector>();
  if (!collector || !cycleByCollector.Has(collector)) return;
  // Only an unfinished purchase needs its board reset here; a completed one has already done so.
  if (!isActivated && collector->isPlayer) BuyZoneExited(collector);
  // The routine is stopped before its handle is dropped from the map, as nothing else here could
  // stop it afterwards.
  StopRoutine(cycleByCollector.Get(collector));
  cycleByCollector.Remove(collector);
}

Routine ShelfController::TryGetProductFromActiveCollector(Ref<CharCollector> activeCollector) {
  // The wait comes first, so the first product moves one interval after stepping on, not at once.
  co_await WaitSeconds{interactionDelay};
  if (!activeCollector) co_return;
  TryGetProductFromCollector(activeCollector);
  // The successor replaces the finished handle, so leaving stops the round that is really running.
  // It starts even when nothing moved, which lets stocking resume once a place frees up.
  if (cycleByCollector.Has(activeCollector.Get()))
    cycleByCollector.Set(activeCollector.Get(), StartRoutine(TryGetProductFromActiveCollector(activeCollector)));
}

void ShelfController::TryGetProductFromCollector(Ref<CharCollector> activeCollector) {
  if (!activeCollector) return;
  auto& hand = activeCollector->productsInHand;
  // The first matching product in hand order is taken; products of other types stay in the hand.
  auto it = std::find_if(hand.begin(), hand.end(),
                         [this](const Ref<Product>& p) { return p && p->productType == shelfType; });
  if (it == hand.end() || Count() >= maxItem) return;
  if (activeCollector->isPlayer && Need(audioManager, "audioManager")) audioManager->PlaySfx("Put", 1.0f, false, 0.5f, 1.0f);
  // The reference to the product is taken before the erase, which invalidates the iterator.
  Product& product = **it;
  hand.erase(it);
  AddProduct(product);
  // The hand is rearranged after the removal to close the gap.
  activeCollector->AdjustProductsInHand();
  PopSign();
  if (activeCollector->isPlayer) TutorialAfterStocking();
}

// The player has seen how stocking works once the first crate is emptied or this shelf filled.
void ShelfController::TutorialAfterStocking() {
  if (!gameplayManager || !gameplayManager->tutorialController || !Need(worldManager, "worldManager")) return;
  const auto& storages = worldManager->storages;
  auto first = std::find_if(storages.begin(), storages.end(), [](const auto& s) { return s && s->isActivated; });
  // The first activated storage in list order counts, and only when it is empty. A full shelf is
  // enough by itself.
  if ((first != storages.end() && (*first)->Count() == 0) || Count() >= maxItem)
    gameplayManager->tutorialController->TutorialStep(2);
}

// The fill sign shows the count and hides 1.5 s after the last stocking.
void ShelfController::PopSign() {
  SetActive(signObject, true);
  if (signText) signText->SetText(SignCount(Count()));
  // The count is written even without a sign object; only the pop and the delayed hiding need one.
  if (!signObject) return;
  GetWorld().GetService<engine::TweenService>()
      .Scale(signObject->transform(), 0.5f, 0.3f)
      .From(Vector3{0.425f, 0.425f, 0.425f})
      .SetEase(engine::Ease::OutBounce);
  if (!Need(animManager, "animManager")) return;
  // The callback holds its own reference and tests it, as the sign may be gone when the time is
  // up.
  Ref<GameObject> sign = signObject;
  animManager->CallAfter(
      [sign] {
        if (sign) sign->SetActive(false);
      },
      SIGN_SHOW_TIME, SignTag());
}

void ShelfController::AddProduct(Product& product) {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // A settling move or pop from the hand must not carry on in the shelf's frame.
  tweens.KillTarget(product.transform(), true);
  products.emplace_back(&product);
  // The owner must be set before AdjustProducts below, which drops entries without one.
  product.ownerShelf = this;
  product.transform().SetParent(&transform(), true);
  product.transform().SetLocalRotation(Quaternion::Identity());
  // The scale is read after the change of parent, so it is the right one in the shelf's frame. The
  // pop starts at one and a half times this value and settles back on it.
  const Vector3 scale = product.transform().localScale();
  tweens.Scale(product.transform(), scale, 0.3f).From(scale * 1.5f).SetEase(engine::Ease::OutBounce);
  AdjustProducts();
}

Vector3 ShelfController::SlotPosition(int index) const {
  // The first ROW_LENGTH indexes go to the top row and the rest to the bottom. Index ROW_LENGTH
  // has remainder 0, so it takes the first offset of the bottom row.
  const Ref<GameObject>& row = index < ROW_LENGTH ? topFloor : bottomFloor;
  // Products are children of the shelf, so the row's world position is converted to shelf
  // coordinates. A missing row counts as the shelf's origin.
  const Vector3 rowPoint = row ? transform().InverseTransformPoint(row->transform().position()) : Vector3::Zero();
  return {rowPoint.x + SLOT_OFFSETS[index % ROW_LENGTH], rowPoint.y, rowPoint.z};
}

void ShelfController::AdjustProducts() {
  // The index moves on only when an entry is kept, since an erase brings the next one to the same
  // place. If the second of three is gone, the third gets index 1 and moves up a slot.
  for (size_t i = 0; i < products.size();) {
    Product* product = products[i].Get();
    if (!product || !product->ownerShelf) {
      products.erase(products.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    product->transform().SetLocalPosition(SlotPosition(static_cast<int>(i)));
    ++i;
  }
}

Routine ShelfController::TryGiveProductToActiveCustomer(Ref<CharCollector> activeCollector) {
  co_await WaitSeconds{interactionDelay};
  if (!activeCollector) co_return;
  GiveProductToCustomer(activeCollector);
  // As with stocking, the next round starts only while the customer is still listed.
  if (cycleByCollector.Has(activeCollector.Get()))
    cycleByCollector.Set(activeCollector.Get(), StartRoutine(TryGiveProductToActiveCustomer(activeCollector)));
}

void ShelfController::GiveProductToCustomer(Ref<CharCollector> activeCollector) {
  if (!activeCollector) return;
  Customer* customer = activeCollector->gameObject().GetComponent<Customer>();
  if (!customer || customer->state != CustomerState::Shop) return;
  // A customer already holding this type gets no second one here, even if it wants more.
  for (const auto& held : activeCollector->productsInHand)
    if (held && held->productType == shelfType) return;
  const auto& wanted = customer->wantedProducts;
  // The match is on the very product the customer wants, not on its type, so other products of the
  // shelf are passed over.
  auto it = std::find_if(products.begin(), products.end(), [&wanted](const Ref<Product>& p) {
    return p && std::find(wanted.begin(), wanted.end(), p) != wanted.end();
  });
  if (it == products.end()) return;
  // A reference is kept apart from the list entry, so the product can still be found by value
  // after the hand-over.
  Ref<Product> product = *it;
  // If the hand does not accept it, the product stays on the shelf and the next round tries again.
  if (!activeCollector->CollectOnIdle(*product)) return;
  // Only now does it stop belonging to the shelf: the owner is cleared, the entry removed and the
  // gap closed.
  if (product) product->ownerShelf = nullptr;
  std::erase(products, product);
  AdjustProducts();
}

bool ShelfController::CanBeBought() const {
  return !isActivated && PlayerPreferences::Of(GetWorld()).coins() >= price;
}

bool ShelfController::BuyZoneEntered() {
  return PriceBoardFeedback::ShowEntered(GetWorld().GetService<engine::TweenService>(), PriceBoard(), priceText.Get(),
                                         cachedColor, price, buyInteractionDelay, CanBeBought());
}

Routine ShelfController::TryBuyShelfForActiveCollector(Ref<CharCollector> collector) {
  if (collector) collector->ShowProgress(buyInteractionDelay);
  co_await WaitSeconds{buyInteractionDelay};
  // Leaving during the wait removes the entry, so only a player still on the shelf buys it.
  if (cycleByCollector.Has(collector.Get())) BuyShelf(collector);
}

void ShelfController::BuyZoneExited(Ref<CharCollector> collector) {
  // Used both for leaving early and for a completed purchase, so the board and the progress
  // display end in the same state.
  PriceBoardFeedback::ShowAtRest(GetWorld().GetService<engine::TweenService>(), PriceBoard(), priceText.Get(), price);
  if (collector) collector->EndProgress();
}

void ShelfController::BuyShelf(Ref<CharCollector> collector) {
  // Coins spent elsewhere during the wait make the purchase fail without a charge.
  if (!CanBeBought()) return;
  BuyZoneExited(collector);
  ActivateShelf(false);
  // The shelf is flagged as activated before the save, and the coins are taken after it.
  if (Need(worldManager, "worldManager")) worldManager->SaveShelves();
  PlayerPreferences& prefs = PlayerPreferences::Of(GetWorld());
  prefs.ConsumeCoin(price);
  if (Need(uiManager, "uiManager")) uiManager->UpdateCoinText(prefs.coins());
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->WorldUpdated();
  // The tutorial moves on only when the player made the purchase, and after the world has been
  // updated.
  if (collector && collector->isPlayer && gameplayManager && gameplayManager->tutorialController)
    gameplayManager->tutorialController->TutorialStep(4);
}

}  // namespace game
