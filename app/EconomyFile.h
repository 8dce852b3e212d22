#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "gameplay/EconomyTable.h"

namespace app {

// An economy table that cannot be used: its what() is one line naming the file, then the key
// and what is wrong with it ("B.json: customers.minPause: 0 is out of range (2 to 600)").
class EconomyFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and checks an economy table (the README's "Economy table"). Keys it leaves out keep the
// game's built-in values, so an empty object is the built-in economy.
game::EconomyTable LoadEconomyTable(const std::filesystem::path& file);

// The same check for figures by key that come from elsewhere (a session record); `source` names
// where they come from in the message.
game::EconomyTable EconomyTableOf(const std::map<std::string, double>& numbers, const std::string& source);

}  // namespace app
