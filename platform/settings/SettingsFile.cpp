/*
 * Loads and stores a flat JSON object of settings. Reading is tolerant: it keeps the entries it
 * can use and describes trouble in a string instead of throwing. Writing builds the whole document
 * first, puts it in a neighbouring file and then renames that into place.
 */
#include "platform/settings/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

// An empty or relative XDG_CONFIG_HOME counts as unset and falls through to HOME.
std::filesystem::path SettingsFile::DefaultPath() {
  std::filesystem::path base;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config && *config && std::filesystem::path(config).is_absolute())
    base = config;
  else if (home && *home)
    base = std::filesystem::path(home) / ".config";
  else
    return {};
  return base / "aisle-runner" / "settings.json";
}

SettingsFile::Values SettingsFile::Read(const std::filesystem::path& path, std::string& problem) {
  Values values;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return values;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot read " + path.string() + ": " + std::strerror(errno);
    return values;
  }
  std::string text{std::istreambuf_iterator<char>(in), {}};
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problem = path.string() + " is not a JSON object of settings";
    return values;
  }
  // Integers and reals both become double. Only the first unusable entry is reported, and only if
  // `problem` arrived empty.
  for (const auto& [key, value] : doc.items()) {
    if (value.is_boolean())
      values[key] = value.get<bool>();
    else if (value.is_number())
      values[key] = value.get<double>();
    else if (value.is_string())
      values[key] = value.get<std::string>();
    else if (problem.empty())
      problem = path.string() + ": '" + key + "' is not a number, a switch or a word";
  }
  return values;
}

bool SettingsFile::Write(const std::filesystem::path& path, const Values& values, std::string& error) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values)
    std::visit(
        [&doc, &key](const auto& v) {
          // Whole numbers read as a person writes them: 100, not 100.0.
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) {
            // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow; 0.5
            // stays a real.
            if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
              doc[key] = static_cast<int64_t>(v);
              return;
            }
          }
          doc[key] = v;
        },
        value);
  std::error_code ec;
  // An error here is not examined, since a missing directory makes opening the temporary file fail
  // below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Flushing now brings out write errors, such as a full disk, while they can still be reported;
    // it also catches a failed open.
    if (!out.flush()) {
      error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // The message is built first because the removal below overwrites `ec`.
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine
