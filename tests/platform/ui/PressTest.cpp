#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/text/TextLabel.h"

using namespace engine;
using namespace engine::test;

namespace {

// Two buttons overlapping over x in [200, 300]: "under" first, "over" second (drawn on top).
class OverlappingButtons : public ::testing::Test {
 protected:
  OverlappingButtons() {
    under = scene.MakeButton("under", 100, 100, 200, 100, &underPresses);
    over = scene.MakeButton("over", 200, 100, 200, 100, &overPresses);
  }
  UiScene scene;
  int underPresses = 0, overPresses = 0;
  Button* under = nullptr;
  Button* over = nullptr;
};

}  // namespace

TEST_F(OverlappingButtons, APressHitsTheTopmostButtonOnly) {
  scene.Tap({250, 150});
  EXPECT_EQ(overPresses, 1);
  EXPECT_EQ(underPresses, 0);
  scene.Tap({150, 150});  // only the lower one is there
  EXPECT_EQ(underPresses, 1);
  over->transform().SetAsFirstSibling();  // now drawn first, so beneath
  scene.Tap({250, 150});
  EXPECT_EQ(underPresses, 2);
  EXPECT_EQ(overPresses, 1);
  scene.Tap({500, 500});  // nothing there
  EXPECT_EQ(underPresses + overPresses, 3);
}

TEST_F(OverlappingButtons, ANonInteractableButtonOnTopTakesThePressAndDoesNothing) {
  over->SetInteractable(false);
  scene.Tap({250, 150});
  scene.Tap({350, 150});
  EXPECT_EQ(overPresses, 0);
  EXPECT_EQ(underPresses, 0);
  over->Press();  // a scripted press obeys the same flag
  EXPECT_EQ(overPresses, 0);
  over->SetInteractable(true);
  scene.Tap({250, 150});
  EXPECT_EQ(overPresses, 1);
}

TEST_F(OverlappingButtons, AHiddenButtonLetsThePressThrough) {
  over->gameObject().SetActive(false);
  scene.Tap({250, 150});
  EXPECT_EQ(underPresses, 1);
  EXPECT_EQ(overPresses, 0);
}

TEST_F(OverlappingButtons, APressCountsOnReleaseOverTheButtonItBeganOn) {
  scene.Press({150, 150});
  EXPECT_EQ(underPresses, 0);
  scene.MoveTo({160, 160});
  scene.Release();
  EXPECT_EQ(underPresses, 1);
  // Dragged off onto the other button: neither counts it.
  scene.Press({150, 150});
  scene.MoveTo({350, 150});
  scene.Release();
  EXPECT_EQ(underPresses, 1);
  EXPECT_EQ(overPresses, 0);
  // Made non-interactable while held down: the release does nothing.
  scene.Press({350, 150});
  over->SetInteractable(false);
  scene.Release();
  EXPECT_EQ(overPresses, 0);
}

TEST_F(OverlappingButtons, ChildrenDrawOverTheirParentsAndPassPressesUp) {
  // A label inside "under" that sticks out over "over": it is drawn after "under"'s image but
  // "over" comes later still, so "over" wins there; where only the label is, "under" gets it.
  RectTransform* label = scene.Element("label", under->transform(), {0, 0}, {0, 0}, {400, 40}, {0, -50});
  label->gameObject().AddComponent<TextLabel>()->SetText("BUY");
  scene.Tap({250, 70});  // only the label is there (it spans y 50..90)
  EXPECT_EQ(underPresses, 1);
  scene.Tap({250, 150});
  EXPECT_EQ(overPresses, 1);
  label->gameObject().GetComponent<TextLabel>()->raycastTarget = false;
  scene.Tap({250, 70});
  EXPECT_EQ(underPresses, 1);
}

TEST_F(OverlappingButtons, ACanvasSortedHigherLiesOnTopOfEarlierOnes) {
  Canvas* popup = scene.MakeCanvas("PopUp", 5);
  int popupPresses = 0;
  scene.MakeButton("ok", 0, 0, 720, 400, &popupPresses, &popup->transform());
  scene.Tap({250, 150});
  EXPECT_EQ(popupPresses, 1);
  popup->sortingOrder = -1;
  scene.Tap({250, 150});
  EXPECT_EQ(overPresses, 1);
}

TEST_F(OverlappingButtons, AFullScreenImageBlocksWhatIsBeneath) {
  scene.Element("DIMBg", scene.canvas->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1})
      ->gameObject()
      .AddComponent<Image>();
  scene.Tap({250, 150});
  EXPECT_EQ(overPresses + underPresses, 0);
}

TEST(ButtonListeners, HandlersAreAddedAndRemovedByHandle) {
  UiScene scene;
  Button* button = scene.MakeButton("b", 0, 0, 100, 100, nullptr);
  std::vector<int> calls;
  ListenerHandle first = button->onClick.AddListener([&] { calls.push_back(1); });
  button->onClick.AddListener([&] { calls.push_back(2); });
  button->Press();
  button->onClick.RemoveListener(first);
  button->Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
  button->Press();
  EXPECT_EQ(calls.size(), 3u);
}

TEST(ButtonListeners, HandlersMayChangeTheListOrDestroyTheButtonWhileItRuns) {
  UiScene scene;
  Button* button = scene.MakeButton("b", 0, 0, 100, 100, nullptr);
  std::vector<int> calls;
  ListenerHandle second;
  // The first handler replaces the others, as a pop-up does when it updates its actions.
  button->onClick.AddListener([&] {
    calls.push_back(1);
    button->onClick.RemoveListener(second);
    button->onClick.AddListener([&] { calls.push_back(3); });
  });
  second = button->onClick.AddListener([&] { calls.push_back(2); });
  button->Press();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  button->Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
  // A handler that closes the dialog destroys the button under its own press.
  Ref<Button> ref = button;
  button->onClick.AddListener([&] { scene.world.Destroy(&button->gameObject()); });
  button->onClick.AddListener([&] { calls.push_back(4); });
  scene.Tap({50, 50});
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(calls.back(), 4);
  scene.Tap({50, 50});  // nothing left to press
}
