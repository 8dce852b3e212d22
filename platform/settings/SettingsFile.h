#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A small file of named settings (numbers, switches, words) that a person may open and edit:
// one JSON object of plain values. Not the save: losing it costs only the choices in it.
class SettingsFile {
 public:
  using Value = std::variant<bool, double, std::string>;
  using Values = std::map<std::string, Value>;

  // $XDG_CONFIG_HOME/aisle-runner/settings.json, else ~/.config/...; empty when neither
  // $XDG_CONFIG_HOME nor $HOME is usable.
  static std::filesystem::path DefaultPath();

  // The values of the file; none when it does not exist. A file that cannot be read, is not
  // JSON or not one object of plain values gives none and says why in `problem`; entries of
  // other kinds (lists, objects, null) are skipped the same way.
  static Values Read(const std::filesystem::path& path, std::string& problem);
  // Writes all values, by way of a temporary file renamed over the old one, so a crash never
  // leaves half a file. False with `error` set when it cannot.
  static bool Write(const std::filesystem::path& path, const Values& values, std::string& error);
};

}  // namespace engine
