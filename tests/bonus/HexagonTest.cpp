/*
 * Exercises hexagon tile fields and the tap prompt in a world without managers. A test configures
 * a field, steps a frame so that its tiles are laid, then touches a tile and samples colour,
 * height and scale at chosen moments. Those moments are sums of the decay and regeneration times
 * set in Field, so changing either time means reworking the Run lengths. The prompt test is
 * independent of the fields and measures its rhythm frame by frame.
 */
#include <cmath>
#include <vector>

#include "BonusWorld.h"
#include "bonus/HexagonController.h"
#include "bonus/HexagonField.h"
#include "ui/TapTapController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/resources/Instantiate.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color BASE{0.2f, 0.6f, 1, 1}, OUTLINE{1, 1, 1, 1}, TOUCHED{1, 0.3f, 0.2f, 1};

// Within what the grey tween (out-quad, so quick at first) moves in the two frames after a fade.
bool Near(Color a, Color b) {
  // The limit applies to each channel by itself, alpha included: red 0.2 against 0.24 passes,
  // against 0.26 it does not.
  return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f &&
         std::fabs(a.a - b.a) < 0.05f;
}

class HexagonTest : public BonusWorld {
 protected:
  // A field of the game's own tile, as the paths set one up.
  HexagonField* Field(Vector3 at, int size, float padding, bool regenerating) {
    // The settings are assigned after the component is added and no frame runs in between, so
    // callers must step a frame before asking for tiles.
    GameObject* o = world.CreateObject("HexagonField");
    o->transform().SetPosition(at);
    auto* field = o->AddComponent<HexagonField>();
    field->hexagonTemplate = "Prefabs/RunnerPaths/Hexagon";
    field->fieldSize = size;
    field->hexagonSize = 1.1f;
    field->hexagonHeight = 0.5f;
    field->hexagonPadding = padding;
    field->baseColor = BASE;
    field->outlineColor = OUTLINE;
    field->touchedColor = TOUCHED;
    field->hexagonDecayTime = 0.4f;
    field->isRegenerating = regenerating;
    field->regenTime = 2.0f;
    return field;
  }
  // Looks only below the field, so a hexagon elsewhere in the world is not returned.
  std::vector<HexagonController*> Tiles(HexagonField& field) {
    return field.gameObject().GetComponentsInChildren<HexagonController>();
  }
};

TEST_F(HexagonTest, TilesInterlockInRowsAroundTheFieldItself) {
  const Vector3 at{-6.8f, -0.2f, 258};
  HexagonField* field = Field(at, 3, 0, false);
  Frame();
  std::vector<HexagonController*> tiles = Tiles(*field);
  ASSERT_EQ(tiles.size(), 9u);
  // Measured from the tile: its width across the flats, its height, and the row pitch its
  // "InnerSize" gives.
  auto* body = tiles[0]->GetComponent<engine::MeshRenderer>();
  const float w = body->bounds().size().x, h = body->bounds().size().y;
  const float d = tiles[0]->transform().Find("InnerSize")->gameObject().GetComponent<engine::MeshRenderer>()->bounds().size().z;
  // 1.1 * 0.866 is about 0.953, the flat-to-flat width; the row pitch checked below is 1.1 * 0.75
  // = 0.825.
  EXPECT_NEAR(w, 1.1f * 0.866f, 0.01f);
  EXPECT_NEAR(h, 0.5f, 1e-4f);
  EXPECT_NEAR(d, 1.1f * 0.75f, 1e-4f);
  // Offsets run row by row, three tiles each. The middle row is shifted by half a width, so its x
  // values are about -0.476, 0.476 and 1.429 instead of -0.953, 0 and 0.953.
  const float expected[9][2] = {{-w, -d}, {0, -d}, {w, -d},  {-w / 2, 0}, {w / 2, 0},
                                {3 * w / 2, 0}, {-w, d}, {0, d}, {w, d}};
  for (int i = 0; i < 9; ++i) {
    const Vector3 p = tiles[static_cast<size_t>(i)]->transform().position();
    EXPECT_NEAR(p.x, at.x + expected[i][0], 1e-3f) << "tile " << i;
    // A tile's origin lies half its height below the field: -0.2 - 0.25 = -0.45.
    EXPECT_NEAR(p.y, at.y - h / 2, 1e-3f) << "tile " << i;
    EXPECT_NEAR(p.z, at.z + expected[i][1], 1e-3f) << "tile " << i;
    EXPECT_TRUE(tiles[static_cast<size_t>(i)]->gameObject().CompareTag("Platform"));
  }
  EXPECT_EQ(tiles[4]->baseScale, (Vector3{1.1f, 0.5f, 1.1f}));
  EXPECT_EQ(tiles[4]->baseRenderer->color(), BASE);
  EXPECT_EQ(tiles[4]->outlineRenderer->color(), OUTLINE);
  // Each tile colours its own materials.
  EXPECT_NE(tiles[4]->baseRenderer, tiles[5]->baseRenderer);
  // The measuring tile is gone.
  Frame();
  // Searches the whole world, so a leftover measuring tile outside the field would make this 10.
  EXPECT_EQ(world.FindObjectsOfType<HexagonController>().size(), 9u);
}

TEST_F(HexagonTest, AFieldOfNoSizeLaysNothing) {
  HexagonField* field = Field({}, 0, 0.05f, false);
  Run(0.1f);
  EXPECT_TRUE(Tiles(*field).empty());
  // The world-wide search also shows that no measuring tile is left behind.
  EXPECT_TRUE(world.FindObjectsOfType<HexagonController>().empty());
}

TEST_F(HexagonTest, AStoodOnTileFadesOnceThenSinksAndStaysDown) {
  HexagonField* field = Field({0, 0, 0}, 1, 0, false);
  Frame();
  HexagonController* tile = Tiles(*field).front();
  const float restY = tile->transform().position().y;
  for (int i = 0; i < 10; ++i) {
    tile->HexagonTouched();  // every physics step the player stands on it
    Frame();
  }
  EXPECT_TRUE(tile->isTouched);
  // Takes off the ten frames already run, ending two frames after a 0.4 s fade that began with the
  // first touch. Had later touches restarted it, the fade would still be running.
  Run(0.4f - 10 * kFrame + 2 * kFrame);
  EXPECT_TRUE(Near(tile->baseRenderer->color(), TOUCHED)) << "faded to the touched colour";
  EXPECT_TRUE(Near(tile->outlineRenderer->color(), BASE));
  Run(1.1f);
  EXPECT_NEAR(tile->transform().position().y, restY - HexagonController::FALL_DEPTH, 1e-3f);
  EXPECT_EQ(tile->transform().localScale(), Vector3::Zero());
  EXPECT_EQ(tile->baseRenderer->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Longer than the 3 s in which a regenerating tile returns, so one that came back by mistake
  // would be seen.
  Run(4.0f);
  EXPECT_TRUE(tile->isTouched);
  EXPECT_EQ(tile->transform().localScale(), Vector3::Zero());
}

TEST_F(HexagonTest, ARegeneratingTileCanBeTouchedAgainOnceItsColoursAreBack) {
  HexagonField* field = Field({0, 0, 0}, 1, 0, true);
  Frame();
  HexagonController* tile = Tiles(*field).front();
  const float restY = tile->transform().position().y;
  tile->HexagonTouched();
  Run(0.4f + 1.05f);  // faded, fallen and grey
  EXPECT_TRUE(tile->isTouched);
  // 2.45 s after the touch the tile accepts touches again, although it is not yet checked to be
  // back in place.
  Run(1.0f);  // colours restored after the grey
  EXPECT_FALSE(tile->isTouched);
  EXPECT_EQ(tile->baseRenderer->color(), BASE);
  EXPECT_EQ(tile->outlineRenderer->color(), OUTLINE);
  // The fall begins after the 0.4 s fade, so the return is due at 0.4 + 2 + 1 = 3.4 s; the three
  // runs add up to 3.45 s.
  Run(1.0f);  // back in place regenTime + 1 s after the fall began
  EXPECT_NEAR(tile->transform().position().y, restY, 1e-3f);
  EXPECT_EQ(tile->transform().localScale(), tile->baseScale);
  tile->HexagonTouched();
  EXPECT_TRUE(tile->isTouched);
}

TEST_F(HexagonTest, ThePromptTapsEveryHalfSecondUntilRemoved) {
  GameObject* prompt = engine::Instantiate(world, *world.GetService<engine::Resources>().LoadTemplate("Prefabs/UI/TapTap"));
  auto* controller = prompt->GetComponent<TapTapController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->fingerImg && controller->fingerFxImg && controller->text);
  Run(0.2f);
  EXPECT_EQ(prompt->transform().localScale(), Vector3::One());
  // The flash rises once a cycle: the times it crosses half way up are half a second apart.
  std::vector<double> rises;
  float last = controller->fingerFxImg->alpha();
  for (int i = 0; i < 120; ++i) {
    Frame();
    const float now = controller->fingerFxImg->alpha();
    // Counts only upward crossings; the flash fading back through one half is ignored.
    if (last < 0.5f && now >= 0.5f) rises.push_back(world.time().time);
    last = now;
  }
  // Three rises give at least two gaps, so the loop below cannot pass by having nothing to
  // compare.
  ASSERT_GE(rises.size(), 3u);
  // A crossing is noticed only at the end of a frame, so a measured gap can be off by up to one
  // frame.
  for (size_t i = 1; i < rises.size(); ++i) EXPECT_NEAR(rises[i] - rises[i - 1], 0.5, kFrame + 1e-4);
  // Frames continue after the prompt is destroyed, so its animation must cope with being cut off
  // mid-cycle.
  world.Destroy(prompt);
  Run(0.1f);
}

}  // namespace
}  // namespace game::test
