/*
 * These tests cover sections of the canvas that animate: the level roadmap, the controls hint, the
 * race position, and the dimmed background. Each builds a GuiWorld, shows a section, runs long
 * enough for its tweens to settle or be mid-loop, and checks the picture. Most then hide the
 * section and check that it ends inactive or that its loops have stopped. The roadmap test is run
 * once per RoadmapCase, whose expected values are written out by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "GuiWorld.h"

using namespace game;
using namespace game::test;

namespace {

// Boxes come in blocks of five. Level 7 lies in the block 6 to 10, so the first box is 6 and one
// level, 6, is completed.
struct RoadmapCase {
  int level;
  int firstBox;
  int completed;
  // Positions 1 to 4 within the block, not level numbers. In these cases a key shows at box 2 or 4
  // until that box's level is completed: level 9 is box 4, so only key 4 is left.
  std::set<int> keys;  // boxes whose key icon shows
  // True when the current level is the fifth of its block, as with 5 and 10.
  bool skullPulses;
};

// Failure messages say which case it is rather than dumping its bytes.
void PrintTo(const RoadmapCase& c, std::ostream* out) {
  *out << "level " << c.level << " (boxes from " << c.firstBox << ", " << c.completed << " completed)";
}

class LevelRoadmap : public ::testing::TestWithParam<RoadmapCase> {};

}  // namespace

TEST_P(LevelRoadmap, ShowsTheBlockOfFiveThatHoldsTheLevel) {
  const RoadmapCase c = GetParam();
  GuiWorld w({.level = c.level});
  w.Frame();
  auto& resources = w.world.GetService<engine::Resources>();
  // Called directly, so the roadmap plays as a transition while the active state stays the main
  // menu.
  w.gui->InitLevelsSection();
  EXPECT_TRUE(w.gui->IsTransition());
  w.Run(0.5f);
  EXPECT_FALSE(w.gui->IsTransition());
  EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);

  for (int i = 1; i <= 5; ++i) {
    const std::string box = "LevelBox" + std::to_string(i);
    // Object names count from 1 in every block, while the label shows the level: for level 7, box
    // 2 reads 6 + 2 - 1 = 7 and is the current one.
    const int n = c.firstBox + i - 1;
    EXPECT_EQ(w.LabelOf(box)->text(), std::to_string(n));
    EXPECT_FLOAT_EQ(w.ImageOf(box)->alpha(), 1.0f);
    const char* picture = n < c.level ? GUIManager::LevelCompletedSpritePath
                          : n > c.level ? GUIManager::LevelNextSpritePath
                                        : GUIManager::LevelCurrentSpritePath;
    EXPECT_EQ(w.ImageOf(box)->sprite, resources.LoadSprite(picture)) << box;
    float scale = w.Find(box)->transform().localScale().x;
    if (n < c.level) {
      EXPECT_FLOAT_EQ(scale, 0.85f) << box;
    } else if (n > c.level) {
      EXPECT_FLOAT_EQ(scale, 1.0f) << box;
    } else {
      // The pulse is caught at some point of its cycle, so only "larger than at rest" can be
      // checked.
      EXPECT_GT(scale, 1.0f) << box << " pulses";
    }
    // The fifth box has a skull instead of a key.
    if (i < 5) {
      const float keyAlpha = w.ImageOf("Level" + std::to_string(i) + "KeyIcon")->alpha();
      EXPECT_FLOAT_EQ(keyAlpha, c.keys.count(i) ? 1.0f : 0.0f) << "key " << i;
    }
  }
  // Each completed level fills a fifth of a slider that runs by 20s: three completed gives 60.
  EXPECT_FLOAT_EQ(w.Find("LevelProgress")->GetComponent<Slider>()->value(), c.completed * 20.0f);
  EXPECT_EQ(w.Find("Level5SkullIcon")->transform().localScale().x < 1.0f, c.skullPulses);

  w.gui->KillLevelsSection();
  w.Run(0.2f);
  EXPECT_FALSE(w.Find("LevelsSection")->activeSelf());
  // A pulse stopped midway would leave the skull small, so hiding must also restore its scale.
  EXPECT_FLOAT_EQ(w.Find("Level5SkullIcon")->transform().localScale().x, 1.0f);
}

// The cases take the first and last level of a block and levels inside one. The lambda names each
// run by its level, such as Level7.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRoadmap,
                         ::testing::Values(RoadmapCase{1, 1, 0, {2, 4}, false}, RoadmapCase{5, 1, 4, {}, true},
                                           RoadmapCase{7, 6, 1, {2, 4}, false}, RoadmapCase{9, 6, 3, {4}, false},
                                           RoadmapCase{10, 6, 4, {}, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(ControlsHint, HidingItStopsItsLoopsAndPutsTheFingerBack) {
  struct Case {
    ControllerType type;
    std::vector<const char*> loops;
  };
  for (const Case& c : {Case{ControllerType::HoldToPlay, {"HoldToPlayAnimSeq", "TextAnimFade", "TextAnimScale"}},
                        Case{ControllerType::DragFourWays, {"DragFourWaysAnimSeq"}},
                        Case{ControllerType::DragSideWays, {"fingerObjMove"}}}) {
    GuiWorld w;
    // Must be set before the first frame, which brings up the hint for this type.
    w.gui->ControllerType = c.type;
    w.Frame();
    Transform& finger = w.Find("Finger")->transform();
    const Vector3 position = finger.localPosition();
    const Vector3 scale = finger.localScale();
    w.Run(1.6f);  // mid-pass: pressed, turned, scaled
    // Shows the finger really has left its resting pose; without this the checks after hiding
    // could pass on a finger that never moved. Position and scale are summed because either may be
    // what changes.
    EXPECT_GT((finger.localPosition() - position).Magnitude() + (finger.localScale() - scale).Magnitude(), 1e-3f);

    w.gui->KillControlsSection();
    w.Run(0.3f);
    EXPECT_FALSE(w.Find("ControllerSection")->activeSelf());
    EXPECT_LT((finger.localPosition() - position).Magnitude(), 1e-3f);
    EXPECT_LT((finger.localScale() - scale).Magnitude(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(finger.localRotation(), Quaternion::Identity()), 1e-2f);
    // KillId returns how many tweens it stopped, so 0 means that hiding had already ended the
    // loop.
    for (const char* id : c.loops) EXPECT_EQ(w.tweens().KillId(id), 0) << id << " still runs";
  }
}

TEST(ControlsHint, HoldToPlayShowsItsTitle) {
  GuiWorld w;
  w.gui->ControllerType = ControllerType::HoldToPlay;
  w.Frame();
  EXPECT_EQ(w.At("SafeArea/ControllerSection/Text")->GetComponent<TextLabel>()->text(), GUIManager::ControllerUiTitle);
  EXPECT_FLOAT_EQ(w.Find("Finger")->transform().localPosition().x, 35.0f);
  EXPECT_FLOAT_EQ(w.Find("Finger")->transform().localScale().x, 1.25f);
  // The sequence handle is valid while the hint plays and must be invalid after hiding.
  EXPECT_TRUE(w.gui->fingerSequence().IsValid());
  w.gui->KillControlsSection();
  w.Run(0.3f);
  EXPECT_FALSE(w.gui->fingerSequence().IsValid());
}

TEST(LevelProgress, RacePositionsTakeTheirSuffixAndPulseOnlyOnChange) {
  GuiWorld w;
  w.gui->GameType = GameType::Race;
  w.Frame();
  w.gui->SetUIState(UIState::InGame);
  w.Run(0.6f);
  EXPECT_EQ(w.gui->guiActiveState, UIState::InGame);
  TextLabel* label = w.LabelOf("RaceTypeLevelText");
  w.gui->UpdateRacingPos(2);
  EXPECT_EQ(label->text(), "<size=55>2</size><size=9> </size>nd");
  EXPECT_TRUE(w.tweens().IsTweening(label->transform()));
  // Lets the first pulse finish, so a tween found after the repeated position could only come from
  // that second call.
  w.Run(0.4f);
  w.gui->UpdateRacingPos(2);
  EXPECT_FALSE(w.tweens().IsTweening(label->transform()));
  w.gui->UpdateRacingPos(21);
  EXPECT_EQ(label->text(), "<size=55>21</size><size=9> </size>th");
}

TEST(DimBackground, DimsToHalfThenHides) {
  GuiWorld w;
  w.Frame();
  bool dimmed = false;
  w.gui->DoDimBg([&] { dimmed = true; });
  // By 0.3 seconds, 18 frames, the fade must have stopped at half alpha and the callback must have
  // run.
  w.Run(0.3f);
  EXPECT_TRUE(dimmed);
  EXPECT_FLOAT_EQ(w.ImageOf("DIMBg")->alpha(), 0.5f);
  w.gui->KillDimBg();
  w.Run(0.3f);
  EXPECT_FALSE(w.Find("DIMBg")->activeSelf());
}
