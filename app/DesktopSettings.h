#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "frontend/Frontend.h"
#include "ui/ShellSettings.h"

namespace app {

// Everything the desktop game keeps between sessions outside the save: the settings panel's
// choices, the keys, and where the window was. One small JSON file in the config folder,
// which a person may edit; a damaged file costs the choices in it, never the start.
struct DesktopSettings {
  game::ShellSettings shell;
  frontend::KeyBindings keys;
  std::optional<frontend::WindowRect> window;  // where it was last left, out of full screen

  // The file's settings over the defaults. A file that cannot be used, or a value of the wrong
  // kind, gives the default (for the whole file or that value) and one line on `err`.
  static DesktopSettings Load(const std::filesystem::path& file, std::ostream& err);
  // False with one line on `err` when the file cannot be written; the game goes on.
  bool Save(const std::filesystem::path& file, std::ostream& err) const;

  frontend::DisplaySettings Display() const;
  // What the settings page shows of the keys.
  std::string KeysText() const;
};

}  // namespace app
