/*
 * Carries the desktop settings between typed fields and a flat map of keyed values. Load starts
 * from the defaults and lays the file's values over them through Reader, which shares one problem
 * string with it, so one load reports a single problem at most. Save writes the same keys back, so
 * a key added to one has to be added to the other. Display and KeysText draw on the fields as they
 * stand.
 */
#include "app/DesktopSettings.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/settings/SettingsFile.h"

namespace app {

namespace {

using Values = engine::SettingsFile::Values;

// Reads typed values out of the file's, noting the first that has the wrong kind.
class Reader {
 public:
  // Both references are kept, so the map and the string must outlive the reader. A problem already
  // in the string stays the one told.
  Reader(const Values& values, std::string& problem) : values_(values), problem_(problem) {}

  void Bool(const char* key, bool& out) {
    if (const auto* v = Find(key)) Take<bool>(key, *v, [&out](bool b) { out = b; }, "on or off (true or false)");
  }
  void Int(const char* key, int& out) {
    // lround goes to the nearest whole number, halves away from zero: 49.5 becomes 50.
    if (const auto* v = Find(key))
      Take<double>(key, *v, [&out](double d) { out = static_cast<int>(std::lround(d)); }, "a number");
  }
  // `use` checks and stores in one go: it returns false for text it refuses, and must then leave
  // its target alone so that the default survives.
  void Text(const char* key, const std::function<bool(const std::string&)>& use, const char* expected) {
    const auto* v = Find(key);
    if (!v) return;
    const auto* s = std::get_if<std::string>(v);
    if (!s || !use(*s)) Wrong(key, expected);
  }
  bool Has(const char* key) const { return values_.count(key) != 0; }

 private:
  const engine::SettingsFile::Value* Find(const char* key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  template <class T, class Use>
  void Take(const char* key, const engine::SettingsFile::Value& v, Use use, const char* expected) {
    const T* typed = std::get_if<T>(&v);
    // An infinity or NaN has no whole number to round to, so it counts as the wrong kind.
    if (!typed || (std::is_same_v<T, double> && !std::isfinite(static_cast<double>(*typed))))
      return Wrong(key, expected);
    use(*typed);
  }
  void Wrong(const char* key, const char* expected) {
    if (problem_.empty()) problem_ = std::string("'") + key + "' should be " + expected;
  }

  const Values& values_;
  std::string& problem_;
};

std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

DesktopSettings DesktopSettings::Load(const std::filesystem::path& file, std::ostream& err) {
  DesktopSettings s;
  std::string problem;
  Values values = engine::SettingsFile::Read(file, problem);
  // A problem that comes with some values falls through: what was read is still used, and the
  // problem is told at the end.
  if (!problem.empty() && values.empty()) {
    // Kept aside, so what a person wrote there is not lost when the settings are next saved.
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ec);
    err << "aisle-runner: settings: " << problem << "; using the defaults"
        << (ec ? std::string() : " (the file is kept as " + aside.filename().string() + ")") << '\n';
    return s;
  }
  Reader r(values, problem);
  r.Int("musicVolume", s.shell.musicVolume);
  r.Int("effectsVolume", s.shell.effectsVolume);
  r.Text(
      "windowMode",
      [&s](const std::string& mode) {
        if (mode != "windowed" && mode != "fullscreen") return false;
        s.shell.windowMode = mode == "fullscreen" ? game::WindowMode::Fullscreen : game::WindowMode::Windowed;
        return true;
      },
      "\"windowed\" or \"fullscreen\"");
  r.Bool("vsync", s.shell.vsync);
  r.Bool("antiAliasing", s.shell.antiAliasing);
  auto keys = [&r](const char* key, std::vector<std::string>& out) {
    r.Text(
        key,
        [&out](const std::string& text) {
          auto names = frontend::KeyBindings::Split(text);
          if (names.empty()) return false;
          out = std::move(names);
          return true;
        },
        "key names separated by commas");
  };
  keys("keys.up", s.keys.up);
  keys("keys.down", s.keys.down);
  keys("keys.left", s.keys.left);
  keys("keys.right", s.keys.right);
  keys("keys.pause", s.keys.pause);
  // A position without both sizes is ignored, and sizes that are not positive leave `window` empty
  // as well.
  if (r.Has("window.width") && r.Has("window.height")) {
    frontend::WindowRect w;
    r.Int("window.x", w.x);
    r.Int("window.y", w.y);
    r.Int("window.width", w.width);
    r.Int("window.height", w.height);
    if (w.width > 0 && w.height > 0) s.window = w;
  }
  // Clamped after the reading, so that numbers taken from the file are covered too.
  s.shell = s.shell.Clamped();
  if (!problem.empty()) err << "aisle-runner: settings: " << problem << " in " << file.string() << "; using its default\n";
  return s;
}

bool DesktopSettings::Save(const std::filesystem::path& file, std::ostream& err) const {
  Values v;
  // Numbers go in as double, the type Load asks for.
  v["musicVolume"] = static_cast<double>(shell.musicVolume);
  v["effectsVolume"] = static_cast<double>(shell.effectsVolume);
  v["windowMode"] = std::string(shell.windowMode == game::WindowMode::Fullscreen ? "fullscreen" : "windowed");
  v["vsync"] = shell.vsync;
  v["antiAliasing"] = shell.antiAliasing;
  v["keys.up"] = frontend::KeyBindings::Join(keys.up);
  v["keys.down"] = frontend::KeyBindings::Join(keys.down);
  v["keys.left"] = frontend::KeyBindings::Join(keys.left);
  v["keys.right"] = frontend::KeyBindings::Join(keys.right);
  v["keys.pause"] = frontend::KeyBindings::Join(keys.pause);
  // Without a window no window keys are set, and a Load of that file leaves `window` empty again.
  if (window) {
    v["window.x"] = static_cast<double>(window->x);
    v["window.y"] = static_cast<double>(window->y);
    v["window.width"] = static_cast<double>(window->width);
    v["window.height"] = static_cast<double>(window->height);
  }
  std::string error;
  if (engine::SettingsFile::Write(file, v, error)) return true;
  err << "aisle-runner: settings not kept: " << error << '\n';
  return false;
}

frontend::DisplaySettings DesktopSettings::Display() const {
  return {shell.windowMode == game::WindowMode::Fullscreen, shell.vsync, shell.antiAliasing};
}

// With up {W, Up}, left {A, Left}, down {S, Down}, right {D, Right} and pause {Escape} the text is
// "MOVE: W A S D / ARROWS   PAUSE: ESCAPE". A third key of a direction is not shown.
std::string DesktopSettings::KeysText() const {
  // The n-th key of each direction, up left down right; the four arrows read as one word.
  auto group = [this](size_t n) {
    std::string names[4];
    const std::vector<std::string>* lists[4] = {&keys.up, &keys.left, &keys.down, &keys.right};
    for (int i = 0; i < 4; ++i)
      if (lists[i]->size() > n) names[i] = (*lists[i])[n];
    if (names[0] == "Up" && names[1] == "Left" && names[2] == "Down" && names[3] == "Right") return std::string("ARROWS");
    // A group with some keys missing is still shown, with blanks in their places; it is dropped
    // when the four are missing together.
    if (names[0].empty() && names[1].empty() && names[2].empty() && names[3].empty()) return std::string();
    return Upper(names[0] + " " + names[1] + " " + names[2] + " " + names[3]);
  };
  std::string text = "MOVE: " + group(0);
  if (std::string more = group(1); !more.empty()) text += " / " + more;
  return text + "   PAUSE: " + (keys.pause.empty() ? std::string("ESCAPE") : Upper(keys.pause.front()));
}

}  // namespace app
