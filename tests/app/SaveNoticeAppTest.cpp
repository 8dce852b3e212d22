#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameSession.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/app/FullDisk.h"
#include "tests/app/RunnerProcess.h"

namespace {

using app::test::FullDisk;

// The game on a save on disk, driven through the protocol in this process, so the disk can be
// filled under it mid-run.
struct GameOnDisk {
  RunnerProcess folder;
  std::shared_ptr<engine::KeyValueStore> save =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(folder / "save.db"));
  app::GameSession session{7, AR_TEST_ASSETS, save};
  std::ostringstream out;
  engine::HeadlessRunner runner{session, out, {}};
  int line = 0;

  nlohmann::json State() {
    out.str({});
    runner.Execute("state", ++line);
    return nlohmann::json::parse(out.str());
  }
  void Frames(int n) { runner.Execute("frames " + std::to_string(n), ++line); }
  long Banners() {
    const auto all = session.world().AllObjects();
    return std::count_if(all.begin(), all.end(), [](const engine::GameObject* o) { return o->name() == "SaveNotice"; });
  }
};

}  // namespace

TEST(SaveNotice, TheHudSaysOnceThatProgressCannotBeSavedAndClearsWhenWritesGoThroughAgain) {
  GameOnDisk game;
  game.Frames(10);
  EXPECT_TRUE(game.State().at("saveNotice").is_null());
  {
    FullDisk full;
    game.save->SetInt("coin", 40);
    ASSERT_FALSE(game.save->Flush());
    game.Frames(1);
    const nlohmann::json shown = game.State().at("saveNotice");
    ASSERT_TRUE(shown.is_string()) << shown;
    const std::string text = shown.get<std::string>();
    EXPECT_EQ(text, "Progress cannot be saved: " + game.save->lastError() + ". Retrying.");
    // Further refused writes keep the one banner; they do not stack up more.
    for (int coin = 41; coin < 45; ++coin) {
      game.save->SetInt("coin", coin);
      EXPECT_FALSE(game.save->Flush());
      game.Frames(1);
    }
    EXPECT_EQ(game.State().at("saveNotice"), text);
    EXPECT_EQ(game.Banners(), 1);
  }
  game.save->SetInt("coin", 46);
  ASSERT_TRUE(game.save->Flush());
  game.Frames(1);
  EXPECT_TRUE(game.State().at("saveNotice").is_null());
  // A disk that refuses again later is told again.
  {
    FullDisk full;
    game.save->SetInt("coin", 47);
    ASSERT_FALSE(game.save->Flush());
    game.Frames(1);
    EXPECT_TRUE(game.State().at("saveNotice").is_string());
  }
  EXPECT_EQ(game.Banners(), 1);
}
