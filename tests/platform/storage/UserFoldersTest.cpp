/*
 * Checks how the save and state folders follow from environment variables. These belong to the
 * whole process and outlast a test, so each test sets or unsets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/StorageError.h"
#include "platform/storage/UserFolders.h"

using namespace engine;

TEST(UserFolders, FollowTheXdgVariablesAndFallBackUnderHome) {
  setenv("HOME", "/home/player", 1);
  struct Case {
    const char* value;  // null: unset
    const char* saveFile;
  };
  // An empty or relative value counts as unset and falls back under HOME; of these four, only the
  // absolute path is followed.
  const Case cases[] = {
      {nullptr, "/home/player/.local/share/aisle-runner/save.db"},
      {"", "/home/player/.local/share/aisle-runner/save.db"},
      {"relative/data", "/home/player/.local/share/aisle-runner/save.db"},
      {"/data/xdg", "/data/xdg/aisle-runner/save.db"},
  };
  for (const Case& c : cases) {
    if (c.value)
      setenv("XDG_DATA_HOME", c.value, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserFolders::DefaultSaveFile(), c.saveFile) << (c.value ? c.value : "(unset)");
  }
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(UserFolders::StateHome(), "/home/player/.local/state");
  setenv("XDG_STATE_HOME", "/state", 1);
  EXPECT_EQ(UserFolders::StateHome(), "/state");
}

TEST(UserFolders, WithoutHomeOrXdgTheyCannotBeFound) {
  // Both must go, since either one alone can supply the folder.
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  EXPECT_THROW(UserFolders::DefaultSaveFile(), StorageError);
}
