/*
 * Checks where screenshots are saved and how a window size is read from text. The folder tests
 * build a throwaway home directory and a fake environment, then resolve the pictures folder from
 * an environment variable, the user-dirs file or the default, in that order of precedence. The
 * last test covers the size parser alone and needs no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "frontend/capture/PicturesFolder.h"
#include "frontend/window/WindowOptions.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

class PicturesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's
    // directories, which TearDown deletes whole.
    home = fs::temp_directory_path() / ("ar-pictures-" + std::to_string(::getpid()));
    fs::create_directories(home / ".config");
    env = {{"HOME", home.string()}};
  }
  void TearDown() override { fs::remove_all(home); }
  // Looks variables up in the env map, so the real environment has no say; a missing name reads as
  // an empty string.
  fs::path Resolve() {
    return PicturesFolder::Resolve([this](const char* name) {
      auto it = env.find(name);
      return it == env.end() ? std::string() : it->second;
    });
  }
  // Puts a comment and another directory's entry ahead of the given line, so the reader has to
  // skip both to find the pictures entry.
  void WriteUserDirs(const fs::path& file, const std::string& line) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << line << "\n";
  }
  fs::path home;
  std::map<std::string, std::string> env;
};

TEST_F(PicturesFolderTest, DefaultsToPicturesInHome) { EXPECT_EQ(Resolve(), home / "Pictures"); }

TEST_F(PicturesFolderTest, ReadsTheUserDirsFileWithHomeExpanded) {
  WriteUserDirs(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"");
  EXPECT_EQ(Resolve(), home / "Bilder");
}

TEST_F(PicturesFolderTest, HonoursXdgConfigHome) {
  env["XDG_CONFIG_HOME"] = (home / "cfg").string();
  WriteUserDirs(home / "cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"");
  EXPECT_EQ(Resolve(), fs::path("/srv/shots"));
}

TEST_F(PicturesFolderTest, AnEntryPointingAtHomeMeansUnset) {
  WriteUserDirs(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"");
  EXPECT_EQ(Resolve(), home / "Pictures");
}

TEST_F(PicturesFolderTest, TheEnvironmentWins) {
  WriteUserDirs(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"");
  env["XDG_PICTURES_DIR"] = (home / "Shots").string();
  EXPECT_EQ(Resolve(), home / "Shots");
}

TEST_F(PicturesFolderTest, NewScreenshotNamesNeverOverwrite) {
  fs::path first = PicturesFolder::NewScreenshotPath(home);
  EXPECT_EQ(first.extension(), ".png");
  // Searching with rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(first.filename().string().rfind("AisleRunner-", 0), 0u);
  // Creating the file takes the first name, so the next call must pick another even within the
  // same moment.
  std::ofstream(first) << "x";
  fs::path second = PicturesFolder::NewScreenshotPath(home);
  EXPECT_NE(first, second);
}

TEST(WindowOptions, ParsesSizes) {
  EXPECT_EQ(WindowOptions::ParseSize("540x1170"), (std::pair{540, 1170}));
  EXPECT_EQ(WindowOptions::ParseSize("1080X2340"), (std::pair{1080, 2340}));
  // Missing halves, zero, negative numbers and trailing text are refused outright, not cut down to
  // a part that parses.
  for (const char* bad : {"", "540", "x1170", "540x", "0x100", "-5x100", "12ax40", "540x1170x2"})
    EXPECT_FALSE(WindowOptions::ParseSize(bad).has_value()) << bad;
}

}  // namespace
}  // namespace frontend
