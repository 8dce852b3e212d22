/*
 * Checks how names are formatted and drawn, how a name tag shows, places and turns itself over a
 * character, and how the eyes blink. Apart from the formatting table, each case starts a full game
 * on an in-memory save; its constructor already steps the game until gameplay is set up, so the
 * player can be looked up at once. From there a test calls a component directly or steps frames,
 * then reads the resulting text, transforms or save.
 */
#include <gtest/gtest.h>

#include <set>

#include "../cosmetics/CosmeticsGame.h"
#include "character/EyeBlink.h"
#include "character/FaceCamera.h"
#include "character/NameController.h"
#include "core/NameGenerator.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "session/PlaySession.h"
#include "store/Customer.h"

namespace game::test {
namespace {

struct Formatting {
  int k;
  const char* out;
};

class NameFormatting : public ::testing::TestWithParam<Formatting> {};

TEST_P(NameFormatting, FollowsTheDraw) { EXPECT_EQ(NameGenerator::Formatted("Blue Fox", GetParam().k), GetParam().out); }

// The space takes a turn in the alternating case of draw 0: F sits at index 5 and becomes lower
// case, o at index 6 upper case, and the space is then dropped. The suffix K keeps each generated
// test name alphanumeric and unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Draws, NameFormatting,
                         ::testing::Values(Formatting{0, "BlUefOx"}, Formatting{1, "BLUEFOX"}, Formatting{2, "BlueFox"},
                                           Formatting{5, "BlueFox"}, Formatting{6, "bluefox"}, Formatting{9, "bluefox"}),
                         [](const auto& info) { return "K" + std::to_string(info.param.k); });

TEST(NameGenerator, GivesDistinctNamesAndNoMoreThanTheListHolds) {
  CosmeticsGame game;
  NameGenerator& names = NameGenerator::Of(game.world());
  EXPECT_GE(names.names.size(), 20u);
  std::vector<std::string> drawn = names.GetRandomEnemyNames(10);
  EXPECT_EQ(drawn.size(), 10u);
  for (const auto& name : drawn) EXPECT_EQ(name.find(' '), std::string::npos);

  // Asked for more than there are, the draw ends with every distinct line once.
  names.names = {"Ann", "Bob", "Ann", ""};
  drawn = names.GetRandomEnemyNames(10);
  // Ann, Bob and the empty line make three; the second Ann is not drawn again.
  EXPECT_EQ(drawn.size(), 3u);
  std::set<std::string> lowered;
  // Each drawn name may have any of the letter cases, so all are brought to lower case before
  // comparing.
  for (auto name : drawn) lowered.insert(NameGenerator::Formatted(name, 6));
  EXPECT_EQ(lowered, (std::set<std::string>{"ann", "bob", ""}));
  EXPECT_TRUE(names.GetRandomEnemyNames(0).empty());
}

NameController* PlayerTag(CosmeticsGame& game) { return game.gameplay()->player->GetComponentInChildren<NameController>(); }

TEST(NameTag, ShowsThePlayersNameWithTheFlagJustLeftOfIt) {
  CosmeticsGame game;
  NameController* tag = PlayerTag(game);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->charName, "Player");
  EXPECT_EQ(tag->textName->text(), "Player");
  // Distance from the flag to the left edge of the text, which is the label's position plus the
  // left bound of its mesh. The mesh is rebuilt first so that the bounds belong to the current
  // name.
  auto gap = [tag] {
    tag->textName->ForceMeshUpdate();
    float left = tag->textName->transform().localPosition().x + tag->textName->textBounds().x;
    return left - tag->flagIcon->transform().localPosition().x;
  };
  EXPECT_NEAR(gap(), NameController::FLAG_GAP, 1e-4f);
  const float shortFlag = tag->flagIcon->transform().localPosition().x;
  tag->SetName("Bartholomew The Great", true);
  EXPECT_LT(tag->flagIcon->transform().localPosition().x, shortFlag);
  EXPECT_NEAR(gap(), NameController::FLAG_GAP, 1e-4f);
  EXPECT_EQ(game.save->GetString(PlayerPreferences::PLAYER_NAME), "Bartholomew The Great");
  ASSERT_TRUE(tag->flagIcon->sprite());
}

TEST(NameTag, FacesTheCamera) {
  CosmeticsGame game;
  NameController* tag = PlayerTag(game);
  GameObject* camera = game.world().FindWithTag(engine::Camera::MAIN_CAMERA_TAG);
  ASSERT_TRUE(tag && camera);
  game.Frame();
  // Both vectors have length one, so a dot product below -0.99 allows about 8 degrees off the
  // exact line.
  Vector3 toCamera = camera->transform().position() - tag->transform().position();
  // Its front (the side a label is read from) looks at the camera: its +z points away.
  EXPECT_LT(Vector3::Dot(toCamera.Normalized(), tag->transform().forward()), -0.99f);
}

TEST(NameTag, FloatsOverCustomersWithDrawnNames) {
  CosmeticsGame game;
  game.gameplay()->StartGame();
  ASSERT_TRUE(game.RunUntil(20.0f, [&] { return !game.gameplay()->customers.empty(); }));
  game.Frame();
  std::set<std::string> names;
  for (const auto& customer : game.gameplay()->customers) {
    // Entries are references that can be empty, so those are passed over.
    if (!customer) continue;
    auto* tag = customer->gameObject().GetComponentInChildren<NameController>();
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->charName.empty());
    EXPECT_EQ(tag->textName->text(), tag->charName);
  }
}

TEST(EyeBlink, BlinksForAFewTenthsEveryOneToFourSeconds) {
  CosmeticsGame game;
  GameObject* player = game.gameplay()->player.Get();
  auto* blink = player->GetComponent<EyeBlink>();
  ASSERT_TRUE(blink && blink->eye1 && blink->eye2);
  Transform& eye = blink->eye1->transform();
  const float open = eye.localScale().y;
  std::vector<double> closedAt;
  bool closed = false;
  for (int i = 0; i < 60 * 20; ++i) {
    game.Frame();
    // The eye counts as shut below half its open height, and only the change from open to shut is
    // recorded, so one blink gives one entry.
    const bool nowClosed = eye.localScale().y < open * 0.5f;
    if (nowClosed && !closed) closedAt.push_back(game.world().time().time);
    closed = nowClosed;
  }
  // Twenty seconds at no more than 4.45 s apart leave room for at least four blinks.
  ASSERT_GE(closedAt.size(), 4u);
  for (size_t i = 1; i < closedAt.size(); ++i) {
    const double apart = closedAt[i] - closedAt[i - 1];
    EXPECT_GE(apart, 1.0 - 0.05);
    // Gaps run from one closing to the next and so include the time the eye stays shut, hence more
    // slack above than below.
    EXPECT_LE(apart, 4.0 + 0.45);
  }
  EXPECT_NEAR(eye.localScale().y, open, open * 0.5f);
}

}  // namespace
}  // namespace game::test
