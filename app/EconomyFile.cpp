#include "app/EconomyFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/resources/DataError.h"
#include "platform/resources/NumberTree.h"

namespace app {

namespace {

// A table is a page of figures; anything much larger is not one (nor is an endless device).
constexpr size_t MAX_FILE_SIZE = 1 << 20;
// The file, a section, an entry of it ("upgrades" then "UpgradeChargeSpeed"): no deeper.
constexpr int MAX_DEPTH = 3;

std::string ReadTableFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw EconomyFileError(name + " is a folder, not an economy table");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EconomyFileError("cannot read " + name + ": " + std::strerror(errno));
  std::string text(MAX_FILE_SIZE + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw EconomyFileError("cannot read " + name + ": " + std::strerror(errno));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > MAX_FILE_SIZE)
    throw EconomyFileError(name + ": larger than " + std::to_string(MAX_FILE_SIZE) + " bytes; not an economy table");
  return text;
}

}  // namespace

game::EconomyTable EconomyTableOf(const std::map<std::string, double>& numbers, const std::string& source) {
  try {
    return game::EconomyTable::FromNumbers(numbers);
  } catch (const game::EconomyError& e) {
    throw EconomyFileError(source + ": " + e.what());
  }
}

game::EconomyTable LoadEconomyTable(const std::filesystem::path& file) {
  const std::string text = ReadTableFile(file);
  try {
    return EconomyTableOf(engine::ReadNumberTree(text, file.string(), MAX_DEPTH), file.string());
  } catch (const engine::DataError& e) {
    throw EconomyFileError(e.what());
  }
}

}  // namespace app
