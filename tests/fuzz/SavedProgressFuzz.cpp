// Feeds arbitrary saves to the game's load of its progress: every key of the preferences with
// any whole number or text, then every reader and every counter the game moves. Nothing may
// crash or overflow (UndefinedBehaviorSanitizer stops at the first signed overflow), and what
// reaches the game must be in range: a balance that is never negative, a level from 1, counts
// and ids that are not negative, upgrade levels from 1, product and item kinds that exist.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "persistence/PlayerPreferences.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

using namespace game;

namespace {

// A broken promise names itself, so a finding reads at once.
void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "SavedProgressFuzz.cpp:%d: a value from the save reached the game out of range\n", line);
  std::abort();
}

void CheckStatuses(const std::vector<SaveStatus>& records) {
  for (const auto& s : records) {
    Require(s.uid >= 0 && s.curItem >= 0);
    Require(static_cast<int>(s.productType) >= 0 && static_cast<int>(s.productType) < PRODUCT_TYPE_COUNT);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  const auto& keys = PlayerPreferences::AllKeys();
  // The save as an attacker or a bad disk leaves it: any key, any kind, any value.
  const int entries = in.ConsumeIntegralInRange<int>(0, 24);
  for (int i = 0; i < entries && in.remaining_bytes() > 0; ++i) {
    const char* key = keys[in.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
    if (in.ConsumeBool()) {
      // Edge values often: the ends of int are where the faults were.
      const int value = in.ConsumeBool() ? in.PickValueInArray({INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX})
                                         : in.ConsumeIntegral<int>();
      store->SetInt(key, value);
    } else {
      store->SetString(key, in.ConsumeRandomLengthString(64));
    }
  }

  engine::World world;
  PlayerPreferences::UseStore(world, store);
  PlayerPreferences& prefs = PlayerPreferences::Of(world);
  Require(prefs.GetCoins() >= 0);
  Require(prefs.launchCount() >= 1);
  Require(prefs.GetLevel() >= 1);
  Require(prefs.GetWinCount() >= 0 && prefs.GetLoseCount() >= 0);
  Require(prefs.GetUnlockItemProgress() >= 0);
  CheckStatuses(prefs.GetSavedStorages());
  CheckStatuses(prefs.GetSavedShelves());
  Require(!prefs.GetSavedStorages().empty());
  for (const char* type : {PlayerPreferences::UNLOCKED_REGIONS, PlayerPreferences::INTERACTION_STATUS})
    for (int id : prefs.GetSavedUIDsForType(type)) Require(id >= 0);
  const SaveUpgradeStatus upgrades = prefs.GetSavedUpgradeStatus();
  Require(upgrades.playerStack >= 1 && upgrades.workerStack >= 1 && upgrades.chargeSpeed >= 1 &&
          upgrades.workerMoveSpeed >= 1);
  for (const auto& item : prefs.GetSavedItems()) Require(item.uid >= 0);
  for (const auto& item : prefs.GetSavedActiveItems()) Require(item.uid >= 0);
  prefs.GetUnlockItem();
  prefs.GetPlayerName();

  // A play on top of it: coins gained and spent, a level won and lost, the app started again.
  while (in.remaining_bytes() > 0) {
    const int amount = in.ConsumeBool() ? in.PickValueInArray({INT_MIN, -1, 1, 6, 16, INT_MAX}) : in.ConsumeIntegral<int>();
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        prefs.AddCoin(amount);
        Require(store->GetInt(PlayerPreferences::COIN) == prefs.GetCoins());
        break;
      case 1:
        prefs.ConsumeCoin(amount);
        Require(store->GetInt(PlayerPreferences::COIN) == prefs.GetCoins());
        break;
      case 2: prefs.IncreaseLevel(); break;
      case 3: prefs.IncreaseWinCount(); prefs.IncreaseLoseCount(); break;
      case 4: prefs.IncreaseLaunchCount(); break;
      case 5: PlayerPreferences::UseStore(world, store); break;
    }
    Require(prefs.GetCoins() >= 0);
    Require(prefs.GetLevel() >= 1 && prefs.launchCount() >= 1);
  }
  return 0;
}
