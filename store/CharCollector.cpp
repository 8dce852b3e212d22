/*
 * Carries products for the player, workers and customers in two separate stores. Products taken in
 * the shop go through CollectOnIdle into a single stack in the hands, limited by Capacity.
 * Products met on the run come from OnTriggerEnter and go through CollectOnPlatform into the three
 * columns of the basket, where a trap can knock some off. DropPlatformProductsToStorage empties
 * the basket into the storages, then restacks and saves them once the last jump has landed. Start
 * must run first, since it decides who the carrier is and finds the hand and basket objects.
 */
#include "store/CharCollector.h"

#include <algorithm>
#include <array>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "core/TransformExtensions.h"
#include "store/WorldManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "store/Customer.h"
#include "store/Product.h"
#include "store/StorageController.h"
#include "ui/ProgressController.h"

namespace game {

namespace {

constexpr const char* PRODUCT_TAG = "Product";
constexpr const char* TRAP_TAG = "Trap";
constexpr float PICK_UP_POP_SCALE = 1.8f;
constexpr float PICK_UP_POP_DURATION = 0.3f;
constexpr float RESTACK_DURATION = 0.2f;
constexpr int BASKET_COLUMNS = 3;
constexpr float BASKET_COLUMN_WIDTH = 0.5f;
constexpr float BASKET_FIRST_COLUMN_X = -0.3f;
constexpr float BASKET_JUMP_DURATION = 0.5f;
constexpr float BASKET_SHOW_DURATION = 0.3f;
constexpr float LOST_JUMP_DURATION = 0.4f;
constexpr float DROP_SHRINK = 0.65f;
constexpr float DROP_JUMP_HEIGHT = 2.25f;
constexpr float DROP_JUMP_DURATION = 0.6f;
constexpr float DROP_FIRST_DELAY = 0.25f;
constexpr float DROP_DELAY_STEP = 0.05f;
constexpr float DROP_STORAGE_UPDATE_DELAY = 0.8f;

float HeightOf(const Product& product) { return product.size.y; }

}  // namespace

void CharCollector::Start() {
  LoadManagers();
  isPlayer = CompareTag(PLAYER_TAG);
  if (isPlayer) {
    cartObject = TransformExtensions::FindObjectWithName(transform(), BASKET_PRODUCTS_NAME);
    // The basket's full size is noted while it is still unscaled, because UpdateMovementState
    // later shrinks the parent to zero and needs a size to grow it back to.
    if (cartObject && cartObject->transform().parent()) cartSize = cartObject->transform().parent()->localScale();
  } else {
    customer = GetComponent<Customer>();
  }
  handPoint = TransformExtensions::FindObjectWithName(transform(), HAND_POINT_NAME);
}

int CharCollector::Capacity() const {
  // Tested first, so a customer's limit is fixed and does not depend on the gameplay manager. For
  // the others a missing manager means 0, and CollectOnIdle then refuses every product.
  if (customer) return CUSTOMER_CAPACITY;
  if (!Need(gameplayManager, "gameplayManager")) return 0;
  return isPlayer ? gameplayManager->playerStackCapacity() : gameplayManager->workerStackCapacity();
}

bool CharCollector::CollectOnIdle(Product& product) {
  if (static_cast<int>(productsInHand.size()) >= Capacity()) return false;
  if (isPlayer) PlayPickUpSound();

  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Transform& t = product.transform();
  // The product may still bob and spin on its storage.
  tweens.KillTarget(t);
  // Without a hand point the product is attached to the carrier itself.
  t.SetParent(handPoint ? &handPoint->transform() : &transform(), true);
  t.SetLocalRotation(Quaternion::Identity());
  // The pop starts at 1.8 times the scale the product has after being attached and settles back to
  // exactly that scale.
  const Vector3 scale = t.localScale();
  tweens.Scale(t, scale, PICK_UP_POP_DURATION).From(scale * PICK_UP_POP_SCALE).SetEase(engine::Ease::OutBounce);

  // The product must be in the list before the stack is adjusted, as that pass is what moves it
  // from the storage to its slot. The customer is told last, when the list already holds the
  // product.
  productsInHand.emplace_back(&product);
  AdjustProductsInHand();
  if (customer) customer->ProductTaken(&product);
  return true;
}

void CharCollector::PlayPickUpSound() {
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx(PICK_UP_SOUND, playPitch, false, 0.5f, 1.0f);
  // Raised after playing, so the first pick-up of a series sounds at the base pitch and each later
  // one a step higher.
  playPitch += PITCH_STEP;
  if (!Need(animManager, "animManager")) return;
  // The tagged call replaces the pending one: each pick-up postpones the reset, so a quick
  // run of them keeps climbing.
  Ref<CharCollector> self = this;
  animManager->CallAfter(
      [self] {
        if (self) self->ResetPitch();
      },
      PITCH_RESET_DELAY, PitchResetTag());
}

// Made from the entity's index, so that a new reset call replaces this carrier's own pending one.
int CharCollector::PitchResetTag() const { return static_cast<int>(entityId().index); }

void CharCollector::ResetPitch() { playPitch = 1.0f; }

void CharCollector::AdjustProductsInHand() {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  float height = 0.0f;
  for (const Ref<Product>& entry : productsInHand) {
    Product* product = entry.Get();
    if (!product) continue;
    // Each product sits on the summed heights of those below it: three products 0.5 high go to 0,
    // 0.5 and 1. Destroyed entries add no height, so the stack closes over them.
    const Vector3 target{0.0f, height, 0.0f};
    // Products already in place get no new tween.
    if (product->transform().localPosition() != target)
      tweens.LocalMove(product->transform(), target, RESTACK_DURATION);
    height += HeightOf(*product);
  }
}

void CharCollector::UpdateMovementState(MovementType type) {
  // Start looks for the basket only on the player, so this does nothing for customers and workers.
  if (!cartObject) return;
  Transform* basket = cartObject->transform().parent();
  if (!basket) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // A quick switch back must not be undone by the end of the previous show or hide.
  tweens.KillTarget(*basket);
  if (type == MovementType::Slide) {
    // The basket may have been switched off by an earlier hide, so it has to be active again
    // before it grows.
    basket->gameObject().SetActive(true);
    tweens.Scale(*basket, cartSize, BASKET_SHOW_DURATION);
    return;
  }
  // Switched off only when the shrinking is done, otherwise the basket would vanish at once.
  Ref<GameObject> basketObject = &basket->gameObject();
  tweens.Scale(*basket, 0.0f, BASKET_SHOW_DURATION).OnComplete([basketObject] {
    if (basketObject) basketObject->SetActive(false);
  });
}

// Looked up on first use and then kept. Carriers without the player tag get null unless a ring was
// already set, and for them ShowProgress and EndProgress do nothing.
ProgressController* CharCollector::Ring() {
  if (!progressRing && CompareTag(PLAYER_TAG)) progressRing = gameObject().GetComponentInChildren<ProgressController>(true);
  return progressRing.Get();
}

void CharCollector::ShowProgress(float duration) {
  if (ProgressController* ring = Ring()) ring->StartProgress(duration, ProgressController::FULL_ARC, 0.0f, {}, {}, 0);
}

void CharCollector::EndProgress() {
  if (ProgressController* ring = Ring()) ring->EndProgress();
}

void CharCollector::CollectOnPlatform(Product& product) {
  // Heights are added up afresh from the products in the basket, so losses need no bookkeeping.
  // With columns at 1, 0.5 and 0.8 the new product goes to the middle one, at height 0.5 above the
  // cart's offset.
  std::array<float, BASKET_COLUMNS> columnHeights{};
  for (const Ref<Product>& entry : productsInCart)
    if (Product* p = entry.Get(); p && p->cartIndex >= 0 && p->cartIndex < BASKET_COLUMNS)
      columnHeights[static_cast<size_t>(p->cartIndex)] += HeightOf(*p);
  // min_element keeps the first of equal heights: ties go to the lowest column.
  const int column = static_cast<int>(std::min_element(columnHeights.begin(), columnHeights.end()) -
                                      columnHeights.begin());

  Transform& t = product.transform();
  Transform* cart = cartObject ? &cartObject->transform() : &transform();
  t.SetParent(cart, true);
  const Vector3 cartLocal = cart->localPosition();
  // The columns lie at x = -0.3, 0.2 and 0.7.
  const Vector3 target{BASKET_COLUMN_WIDTH * static_cast<float>(column) + BASKET_FIRST_COLUMN_X,
                       cartLocal.y + columnHeights[static_cast<size_t>(column)], cartLocal.z};
  GetWorld().GetService<engine::TweenService>().LocalJump(t, target, 1.0f, 1, BASKET_JUMP_DURATION);
  // The next call counts this product's height through the stored column; one left outside 0 to 2
  // would be ignored and overlapped.
  product.cartIndex = column;

  // The price tag shown on the path goes once the product is in the basket.
  if (auto* label = product.gameObject().GetComponentInChildren<TextLabel>()) {
    Transform* tag = label->transform().parent();
    // The label's parent is removed as a whole when it has one, otherwise just the label.
    GetWorld().Destroy(tag ? &tag->gameObject() : &label->gameObject());
  }
  // With this cleared, OnTriggerEnter will not collect the product a second time.
  product.isOnPlatform = false;
  productsInCart.emplace_back(&product);
}

void CharCollector::LoseSomeItems() {
  const int n = static_cast<int>(productsInCart.size());
  if (n == 0) return;
  Random& random = GetWorld().random();
  const int half = n / 2;
  // Up to half of the basket is lost, but at least one product. With 10 products the draw runs
  // from 2 to 5; with a single one it is 0 or less and is raised to 1. The result can never exceed
  // the number carried.
  const int k = std::max(1, random.Range(half - 3, half));

  // Copied out before the erase, which would otherwise drop the only references held here. The
  // losses come off the end of the list, so they are the latest products collected.
  std::vector<Ref<Product>> lost(productsInCart.end() - k, productsInCart.end());
  productsInCart.erase(productsInCart.end() - k, productsInCart.end());
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  const Vector3 at = transform().position();
  // Newest first, so the random draws follow the order the products fly off the top.
  for (auto it = lost.rbegin(); it != lost.rend(); ++it) {
    // Both draws are made before the null check, so a destroyed product uses up as many random
    // numbers as a living one.
    const float x = at.x + random.Range(-2.0f, 2.0f);
    const float z = at.z + random.Range(0.0f, 1.0f);
    Product* product = it->Get();
    if (!product) continue;
    // The product is already out of the basket list and is destroyed only when it lands.
    Ref<GameObject> object = &product->gameObject();
    tweens.Jump(product->transform(), {x, 0.0f, z}, 1.0f, 1, LOST_JUMP_DURATION).OnComplete([object] {
      if (object) object->world()->Destroy(object.Get());
    });
  }
}

void CharCollector::DropPlatformProductsToStorage() {
  std::vector<Ref<StorageController>> changed;
  const int n = static_cast<int>(productsInCart.size());
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Transform* store = Need(gameplayManager, "gameplayManager") && gameplayManager->world ? &gameplayManager->world->transform() : nullptr;
  for (int i = n - 1; i >= 0; --i) {
    Product* product = productsInCart[static_cast<size_t>(i)].Get();
    if (!product) continue;
    product->isOnPlatform = false;
    product->cartIndex = -1;
    product->UpdateSizeBy(DROP_SHRINK);
    StorageController* storage = StorageFor(product->productType);
    if (!storage) continue;
    // A storage receiving several products is listed once, so it is restacked once.
    if (std::find(changed.begin(), changed.end(), storage) == changed.end()) changed.emplace_back(storage);

    // Moved out of the basket to the store's root, so that the product no longer follows the
    // player while it flies.
    product->transform().SetParent(store, true);
    const Vector3 to = storage->transform().position();
    Ref<StorageController> storageRef = storage;
    Ref<Product> productRef = product;
    // The top of the basket leaves last.
    tweens.Jump(product->transform(), {to.x, 1.0f, to.z}, DROP_JUMP_HEIGHT, 1, DROP_JUMP_DURATION)
        .SetDelay(DROP_FIRST_DELAY + DROP_DELAY_STEP * static_cast<float>(i))
        .OnComplete([storageRef, productRef] {
          if (storageRef && productRef) storageRef->AddProduct(*productRef);
        });
  }
  // The basket counts as empty at once, although the products are still in the air; the jump
  // callbacks hold their own references.
  productsInCart.clear();

  // The wait matches the landing of the last product. With 10 products the top one leaves after
  // 0.25 + 9 × 0.05 = 0.7 s and flies for 0.6 s, landing at 1.3 s, which equals 0.8 + 10 × 0.05. A
  // change to the jump's delay or duration has to be carried over here.
  StartRoutine(RestackStoragesAfter(DROP_STORAGE_UPDATE_DELAY + DROP_DELAY_STEP * static_cast<float>(n),
                                    std::move(changed)));
}

// The list is taken by value because the routine outlives the caller whose local it was.
Routine CharCollector::RestackStoragesAfter(float delay, std::vector<Ref<StorageController>> changed) {
  co_await WaitSeconds{delay};
  // The top product's jump ends at this same moment, but jumps land after the frame's delayed
  // calls: one frame more and the restack and the save include it.
  co_await NextFrame{};
  for (const Ref<StorageController>& storage : changed)
    if (storage) storage->UpdateStackPosition();
  // Saved once for all storages, and also when none of them changed.
  if (Need(worldManager, "worldManager")) worldManager->SaveStorages();
}

// Gives null for a missing world manager as well as for a type that has no storage.
StorageController* CharCollector::StorageFor(ProductType type) const {
  if (!Need(worldManager, "worldManager")) return nullptr;
  auto it = worldManager->storageByType.find(type);
  return it == worldManager->storageByType.end() ? nullptr : it->second.Get();
}

// Names come in stacking order from the bottom up, with repeats kept and destroyed products left
// out.
std::vector<std::string> CharCollector::HandTypeNames() const {
  std::vector<std::string> names;
  for (const Ref<Product>& entry : productsInHand)
    if (const Product* product = entry.Get()) names.emplace_back(ProductTypeName(product->productType));
  return names;
}

void CharCollector::OnTriggerEnter(engine::Collider& other) {
  GameObject& object = other.gameObject();
  // The object entered last is remembered, so repeated enter events from it are ignored until it
  // is left or another object takes its place.
  if (activeTriggerObject == &object || !isPlayer) return;
  Product* product = object.CompareTag(PRODUCT_TAG) ? object.GetComponent<Product>() : nullptr;
  const bool inCart = std::find(productsInCart.begin(), productsInCart.end(), product) != productsInCart.end();
  if (product && product->isOnPlatform && !inCart) {
    if (Need(audioManager, "audioManager")) audioManager->PlaySfx(PICK_UP_SOUND, 1.0f, false, 0.5f, 1.0f);
    CollectOnPlatform(*product);
  }
  activeTriggerObject = &object;
}

void CharCollector::OnTriggerExit(engine::Collider& other) {
  // Leaving an object entered earlier must not clear the memory of a newer one.
  if (activeTriggerObject == &other.gameObject()) activeTriggerObject.Reset();
}

void CharCollector::OnCollisionEnter(const engine::Collision& collision) {
  GameObject* object = collision.gameObject;
  if (!object || activeCollisionObject == object || !isPlayer) return;
  // One contact costs items once: the trap is remembered below, and further events from it are
  // ignored until the contact ends or another object is hit.
  if (object->CompareTag(TRAP_TAG)) LoseSomeItems();
  activeCollisionObject = object;
}

void CharCollector::OnCollisionExit(const engine::Collision& collision) {
  if (collision.gameObject && activeCollisionObject == collision.gameObject) activeCollisionObject.Reset();
}

}  // namespace game
