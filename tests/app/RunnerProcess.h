#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs aisle-runner in a folder of its own, with a home and XDG folders inside it, so no test
// touches the player's files, and without a display, so no window opens. Standard input comes from a string; both outputs are kept.
class RunnerProcess {
 public:
  struct Result {
    int exitCode = -1;
    std::string out, err;
    std::vector<std::string> OutLines() const { return Split(out); }
    std::vector<std::string> ErrLines() const { return Split(err); }
  };

  RunnerProcess() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ar-app-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~RunnerProcess() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
  std::filesystem::path DefaultSave() const { return dir_ / "data/aisle-runner/save.db"; }

  // `env` adds variables for this run, as "NAME=value" words.
  Result Run(const std::vector<std::string>& args, const std::string& input = "", const std::string& env = "") const {
    Write(dir_ / "stdin.txt", input);
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on " " + std::string.
    std::string command = "cd ";
    for (const std::string& piece : {Quote(dir_.string()), std::string(" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="), Quote(dir_.string()),
                                     std::string(" XDG_DATA_HOME="), Quote((dir_ / "data").string()),
                                     std::string(" XDG_STATE_HOME="), Quote((dir_ / "state").string())})
      command += piece;
    if (!env.empty()) {
      command += ' ';
      command += env;
    }
    command += ' ';
    command += Quote(AR_RUNNER);
    for (const std::string& a : args) {
      command += ' ';
      command += Quote(a);
    }
    command += " < stdin.txt > stdout.txt 2> stderr.txt";
    int status = std::system(command.c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir_ / "stdout.txt");
    r.err = Read(dir_ / "stderr.txt");
    return r;
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  static std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  std::filesystem::path dir_;
};
