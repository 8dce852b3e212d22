/*
 * Converts saved progress between typed records and compact text: commas separate the pieces of a
 * list, and '-' separates the fields within a piece. Writers go through Join, except for single
 * items and upgrade levels. List readers go through ReadList, which hands each piece to a parser
 * returning an optional, and every number ends up in ParseCount. Field order is therefore a
 * contract between each writer and its reader.
 */
#include "persistence/SaveRecords.h"

#include <algorithm>
#include <climits>

namespace game::SaveFormat {

// The cap of ten characters keeps the sum far inside long long, so overflow needs checking only
// once, at the end: "2147483647" passes, "2147483648" gives nullopt.
std::optional<int> ParseCount(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Returns at least one part, even for empty text, and keeps empty parts: "4,,5" gives "4", "" and
// "5". The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

namespace {

template <class T, class Write>
std::string Join(const std::vector<T>& entries, Write write) {
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ",";
    out += write(entries[i]);
  }
  return out;
}

// Each piece between commas parsed by `parse`; pieces that do not parse are dropped.
template <class T, class Parse>
std::vector<T> ReadList(std::string_view text, Parse parse) {
  std::vector<T> out;
  if (text.empty()) return out;
  for (std::string_view piece : Split(text, ',')) {
    if (auto value = parse(piece)) out.push_back(*value);
  }
  return out;
}

// Demands exactly `count` fields, each a valid count. A negative number cannot pass: "-1-2" splits
// into three parts, the first one empty.
std::optional<std::vector<int>> ParseFields(std::string_view piece, size_t count) {
  auto parts = Split(piece, '-');
  if (parts.size() != count) return std::nullopt;
  std::vector<int> values;
  for (auto part : parts) {
    auto v = ParseCount(part);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

}  // namespace

std::string WriteStatusList(const std::vector<SaveStatus>& records) {
  return Join(records, [](const SaveStatus& s) {
    return std::to_string(s.uid) + "-" + std::to_string(static_cast<int>(s.productType)) + "-" +
           std::to_string(s.curItem);
  });
}

// The type is range-checked before the cast, so no value outside the enum gets through. "7-0-3"
// becomes uid 7, product type 0, curItem 3.
std::vector<SaveStatus> ReadStatusList(std::string_view text) {
  return ReadList<SaveStatus>(text, [](std::string_view piece) -> std::optional<SaveStatus> {
    auto f = ParseFields(piece, 3);
    if (!f || (*f)[1] >= PRODUCT_TYPE_COUNT) return std::nullopt;
    return SaveStatus{(*f)[0], static_cast<ProductType>((*f)[1]), (*f)[2]};
  });
}

std::string WriteItem(const SavedItem& item) {
  return std::to_string(item.uid) + "-" + std::to_string(static_cast<int>(item.itemType));
}

// Skin is the highest kind accepted, so a kind added after it in the enum would be dropped on
// reading until this bound moves.
std::optional<SavedItem> ReadItem(std::string_view text) {
  auto f = ParseFields(text, 2);
  if (!f || (*f)[1] > static_cast<int>(ItemType::Skin)) return std::nullopt;
  return SavedItem{(*f)[0], static_cast<ItemType>((*f)[1])};
}

std::string WriteItemList(const std::vector<SavedItem>& items) { return Join(items, WriteItem); }

std::vector<SavedItem> ReadItemList(std::string_view text) { return ReadList<SavedItem>(text, ReadItem); }

std::string WriteIdList(const std::vector<int>& ids) {
  return Join(ids, [](int id) { return std::to_string(id); });
}

std::vector<int> ReadIdList(std::string_view text) { return ReadList<int>(text, ParseCount); }

std::string WriteUpgradeStatus(const SaveUpgradeStatus& s) {
  return std::to_string(s.playerStack) + "," + std::to_string(s.workerStack) + "," + std::to_string(s.chargeSpeed) +
         "," + std::to_string(s.workerMoveSpeed);
}

// Levels are positional, so a bad piece keeps its slot instead of being dropped as in ReadList:
// "3,x,0" gives 3, 1, 1, 1. Missing levels stay at 1 and pieces past the fourth are ignored.
SaveUpgradeStatus ReadUpgradeStatus(std::string_view text) {
  int levels[4] = {1, 1, 1, 1};
  if (!text.empty()) {
    auto parts = Split(text, ',');
    for (size_t i = 0; i < 4 && i < parts.size(); ++i) {
      // A damaged level reads as the first level; it never blocks the others.
      if (auto v = ParseCount(parts[i])) levels[i] = std::max(1, *v);
    }
  }
  return {levels[0], levels[1], levels[2], levels[3]};
}

}  // namespace game::SaveFormat
