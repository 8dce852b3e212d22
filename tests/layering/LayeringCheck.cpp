// Reads the #include lines of the engine layer (each platform/<service>/ folder), the game
// folders (each top-level folder whose CMakeLists.txt calls ar_game_library), frontend/ and
// app/, maps every include to the library of its folder and fails, naming what it found, when
//   - the includes between libraries form a cycle (each is printed with one include per step),
//   - a game folder includes a third-party header: anything in <...> that is not the C++
//     standard library, or a quoted one that is not in the source tree,
//   - a game folder includes frontend/ or app/, going round the engine layer,
//   - the engine layer includes a game folder, frontend/ or app/.
// Usage: layering_check SOURCE_ROOT
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { Platform, Game, Frontend, App };

const char* LayerName(Layer layer) {
  switch (layer) {
    case Layer::Platform: return "engine layer";
    case Layer::Game: return "game";
    case Layer::Frontend: return "front end";
    case Layer::App: return "app";
  }
  return "";
}

struct Library {
  std::string name;  // its folder, relative to the root: "platform/core", "store", "frontend"
  Layer layer;
};

struct Include {
  std::string file;  // the including file, relative to the root
  int line;
  std::string text;  // as written, with its <> or ""
};

// The headers of the C++ standard library, the C ones it includes among them.
const std::set<std::string, std::less<>>& StandardHeaders() {
  static const std::set<std::string, std::less<>> headers = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
      "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
      "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal",
      "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
      "cwctype", "deque", "exception", "execution", "expected", "filesystem", "format", "forward_list",
      "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
      "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
      "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio",
      "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span",
      "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream",
      "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map",
      "unordered_set", "utility", "valarray", "variant", "vector", "version", "assert.h", "ctype.h",
      "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h", "locale.h", "math.h", "setjmp.h",
      "signal.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h", "time.h",
      "uchar.h", "wchar.h", "wctype.h"};
  return headers;
}

bool IsSource(const fs::path& p) {
  static const std::set<std::string, std::less<>> extensions = {".h", ".hpp", ".inl", ".cpp", ".cc"};
  return extensions.count(p.extension().string()) != 0;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `#include <x>` or `#include "x"`, spaces allowed around the `#`; the rest of the line is not
// read, so a trailing comment does no harm.
std::optional<std::string> IncludeOf(std::string_view line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string_view::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string_view::npos || (line[i] != '<' && line[i] != '"')) return std::nullopt;
  const char close = line[i] == '<' ? '>' : '"';
  size_t end = line.find(close, i + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(i, end - i + 1));
}

class LayeringCheck {
 public:
  explicit LayeringCheck(fs::path root) : root_(std::move(root)) {}

  int Run() {
    FindLibraries();
    for (const Library& library : libraries_) ScanLibrary(library);
    CheckCycles();
    std::cout << libraries_.size() << " libraries, " << includes_ << " includes between files of the tree, "
              << EdgeCount() << " library dependencies\n";
    if (failures_ == 0) {
      std::cout << "layering holds\n";
      return 0;
    }
    std::cout << failures_ << " layering fault(s)\n";
    return 1;
  }

 private:
  void FindLibraries() {
    std::vector<fs::path> top;
    for (const fs::directory_entry& e : fs::directory_iterator(root_))
      if (e.is_directory()) top.push_back(e.path());
    std::sort(top.begin(), top.end());
    if (fs::is_directory(root_ / "platform"))
      for (const fs::directory_entry& e : fs::directory_iterator(root_ / "platform"))
        if (e.is_directory() && fs::exists(e.path() / "CMakeLists.txt"))
          Add("platform/" + e.path().filename().string(), Layer::Platform);
    for (const fs::path& dir : top) {
      const std::string name = dir.filename().string();
      if (name == "frontend" || name == "app") {
        Add(name, name == "app" ? Layer::App : Layer::Frontend);
      } else if (fs::exists(dir / "CMakeLists.txt") &&
                 ReadAll(dir / "CMakeLists.txt").find("ar_game_library(") != std::string::npos) {
        Add(name, Layer::Game);
      }
    }
    std::sort(libraries_.begin(), libraries_.end(),
              [](const Library& a, const Library& b) { return a.name < b.name; });
  }

  void Add(std::string name, Layer layer) { libraries_.push_back({std::move(name), layer}); }

  // The library a path relative to the root belongs to: the longest library folder it lies in.
  const Library* LibraryOf(const std::string& path) const {
    const Library* best = nullptr;
    for (const Library& library : libraries_)
      if (path.size() > library.name.size() && path.compare(0, library.name.size(), library.name) == 0 &&
          path[library.name.size()] == '/' && (!best || library.name.size() > best->name.size()))
        best = &library;
    return best;
  }

  // Where an include leads inside the tree, relative to the root: from the root (how every
  // folder includes another), or beside the including file. Empty when it leads outside.
  std::string Resolve(const std::string& header, const fs::path& includingDir) const {
    std::error_code ec;
    if (fs::is_regular_file(root_ / header, ec)) return fs::path(header).lexically_normal().generic_string();
    const fs::path beside = (includingDir / header).lexically_normal();
    if (fs::is_regular_file(beside, ec)) return beside.lexically_relative(root_).generic_string();
    // Not there, but named by its folder: the compiler reports the file; the edge still counts.
    const std::string first = header.substr(0, header.find('/'));
    if (first == "platform" || LibraryOf(header)) return fs::path(header).lexically_normal().generic_string();
    return {};
  }

  void ScanLibrary(const Library& library) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_ / library.name))
      if (e.is_regular_file() && IsSource(e.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string text = ReadAll(file);
      const std::string relative = file.lexically_relative(root_).generic_string();
      // A source of another library inside this folder (a sub-library) speaks for that one.
      const Library* owner = LibraryOf(relative);
      if (owner != &library) continue;
      int lineNumber = 0;
      size_t start = 0;
      while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        if (auto include = IncludeOf(std::string_view(text).substr(start, end - start)))
          Classify(library, {relative, lineNumber, *include}, file.parent_path());
        start = end + 1;
      }
    }
  }

  void Classify(const Library& from, const Include& include, const fs::path& includingDir) {
    const bool angled = include.text.front() == '<';
    const std::string header = include.text.substr(1, include.text.size() - 2);
    if (angled && StandardHeaders().count(header)) return;
    const std::string target = Resolve(header, includingDir);
    const Library* to = target.empty() ? nullptr : LibraryOf(target);
    if (!to) {
      if (from.layer == Layer::Game) Fail(include, "a game folder includes a third-party header");
      return;
    }
    ++includes_;
    if (to == &from) return;
    if (from.layer == Layer::Game && (to->layer == Layer::Frontend || to->layer == Layer::App))
      Fail(include, std::string("a game folder goes round the engine layer to the ") + LayerName(to->layer));
    if (from.layer == Layer::Platform && to->layer != Layer::Platform)
      Fail(include, std::string("the engine layer reaches up into the ") + LayerName(to->layer) + " (" + to->name + ")");
    auto& examples = edges_[from.name][to->name];
    examples.push_back(include);
  }

  void Fail(const Include& include, const std::string& why) {
    ++failures_;
    std::cout << include.file << ":" << include.line << ": " << why << ": #include " << include.text << "\n";
  }

  size_t EdgeCount() const {
    size_t n = 0;
    for (const auto& [from, targets] : edges_) n += targets.size();
    return n;
  }

  // Tarjan's strongly connected components. Each component of more than one library holds
  // cycles: the shortest through its first library is printed, then through each library that
  // no printed cycle has passed yet.
  void CheckCycles() {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
      index[v] = low[v] = next++;
      stack.push_back(v);
      onStack.insert(v);
      if (auto it = edges_.find(v); it != edges_.end())
        for (const auto& [w, examples] : it->second) {
          if (!index.count(w)) {
            visit(w);
            low[v] = std::min(low[v], low[w]);
          } else if (onStack.count(w)) {
            low[v] = std::min(low[v], index[w]);
          }
        }
      if (low[v] != index[v]) return;
      std::vector<std::string> component;
      std::string w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack.erase(w);
        component.push_back(w);
      } while (w != v);
      if (component.size() > 1) components.push_back(component);
    };
    for (const Library& library : libraries_)
      if (!index.count(library.name)) visit(library.name);
    for (std::vector<std::string>& component : components) {
      ++failures_;
      std::sort(component.begin(), component.end());
      const std::set<std::string> members(component.begin(), component.end());
      std::set<std::string> shown;
      for (const std::string& start : component)
        if (!shown.count(start))
          for (const std::string& name : ReportCycle(start, members)) shown.insert(name);
    }
  }

  std::vector<std::string> ReportCycle(const std::string& start, const std::set<std::string>& members) {
    // Breadth first from the start back to it, inside the component.
    std::map<std::string, std::string> cameFrom;
    std::queue<std::string> open;
    open.push(start);
    std::string last;
    while (!open.empty() && last.empty()) {
      const std::string v = open.front();
      open.pop();
      for (const auto& [w, examples] : edges_[v]) {
        if (!members.count(w)) continue;
        if (w == start) {
          last = v;
          break;
        }
        if (cameFrom.emplace(w, v).second) open.push(w);
      }
    }
    std::vector<std::string> cycle{start};
    for (std::string v = last; v != start; v = cameFrom[v]) cycle.push_back(v);
    cycle.push_back(start);
    std::reverse(cycle.begin() + 1, cycle.end() - 1);
    std::cout << "include cycle:";
    for (size_t i = 0; i < cycle.size(); ++i) std::cout << (i ? " -> " : " ") << cycle[i];
    std::cout << "\n";
    for (size_t i = 0; i + 1 < cycle.size(); ++i) {
      const std::vector<Include>& examples = edges_[cycle[i]][cycle[i + 1]];
      const Include& first = examples.front();
      std::cout << "  " << cycle[i] << " -> " << cycle[i + 1] << ": " << first.file << ":" << first.line
                << " #include " << first.text;
      if (examples.size() > 1) std::cout << " (and " << examples.size() - 1 << " more)";
      std::cout << "\n";
    }
    return cycle;
  }

  fs::path root_;
  std::vector<Library> libraries_;
  std::map<std::string, std::map<std::string, std::vector<Include>>> edges_;
  size_t includes_ = 0;
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layering_check SOURCE_ROOT\n";
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]).lexically_normal();
  if (!fs::is_directory(root / "platform")) {
    std::cerr << root.string() << ": no platform/ folder here\n";
    return 2;
  }
  return LayeringCheck(root).Run();
}
