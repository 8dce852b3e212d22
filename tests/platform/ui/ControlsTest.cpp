/*
 * Drives the slider, the text field and the grid layout through small canvas scenes and checks the
 * values, events and rectangles that result. Pointer tests press, move and release at canvas
 * points, while typing goes through the world's input queue and is followed by one frame.
 * Listeners set up in the scene constructors write to a log, so tests can check which events fired
 * and in what order. The last test covers the conversions between world, screen and canvas points.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/camera/CameraSystem.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

using namespace engine;
using namespace engine::test;

namespace {

// A slider 400 units wide at canvas x 100..500, with a fill that stretches over the slider.
struct SliderScene : UiScene {
  // The listener records each value it hears, so a test can tell a silent change from an announced
  // one.
  SliderScene() {
    RectTransform* rect = Element("LevelProgress", {0, 0}, {0, 0}, {400, 40}, {100, 100});
    rect->gameObject().AddComponent<Image>();
    slider = rect->gameObject().AddComponent<Slider>();
    fill = Element("Fill", rect->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    slider->fillRect = fill;
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> heard;
};

}  // namespace

// Of five changes three are heard: the repeated 40 is no change, 250 is held to 100, -3 becomes 0
// without notice, and 33.6 is rounded to 34.
TEST(Slider, ValuesStayInRangeAndListenersHearRealChanges) {
  SliderScene s;
  s.slider->SetMaxValue(100);
  s.slider->SetValue(40);
  s.slider->SetValue(40);
  s.slider->SetValue(250);
  s.slider->SetValueWithoutNotify(-3);
  EXPECT_EQ(s.slider->value(), 0);
  s.slider->SetWholeNumbers(true);
  s.slider->SetValue(33.6f);
  EXPECT_EQ(s.heard, (std::vector<float>{40, 100, 34}));
  EXPECT_NEAR(s.slider->normalizedValue(), 0.34f, 1e-6f);
  // The fill covers the slider up to the value.
  EXPECT_NEAR(s.fill->canvasRect().width, 400 * 0.34f, 1e-3f);
}

TEST(Slider, PressingAndDraggingSetTheValueFromThePointer) {
  SliderScene s;
  // The slider starts at x 100 and is 400 wide, so (200 - 100) / 400 = 0.25 of its default range
  // from 0 to 1.
  s.Press({200, 120});
  EXPECT_NEAR(s.slider->value(), 0.25f, 1e-5f);
  s.MoveTo({400, 500});  // dragging counts along the slider only
  EXPECT_NEAR(s.slider->value(), 0.75f, 1e-5f);
  // Well past the right end at x 500, so the value stops at 1.
  s.MoveTo({900, 120});
  EXPECT_EQ(s.slider->value(), 1.0f);
  s.Release();
  s.MoveTo({100, 120});  // no longer held
  EXPECT_EQ(s.slider->value(), 1.0f);
  s.slider->SetInteractable(false);
  // This point would give 0.25 if the slider still took presses.
  s.Press({200, 120});
  EXPECT_EQ(s.slider->value(), 1.0f);
}

namespace {

// A name field: the field's image at canvas x 100..500, its text label and placeholder inside.
struct FieldScene : UiScene {
  FieldScene() {
    RectTransform* rect = Element("EnterName", {0, 0}, {0, 0}, {400, 60}, {100, 300});
    rect->gameObject().AddComponent<Image>();
    field = rect->gameObject().AddComponent<InputField>();
    label = MakeLabel("Text", rect);
    hint = MakeLabel("Placeholder", rect);
    hint->SetText("Your name");
    field->textComponent = label;
    field->placeholder = hint;
    field->onSubmit.AddListener([this](const std::string& t) { log.push_back("submit " + t); });
    field->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end " + t); });
    world.Frame(kFrame);
  }
  // The world goes after this scene's log, and a focused field ends its edit as it goes.
  ~FieldScene() { field->onEndEdit.RemoveAllListeners(); }
  // The label is kept out of hit testing, so a press on the text lands on the field behind it.
  TextLabel* MakeLabel(const std::string& name, RectTransform* parent) {
    RectTransform* r = Element(name, parent->transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0}, {1, 1});
    auto* l = r->gameObject().AddComponent<TextLabel>();
    l->SetAlignment(TextAlignment::Left);
    l->raycastTarget = false;
    return l;
  }
  // Each call is one frame of input. Tests use separate calls where one key has to take effect
  // before the next text arrives.
  void Type(const std::string& text, std::initializer_list<const char*> keys = {}) {
    world.inputQueue().TypeText(text);
    for (const char* k : keys) world.inputQueue().KeyDown(k);
    world.Frame(kFrame);
  }
  InputField* field = nullptr;
  TextLabel* label = nullptr;
  TextLabel* hint = nullptr;
  std::vector<std::string> log;
};

}  // namespace

TEST(InputField, APressFocusesItAndTypedTextGoesInAtTheCaret) {
  FieldScene s;
  s.Type("ignored");  // not focused yet
  EXPECT_EQ(s.field->text(), "");
  s.Tap({300, 330});
  ASSERT_TRUE(s.field->isFocused());
  EXPECT_EQ(s.ui.selected(), s.field);
  s.Type("Bobb");
  // Removes the extra "b", and the Home key in the next frame then puts the caret in front of
  // "Bob".
  s.Type("", {InputField::KEY_BACKSPACE});
  s.Type("", {InputField::KEY_HOME});
  s.Type("\xC3\x89l\n");  // "Él", and a new line a one-line field drops
  EXPECT_EQ(s.field->text(), "\xC3\x89lBob");
  // The caret counts characters, not bytes: "É" takes two bytes in UTF-8, yet after "Él" the caret
  // is at 2.
  EXPECT_EQ(s.field->caretPosition(), 2);
  EXPECT_EQ(s.label->text(), s.field->text());
  EXPECT_FALSE(s.hint->enabled());
  // Return submits first and ends the edit after that, and the log below checks this order.
  s.Type("", {InputField::KEY_RETURN});
  EXPECT_FALSE(s.field->isFocused());
  EXPECT_EQ(s.log, (std::vector<std::string>{"submit \xC3\x89lBob", "end \xC3\x89lBob"}));
}

TEST(InputField, APressPutsTheCaretAtTheNearestCharacterBoundary) {
  FieldScene s;
  s.field->SetText("abcdef");
  const TextCharacter& d = s.label->characterInfo(3);
  // A fifth of the way into "d" is nearer to its left edge, so the caret belongs at boundary 3,
  // between "c" and "d".
  float x = s.label->transform().position().x + d.origin.x + 0.2f * d.advance;  // just into "d"
  s.Tap({x, 330});
  EXPECT_EQ(s.field->caretPosition(), 3);
  s.Type("X");
  EXPECT_EQ(s.field->text(), "abcXdef");
}

TEST(InputField, PressingElsewhereEndsTheEditAndTheLimitHolds) {
  FieldScene s;
  // Typing "Alexander" then leaves its first five characters; the rest is dropped.
  s.field->characterLimit = 5;
  s.Tap({300, 330});
  s.Type("Alexander");
  EXPECT_EQ(s.field->text(), "Alexa");
  s.Tap({600, 1000});  // nothing there: the field loses focus
  EXPECT_FALSE(s.field->isFocused());
  EXPECT_EQ(s.ui.selected(), nullptr);
  // Losing focus ends the edit without a submit.
  EXPECT_EQ(s.log, (std::vector<std::string>{"end Alexa"}));
  s.Type("zzz");
  EXPECT_EQ(s.field->text(), "Alexa");
  // Emptying the text from code brings the placeholder back at once, without a frame in between.
  s.field->SetText("");
  EXPECT_TRUE(s.hint->enabled());
}

namespace {

struct GridScene : UiScene {
  // The cells start as 10 by 10 squares anchored to the centre, so the sizes and positions checked
  // later can only come from the grid.
  GridScene() {
    container = Element("itemGridContainer", {0, 0}, {0, 1}, {350, 600}, {0, 1000});
    grid = container->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 120};
    grid->spacing = {10, 20};
    grid->padding = {10, 10, 5, 0};
    for (int i = 0; i < 5; ++i)
      cells.push_back(Element("cell" + std::to_string(i), container->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                              {10, 10}, {0, 0}));
  }
  Rect CellRect(int i) const { return cells[static_cast<size_t>(i)]->canvasRect(); }
  RectTransform* container = nullptr;
  GridLayoutGroup* grid = nullptr;
  std::vector<RectTransform*> cells;
};

}  // namespace

TEST(GridLayoutGroup, CellsFillRowsFromTheTopLeft) {
  GridScene g;
  g.world.Frame(kFrame);
  // 350 wide less the padding holds three 100-unit cells with 10 between them.
  EXPECT_EQ(g.grid->ColumnCount(), 3);
  // Canvas y grows upwards and a rectangle's y is its lower edge. The first row is therefore at
  // top - 120, and the second, after a gap of 20 and another cell, at top - 260. Across, a cell
  // and its gap take 110, which puts the third cell at 10 + 220 = 230.
  const float top = 1000 - 5;  // the grid's top edge less the top padding
  EXPECT_EQ(g.CellRect(0), (Rect{10, top - 120, 100, 120}));
  EXPECT_EQ(g.CellRect(2), (Rect{230, top - 120, 100, 120}));
  EXPECT_EQ(g.CellRect(3), (Rect{10, top - 260, 100, 120}));
  EXPECT_EQ(g.CellRect(4), (Rect{120, top - 260, 100, 120}));
}

TEST(GridLayoutGroup, FixedColumnsAlignmentAndHiddenChildren) {
  GridScene g;
  g.grid->constraint = GridConstraint::FixedColumnCount;
  g.grid->constraintCount = 2;
  g.grid->childAlignment = ChildAlignment::UpperCenter;
  // A hidden child takes up no slot: cells 1 and 2 fill the first row and cell 3 opens the second.
  g.cells[0]->gameObject().SetActive(false);
  // Lays the children out directly, so the new settings show without running a frame.
  g.grid->LayOutChildren();
  // Two columns 210 wide, centred in the 330 between the paddings: 60 to spare on each side.
  EXPECT_EQ(g.CellRect(1).x, 10 + 60);
  EXPECT_EQ(g.CellRect(2).x, 10 + 60 + 110);
  EXPECT_EQ(g.CellRect(3).x, 10 + 60);
  EXPECT_EQ(g.CellRect(3).y, 1000 - 5 - 260);
}

TEST(UiSystem, WorldPointsReachTheCanvasThroughTheMainCamera) {
  UiScene scene;
  GameObject* cam = scene.world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  // The point lies straight ahead of the camera, so it maps to the middle of the 720 by 1560
  // canvas, and z keeps its distance of 10.
  Vector3 p = scene.ui.WorldToCanvasPoint({0, 0, 10});
  EXPECT_NEAR(p.x, 360, 1e-3f);
  EXPECT_NEAR(p.y, 780, 1e-3f);
  EXPECT_NEAR(p.z, 10, 1e-4f);
  // The screen has 1.5 pixels to a canvas unit: 1080 / 1.5 = 720 and 2340 / 1.5 = 1560. The next
  // check multiplies by the same factor.
  EXPECT_EQ(scene.ui.ScreenToCanvas({1080, 2340}), Vector2(720, 1560));
  EXPECT_EQ(scene.ui.CanvasToScreen({360, 100}), Vector2(540, 150));
}
