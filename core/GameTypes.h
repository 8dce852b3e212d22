#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/World.h"

// The game speaks the engine's vocabulary (objects, transforms, vectors) without prefixes.
namespace game {
using namespace engine;

enum class ProductType { Meat = 0, Fruit = 1, Dairy = 2, Snack = 3, Drink = 4, Food = 5 };
inline constexpr int PRODUCT_TYPE_COUNT = 6;

enum class GameState { MainMenu = 0, InGame = 1, DeadStage = 2, WinStage = 3, LevelMenu = 4 };
enum class CameraState { Default = 0, Win = 1, Lose = 2, Arcade = 3 };
enum class UIState { Preload = 0, MainMenu = 1, InGame = 2, FailLevel = 3, SuccessLevel = 4, LevelMenu = 5 };
enum class CustomerState { Queue = 0, Shop = 1, GoBuyZone = 2, WaitAtBuyZone = 3, Exit = 4 };
enum class WorkerState { Idle = 0, GoStorage = 1, GoShelf = 2, PatrolInStorage = 3 };
enum class CustomerSex { Male = 0, Female = 1 };
enum class InteractionType {
  PurchaseCashier = 0,
  PurchaseWorker = 1,
  UpgradePlayerStack = 2,
  UpgradeWorkerStack = 3,
  UpgradeChargeSpeed = 4,
  UpgradeWorkerSpeed = 5
};
enum class MovementType { Slide = 0, Drag = 1 };
enum class ItemType { Hat = 0, Skin = 1 };
enum class ItemQuality { Legendary = 0, Epic = 1, Rare = 2, Common = 3 };
enum class ItemSource { Shop = 0, Rewarded = 1, External = 2 };
enum class RewardedContext { None = 0, ShopUnlock = 1, ClaimItem = 2, MultiplyCoin = 3, LoseBenefit = 4 };
enum class GameType { Normal = 0, Race = 1, None = 2 };
enum class ControllerType { DragSideWays = 0, DragFourWays = 1, TapToStart = 2, HoldToPlay = 3 };
enum class EndScreen { Success = 0, Fail = 1 };

// The names of the product types are also the keys of their templates and icons.
const char* ProductTypeName(ProductType type);
const char* GameStateName(GameState state);
const char* CameraStateName(CameraState state);
const char* UIStateName(UIState state);
const char* CustomerStateName(CustomerState state);
const char* MovementTypeName(MovementType type);

// An enumeration value outside its known cases is a programming error, reported like the
// standard library does for an argument out of range.
class ArgumentOutOfRange : public std::out_of_range {
 public:
  explicit ArgumentOutOfRange(const std::string& parameter)
      : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" +
                          parameter + "')"),
        parameter_(parameter) {}
  const std::string& parameter() const { return parameter_; }

 private:
  std::string parameter_;
};

}  // namespace game
