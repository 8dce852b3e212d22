/*
 * Checks how anchors, pivot, size delta and anchored position become rectangles, through nesting,
 * screen changes, direct moves, reparenting and batched creation. Each test builds its own
 * UiScene, whose 1080 × 2340 screen gives a 720 × 1560 canvas, so expectations for centre-anchored
 * elements start from (360, 780). Many checks read a value straight after a setter with no frame
 * between, so they also require it to be current on read. Where a frame runs first, they require
 * layout to keep the placement.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/text/TextLabel.h"

using namespace engine;
using namespace engine::test;

namespace {

// Compares within a thousandth of a unit, since the rectangles come out of float arithmetic.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST(RectTransform, AnchorsAndPivotsPlaceElementsUnderEveryScreenAspect) {
  UiScene scene;
  // With anchor and pivot both at the top right, the offset (-20, -30) places that corner. The 100
  // × 50 size then puts the lower left at (w - 120, h - 80).
  RectTransform* corner = scene.Element("corner", {1, 1}, {1, 1}, {100, 50}, {-20, -30});
  // Anchors from (0, 0) to (1, 1) make the size delta relative to the parent: -40 leaves the panel
  // 40 units smaller each way, a margin of 20 per side because it is centred.
  RectTransform* stretched = scene.Element("panel", scene.canvas->transform(), {0, 0}, {0.5f, 0.5f}, {-40, -40},
                                           {0, 0}, {1, 1});
  RectTransform* bottom = scene.Element("bar", {0.5f, 0}, {0.5f, 0}, {100, 60}, {0, 10});
  RectTransform* inCorner = scene.Element("dot", corner->transform(), {0, 0}, {0, 0}, {10, 10}, {5, 5});

  struct Screen {
    Vector2 pixels;
    float canvasWidth, canvasHeight;
  };
  // Portrait phones are 720 units wide; past 9:16 (landscape) the canvas is 1280 units tall and
  // grows wider, so the HUD keeps its size.
  for (Screen s : {Screen{{1080, 2340}, 720, 1560}, Screen{{720, 1280}, 720, 1280},
                   Screen{{2340, 1080}, 2340.0f * 1280.0f / 1080.0f, 1280}}) {
    SCOPED_TRACE(s.canvasHeight);
    // SetScreen also runs a frame, so the canvas has its new size before the checks below.
    scene.SetScreen(s.pixels);
    const float w = s.canvasWidth, h = s.canvasHeight;
    // The landscape width is 2340 × 1280 / 1080, about 2773.33, so it gets a wider tolerance than
    // the height.
    EXPECT_NEAR(scene.ui.canvasSize().x, w, 1e-2f);
    EXPECT_NEAR(scene.ui.canvasSize().y, h, 1e-3f);
    ExpectRect(corner->canvasRect(), w - 120, h - 80, 100, 50);
    ExpectNear(corner->transform().position(), {w - 20, h - 30, 0});  // the pivot, in canvas units
    ExpectRect(stretched->canvasRect(), 20, 20, w - 40, h - 40);
    ExpectNear(stretched->transform().position(), {w / 2, h / 2, 0});
    ExpectRect(bottom->canvasRect(), w / 2 - 50, 10, 100, 60);
    // Measured from the parent's lower left corner: w - 120 + 5 and h - 80 + 5.
    ExpectRect(inCorner->canvasRect(), w - 115, h - 75, 10, 10);
    // Pixels are canvas units times the screen's width over the canvas's.
    const float k = s.pixels.x / w;
    // The scale is 1.5 on the tall phone, 1 at 720 × 1280 and 0.84375 in landscape. One factor
    // serves both axes.
    ExpectRect(corner->screenRect(), (w - 120) * k, (h - 80) * k, 100 * k, 50 * k);
    // A screen change moves the element but must not rewrite its anchored position.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -30));
  }
}

TEST(RectTransform, ASafeAreaChildCoversTheSafeArea) {
  UiScene scene;
  RectTransform* safe = scene.Element("SafeArea", scene.canvas->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0},
                                      {1, 1});
  // The size delta is zero, so the edges lie exactly on the anchors: 2240 / 2340 of the height is
  // 2240 px, leaving 100 px free at the top.
  safe->SetAnchorMax({1, 2240.0f / 2340.0f});
  ExpectRect(safe->screenRect(), 0, 0, 1080, 2240);
  // The canvas itself still covers the whole screen; just the child is cut down.
  EXPECT_EQ(scene.canvas->pixelRect(), (Rect{0, 0, 1080, 2340}));
}

TEST(RectTransform, ADirectMoveOfTheTransformIsReadBackAsAnchoredPosition) {
  UiScene scene;
  RectTransform* rect = scene.Element("finger", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {140, -90});
  Vector3 local = rect->transform().localPosition();
  // What a tween of the local x does: the element moves and stays moved through layout.
  rect->transform().SetLocalPosition({local.x - 225, local.y, 3});
  // 140 - 225 = -85. The anchors are a single point, so a change of local position carries over to
  // the anchored position one for one.
  EXPECT_EQ(rect->anchoredPosition(), Vector2(-85, -90));
  scene.world.Frame(kFrame);
  // A frame of layout must not put the element back where the earlier anchored position had it.
  ExpectNear(rect->transform().localPosition(), {local.x - 225, local.y, 3});
  // Setting the anchored position keeps the depth someone else gave it.
  rect->SetAnchoredPosition({0, 0});
  EXPECT_EQ(rect->transform().localPosition().z, 3);
}

TEST(RectTransform, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
  UiScene scene;
  RectTransform* panel = scene.Element("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
  RectTransform* close = scene.Element("close", panel->transform(), {1, 1}, {1, 1}, {20, 20}, {-5, -5});
  // The panel's top right corner is at (460, 830). The button's pivot sits 5 units inside it and
  // the button reaches 20 further, hence the 25.
  ExpectRect(close->canvasRect(), 360 + 100 - 25, 780 + 50 - 25, 20, 20);
  panel->SetSizeDelta({400, 300});
  // No frame has run since the resize. The corner is now at (560, 930), and the button keeps its
  // distance to it.
  ExpectRect(close->canvasRect(), 360 + 200 - 25, 780 + 150 - 25, 20, 20);
  panel->SetPivot({0, 0});  // the panel now grows from its anchor point
  // The pivot point stays on the anchor at (360, 780), so changing the pivot shifts the rectangle:
  // its lower left corner is now there instead of its centre.
  ExpectRect(panel->canvasRect(), 360, 780, 400, 300);
  ExpectRect(close->canvasRect(), 360 + 400 - 25, 780 + 300 - 25, 20, 20);
}

TEST(RectTransform, ScaledAndTurnedElementsHitWhereTheyAreDrawn) {
  UiScene scene;
  RectTransform* cell = scene.Element("cell", {0, 0}, {0.5f, 0.5f}, {100, 40}, {200, 200});
  cell->transform().SetLocalScale({2, 2, 1});
  // Scale 2 doubles the half width from 50 to 100 around the pivot at x = 200, so 95 units out is
  // a hit and 105 is a miss.
  EXPECT_TRUE(cell->ContainsScreenPoint(scene.Pixels({200 + 95, 200})));
  EXPECT_FALSE(cell->ContainsScreenPoint(scene.Pixels({200 + 105, 200})));
  cell->transform().SetLocalEulerAngles({0, 0, 90});  // now 80 wide and 200 tall
  EXPECT_TRUE(cell->ContainsScreenPoint(scene.Pixels({200, 200 + 95})));
  // After the turn the half width is 40, so 50 units sideways misses although it was inside
  // before.
  EXPECT_FALSE(cell->ContainsScreenPoint(scene.Pixels({200 + 50, 200})));
  // The rectangle includes scale and rotation: 200 - 40 = 160 and 200 - 100 = 100.
  ExpectRect(cell->canvasRect(), 160, 100, 80, 200);
}

TEST(RectTransform, ALabelOnTheCanvasAlignsInItsRectangle) {
  UiScene scene;
  RectTransform* rect = scene.Element("price", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}, {0, 0});
  auto* label = rect->gameObject().AddComponent<TextLabel>();
  label->SetText("4,000");
  label->SetAlignment(TextAlignment::Left);
  // Character origins are measured from the pivot, so the left edge of a centred 200 unit
  // rectangle is at -100.
  EXPECT_NEAR(label->characterInfo(0).origin.x, -100, 1e-3f);
  rect->SetSizeDelta({300, 50});
  EXPECT_NEAR(label->characterInfo(0).origin.x, -150, 1e-3f);
  rect->SetPivot({0, 0.5f});
  // With the pivot on the left edge, that edge is the origin, whatever the width.
  EXPECT_NEAR(label->characterInfo(0).origin.x, 0, 1e-3f);
}

TEST(RectTransform, AnElementMadeFromAPlacedObjectKeepsItsPlace) {
  UiScene scene;
  GameObject* icon = scene.world.CreateObject("icon", &scene.canvas->transform());
  // The position is set before the RectTransform exists, so adding the component has to derive the
  // anchored position from it instead of resetting it.
  icon->transform().SetLocalPosition({30, 40, 1});
  auto* rect = icon->AddComponent<RectTransform>();
  ExpectNear(icon->transform().localPosition(), {30, 40, 1});
  EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 40));  // centre anchors: relative to the centre
  scene.world.Frame(kFrame);
  ExpectNear(icon->transform().position(), {390, 820, 1});
}

TEST(RectTransform, SizesFollowAnAncestorMovedUnderAnotherParentAtOnce) {
  UiScene scene;
  RectTransform* small = scene.Element("small", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
  RectTransform* big = scene.Element("big", {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 300}, {0, 0});
  // A module whose root and content both stretch over their parents.
  RectTransform* root = scene.Element("module", small->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1});
  RectTransform* content = scene.Element("content", root->transform(), {0, 0}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
                                         {1, 1});
  // The root takes the full 100 × 100 of its parent, and the content is 20 less each way.
  EXPECT_EQ(content->size(), Vector2(80, 80));
  root->transform().SetParent(&big->transform(), false);
  // The content itself was not moved; its size has to follow through the root to the new parent:
  // 500 - 20 by 300 - 20, before a frame runs.
  EXPECT_EQ(content->size(), Vector2(480, 280));
  scene.world.Frame(kFrame);
  ExpectRect(content->canvasRect(), 360 - 240, 780 - 140, 480, 280);
}

TEST(RectTransform, ATemplateGivesItsFieldsBeforeCreationAndAnAnchoredPositionWins) {
  UiScene scene;
  RectTransform* placed = nullptr;
  RectTransform* anchored = nullptr;
  {
    CreationBatch batch(scene.world);  // as a template instance is built
    GameObject* a = scene.world.CreateObject("a", &scene.canvas->transform());
    a->transform().SetLocalPosition({-300, 700, 0});
    placed = a->AddComponent<RectTransform>();
    // Set after the local position, so the anchored position can't be fixed when the component is
    // added; it depends on these anchors.
    placed->SetAnchors({0, 1}, {0, 1});
    placed->SetSizeDelta({50, 50});
    GameObject* b = scene.world.CreateObject("b", &scene.canvas->transform());
    b->transform().SetLocalPosition({-300, 700, 0});
    anchored = b->AddComponent<RectTransform>();
    anchored->SetAnchors({0, 1}, {0, 1});
    // Given explicitly, this replaces the local position set above.
    anchored->SetAnchoredPosition({40, -40});
    batch.Finish();
  }
  // The transform's place is kept, read against the final anchors.
  ExpectNear(placed->transform().position(), {60, 1480, 0});
  // Local (-300, 700) from the centre (360, 780) is (60, 1480) on the canvas. The anchor is the
  // top left corner (0, 1560), which leaves (60, -80).
  EXPECT_EQ(placed->anchoredPosition(), Vector2(60, -80));
  // From the same corner, (40, -40) gives (40, 1520).
  ExpectNear(anchored->transform().position(), {40, 1520, 0});
}
