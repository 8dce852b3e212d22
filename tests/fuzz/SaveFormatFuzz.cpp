// Feeds arbitrary bytes to every reader of saved values: none may crash, hang or read out of
// bounds, and whatever a reader accepts must survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/SaveRecords.h"

using namespace game;

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  auto statuses = SaveFormat::ReadStatusList(text);
  Require(SaveFormat::ReadStatusList(SaveFormat::WriteStatusList(statuses)) == statuses);
  for (const auto& s : statuses) Require(static_cast<int>(s.productType) >= 0 && static_cast<int>(s.productType) < PRODUCT_TYPE_COUNT);

  auto items = SaveFormat::ReadItemList(text);
  Require(SaveFormat::ReadItemList(SaveFormat::WriteItemList(items)) == items);

  auto ids = SaveFormat::ReadIdList(text);
  Require(SaveFormat::ReadIdList(SaveFormat::WriteIdList(ids)) == ids);
  for (int id : ids) Require(id >= 0);

  auto upgrades = SaveFormat::ReadUpgradeStatus(text);
  Require(upgrades.playerStack >= 1 && upgrades.workerStack >= 1 && upgrades.chargeSpeed >= 1 &&
          upgrades.workerMoveSpeed >= 1);
  Require(SaveFormat::ReadUpgradeStatus(SaveFormat::WriteUpgradeStatus(upgrades)) == upgrades);

  if (auto item = SaveFormat::ReadItem(text)) Require(SaveFormat::ReadItem(SaveFormat::WriteItem(*item)) == item);
  return 0;
}
