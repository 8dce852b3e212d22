/*
 * Checks how the outcome of a level becomes stored progress and analytics events. The fixture
 * connects an in-memory store and event sink to a World, and MakeManager then adds the managers
 * and runs a frame. After that the tests report outcomes and read the effects from the manager,
 * the store and the sink.
 */
#include <gtest/gtest.h>

#include "gameplay/LevelManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/MemoryAnalyticsSink.h"
#include "platform/storage/KeyValueStore.h"
#include "rewards/BestAdManager.h"

using namespace game;

namespace {

class Levels : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPreferences::UseStore(world, store);
    world.GetService<engine::Analytics>().SetSink(sink);
  }

  LevelManager* MakeManager() {
    auto* o = world.CreateObject("Managers");
    ad = o->AddComponent<BestAdManager>();
    auto* lm = o->AddComponent<LevelManager>();
    world.Frame(1.0f / 60.0f);  // first frame: managers copy the registry
    return lm;
  }
  // The key must be present and hold text: the result of Find is dereferenced unchecked, and
  // std::get throws on another type.
  std::string Text(const engine::AnalyticsEvent& e, const char* key) {
    return std::get<std::string>(*e.Find(key));
  }

  std::shared_ptr<engine::KeyValueStore> store =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  std::shared_ptr<engine::MemoryAnalyticsSink> sink = std::make_shared<engine::MemoryAnalyticsSink>();
  World world;
  BestAdManager* ad = nullptr;
};

}  // namespace

TEST_F(Levels, TemplateNumbersCycleAfterTheSkippedOnes) {
  LevelManager lm;
  struct Case {
    int n, s, level, expected;
  };
  // Columns are numLevels, numSkipLevels, level and expected template. With 10 and 3, levels to 10
  // play their own template, then 4 to 10 repeat: 11 gives 4, 17 gives 10, 18 gives 4 again.
  // Skipping 10 or more of 10 leaves nothing to repeat, and 1 is expected.
  const Case cases[] = {
      {1, 1, 1, 1},  {1, 1, 57, 1},  {10, 3, 10, 10}, {10, 3, 11, 4}, {10, 3, 17, 10},
      {10, 3, 18, 4}, {10, 0, 11, 1}, {10, 10, 11, 1}, {10, 12, 11, 1}, {5, 2, 3, 3},
  };
  for (const Case& c : cases) {
    lm.numLevels = c.n;
    lm.numSkipLevels = c.s;
    EXPECT_EQ(lm.GetTemplateLevelToPlay(c.level), c.expected) << c.n << "," << c.s << " level " << c.level;
  }
}

TEST_F(Levels, FreshInstallStartsAtLevelOneTemplateOne) {
  LevelManager* lm = MakeManager();
  EXPECT_EQ(lm->currentLevel(), 1);
  EXPECT_EQ(lm->templateLevel(), 1);
  lm->OnLevelStart();
  ASSERT_EQ(sink->events().size(), 1u);
  EXPECT_EQ(Text(sink->events()[0], "level"), "1");
}

TEST_F(Levels, SuccessReportsTheOldLevelAndMovesOnFailureChangesOnlyTheLoseCount) {
  // Stored before MakeManager, so the managers start from level 4.
  store->SetInt("level", 4);
  LevelManager* lm = MakeManager();
  lm->OnLevelSuccess(true);
  EXPECT_EQ(lm->currentLevel(), 5);
  EXPECT_EQ(lm->templateLevel(), 1);
  EXPECT_EQ(store->GetInt("win_count"), 1);
  EXPECT_EQ(store->GetInt("unlock_item_progress"), BestAdManager::UNLOCK_ITEM_PROGRESS);
  ASSERT_EQ(sink->events().size(), 1u);
  // The event names the level just finished, 4, although currentLevel is already 5.
  EXPECT_EQ(Text(sink->events()[0], "level"), "4");
  EXPECT_EQ(std::get<bool>(*sink->events()[0].Find("completed")), true);

  // With false the level still advances, from 5 to 6, but the unlock progress stays as it was.
  lm->OnLevelSuccess(false);
  EXPECT_EQ(store->GetInt("unlock_item_progress"), BestAdManager::UNLOCK_ITEM_PROGRESS);

  lm->OnLevelFail();
  EXPECT_EQ(lm->currentLevel(), 6);
  EXPECT_EQ(store->GetInt("level"), 6);
  EXPECT_EQ(store->GetInt("lose_count"), 1);
  // A failure does not move the level, so event and store both say 6.
  EXPECT_EQ(Text(sink->events().back(), "level"), "6");
  EXPECT_EQ(std::get<bool>(*sink->events().back().Find("completed")), false);
}

TEST_F(Levels, AComponentCreatedLaterFindsEveryManagerAfterItsFirstFrame) {
  MakeManager();
  struct Late : DuoBehaviour {
    bool found = false;
    void Start() override {
      LoadManagers();
      found = levelManager && adManager;
    }
  };
  auto* late = world.CreateObject("late")->AddComponent<Late>();
  // Start runs in this frame; without it found would keep its initial false.
  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(late->found);
}
