#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"

namespace game {

// The saved state of one storage or shelf.
struct SaveStatus {
  int uid = 0;
  ProductType productType = ProductType::Meat;
  int curItem = 0;

  SaveStatus() = default;
  SaveStatus(int uid_, ProductType productType_, int curItem_) : uid(uid_), productType(productType_), curItem(curItem_) {}
  bool operator==(const SaveStatus&) const = default;
};

// The four upgrade levels.
struct SaveUpgradeStatus {
  int playerStack = 0;
  int workerStack = 0;
  int chargeSpeed = 0;
  int workerMoveSpeed = 0;

  SaveUpgradeStatus() = default;
  SaveUpgradeStatus(int playerStack_, int workerStack_, int chargeSpeed_, int workerMoveSpeed_)
      : playerStack(playerStack_), workerStack(workerStack_), chargeSpeed(chargeSpeed_), workerMoveSpeed(workerMoveSpeed_) {}
  bool operator==(const SaveUpgradeStatus&) const = default;
};

// What the preferences keep of a shop item: its id and kind.
struct SavedItem {
  int uid = 0;
  ItemType itemType = ItemType::Hat;
  bool operator==(const SavedItem&) const = default;
};

// The saved value formats. Writers produce exactly these; readers accept only these, and a
// value damaged outside the game loses the damaged record, never the rest of the list.
namespace SaveFormat {
// A plain decimal integer without sign, grouping or leading zeros beyond a single "0", in int range.
std::optional<int> ParseCount(std::string_view text);
std::vector<std::string_view> Split(std::string_view text, char separator);

std::string WriteStatusList(const std::vector<SaveStatus>& records);
std::vector<SaveStatus> ReadStatusList(std::string_view text);
std::string WriteItemList(const std::vector<SavedItem>& items);
std::vector<SavedItem> ReadItemList(std::string_view text);
std::string WriteItem(const SavedItem& item);
std::optional<SavedItem> ReadItem(std::string_view text);
std::string WriteIdList(const std::vector<int>& ids);
std::vector<int> ReadIdList(std::string_view text);
std::string WriteUpgradeStatus(const SaveUpgradeStatus& status);
SaveUpgradeStatus ReadUpgradeStatus(std::string_view text);
}  // namespace SaveFormat

}  // namespace game
