/*
 * Builds a shop cell from JSON text and checks that its component fields arrive in the live
 * objects. The fixture registers the component types, writes the text to a scratch folder and
 * points the world's Resources at that folder and registry. The test then loads the template,
 * instantiates it under the canvas, runs one frame and reads the components back. That covers
 * plain values, enum names, colours, nested structures and references to other objects, along with
 * the layout that follows from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "UiTestScene.h"
#include "platform/camera/CameraComponents.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/text/TextComponents.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"

using namespace engine;
using namespace engine::test;

namespace {

// One shop cell as a data file would give it, written to a scratch assets folder.
constexpr const char* CELL = R"({
  "name": "Cell",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                         "sizeDelta": [200, 260], "anchoredPosition": [20, -30]}},
    {"type": "Image", "fields": {"color": "#FF000080", "type": "Filled", "fillAmount": 0.25}},
    {"type": "Button", "fields": {"interactable": false}}
  ],
  "children": [
    {"name": "Price", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 40],
                                           "anchoredPosition": [0, 30]}},
      {"type": "TextLabel", "fields": {"text": "<size=20>4,000</size>", "alignment": "Left", "fontSize": 30}}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [180, 20]}},
      {"type": "Slider", "fields": {"fillRect": "Fill:RectTransform", "maxValue": 10, "value": 4,
                                    "wholeNumbers": true}}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
    {"name": "Grid", "components": [
      {"type": "RectTransform"},
      {"type": "GridLayoutGroup", "fields": {"padding": {"left": 5, "top": 2}, "constraint": "FixedColumnCount",
                                             "constraintCount": 3, "childAlignment": "UpperCenter"}}]},
    {"name": "Follower", "components": [
      {"type": "VirtualCamera", "fields": {"priority": 7, "follow": "..", "binding": "LockToTargetWithWorldUp"}}]}
  ]
})";

// Members are initialised before the constructor body runs, so the folder path, registry and scene
// are ready when the body uses them.
class UiComponentsTest : public ::testing::Test {
 protected:
  UiComponentsTest() {
    RegisterTextComponents(registry);
    RegisterCameraComponents(registry);
    RegisterUiComponents(registry);
    // An output stream does not create missing folders, so this has to come before the write.
    std::filesystem::create_directories(assets / "Prefabs");
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before a template is loaded.
    std::ofstream(assets / "Prefabs" / "Cell.json") << CELL;
    auto& resources = scene.world.GetService<Resources>();
    resources.SetRoot(assets);
    // Resources gets the address of the fixture's own registry, so types are looked up in what was
    // registered above.
    resources.SetRegistry(&registry);
  }
  ~UiComponentsTest() override { std::filesystem::remove_all(assets); }

  // One folder per process, so builds testing side by side do not share it.
  std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("ui-components-" + std::to_string(::getpid()));
  // Declared before the scene because members are destroyed in reverse order: the world goes
  // first, while the registry still exists.
  ComponentRegistry registry;  // outlives the world's templates
  UiScene scene;
};

}  // namespace

TEST_F(UiComponentsTest, ACellTemplateBuildsWithEveryFieldInPlace) {
  // The name is relative to the assets root and leaves out the .json extension.
  TemplateRef tpl = scene.world.GetService<Resources>().LoadTemplate("Prefabs/Cell");
  GameObject* cell = Instantiate(scene.world, *tpl, &scene.canvas->transform());
  scene.world.Frame(kFrame);

  auto* rect = cell->GetComponent<RectTransform>();
  // Anchor and pivot are the top left corner, so the top edge is 30 below the canvas height of
  // 1560 and the bottom another 260 down, at 1270.
  EXPECT_EQ(rect->canvasRect(), (Rect{20, 1560 - 30 - 260, 200, 260}));
  auto* image = cell->GetComponent<Image>();
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_EQ(image->color(), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillAmount(), 0.25f);
  EXPECT_FALSE(cell->GetComponent<Button>()->interactable());

  // The price label aligns in its rect, which stretches over the cell's width.
  auto* price = cell->transform().Find("Price")->gameObject().GetComponent<TextLabel>();
  // The size tags are markup and don't count; the characters are 4, the comma and three zeros.
  EXPECT_EQ(price->characterCount(), 5);
  // The tag's size wins over the component's fontSize of 30.
  EXPECT_EQ(price->characterInfo(0).fontSize, 20);
  // A size delta of 0 across makes the label as wide as the cell, 200, so its left edge is 100
  // from the centre pivot.
  EXPECT_NEAR(price->characterInfo(0).origin.x, -100, 1e-3f);

  auto* slider = cell->transform().Find("Bar")->gameObject().GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 4);
  // "Fill:RectTransform" names an object and a component on it, and resolves to the Fill child
  // under Bar.
  EXPECT_EQ(slider->fillRect.Get(), cell->transform().Find("Bar/Fill")->gameObject().GetComponent<RectTransform>());
  // The value is shown through the fill's right anchor: 4 of 10 gives 0.4.
  EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.4f, 1e-6f);

  auto* grid = cell->transform().Find("Grid")->gameObject().GetComponent<GridLayoutGroup>();
  // The order is left, right, top, bottom; the sides the data leaves out stay 0.
  EXPECT_EQ(grid->padding, (RectOffset{5, 0, 2, 0}));
  EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid->childAlignment, ChildAlignment::UpperCenter);

  auto* follower = cell->transform().Find("Follower")->gameObject().GetComponent<VirtualCamera>();
  EXPECT_EQ(follower->priority(), 7);
  // The path ".." leads to the parent, so the camera follows this instance of the cell.
  EXPECT_EQ(follower->follow.Get(), cell);
  EXPECT_EQ(follower->binding, FollowBinding::LockToTargetWithWorldUp);
}
