/*
 * Builds live objects from the templates and the scene in the test assets and checks what comes
 * out: field values, references, nested overrides, Awake timing and poses. The tests load through
 * resources() and look at the result through Child and GetComponent. gtest makes a fresh fixture
 * for each test, so a world and its cached resources are not shared between tests. The expected
 * numbers and names mirror the asset files, so an edit to an asset has to be matched here.
 */
#include <gtest/gtest.h>

#include "tests/platform/resources/ResourceFixture.h"

using namespace engine;
using namespace testcomponents;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Compares axis by axis with a tolerance of 1e-4, because vectors turned by a quaternion carry
// rounding error and would fail an exact comparison. A failure is reported at the lines in this
// helper, not at the call.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Takes a slash-separated path relative to o, such as "Slot/Spot". A path that finds nothing gives
// nullptr, so a caller that goes straight on to a member relies on the object being there.
GameObject* Child(GameObject* o, std::string_view path) {
  Transform* t = o->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

using InstantiateTest = ResourceFixture;

TEST_F(InstantiateTest, EveryFieldKindArrivesAsWritten) {
  GameObject* o = Instantiate(world, *resources().LoadTemplate("Prefabs/AllKinds"));
  auto* h = o->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(o->name(), "AllKinds");  // a root without a name takes the file's
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->count, -12);
  // 200 fits a uint8_t but not a signed byte, so this also shows that the upper half of the range
  // arrives unchanged.
  EXPECT_EQ(h->small, 200);
  // 2.5 and the 0.125 below have exact binary forms, so they can be compared without a tolerance.
  EXPECT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->precise, 0.125);
  EXPECT_EQ(h->label, "hello");
  EXPECT_EQ(h->kind, Kind::Fruit);
  EXPECT_EQ(h->kinds, (std::vector<Kind>{Kind::Drink, Kind::Meat, Kind::Fruit}));  // by name or number
  EXPECT_EQ(h->size2, Vector2(1, 2));
  EXPECT_EQ(h->offset, Vector3(1, 2, 3));
  ExpectNear(h->turn * Vector3::Forward(), Vector3::Right());  // a yaw of 90 faces +x
  EXPECT_NEAR(h->tint.r, 1.0f, 1e-6f);
  // Alpha is a byte divided by 255, so 128 gives about 0.502 and not 0.5.
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h->icon, resources().LoadSprite("Sprites/Dot"));
  EXPECT_EQ(h->material, resources().LoadMaterial("Materials/Red"));
  EXPECT_EQ(h->volume(), 0.25f);  // through the property's setter
  EXPECT_FALSE(h->target);
  // A Ref<Marker> takes the first component that is a Marker, here a derived one.
  EXPECT_EQ(h->marker.Get(), o->GetComponent<SpecialMarker>());
  EXPECT_EQ(h->anyComponent.Get(), o->GetComponent<SpecialMarker>());
  EXPECT_EQ(o->GetComponent<SpecialMarker>()->id, 3);  // an inherited field
  ExpectNear(o->transform().position(), {0, 0, 5});
  ExpectNear(o->transform().localScale(), {2, 2, 2});
  ExpectNear(o->transform().forward(), Vector3::Back());
}

// Makes two instances of one template. Were references resolved once in the shared template, both
// instances would point at the same objects and one pass of the loop would fail.
TEST_F(InstantiateTest, ReferencesResolveInsideTheirOwnInstance) {
  TemplateRef shelf = resources().LoadTemplate("Prefabs/Shelf");
  GameObject* a = Instantiate(world, *shelf);
  GameObject* b = Instantiate(world, *shelf);
  for (GameObject* root : {a, b}) {
    GameObject* slot = Child(root, "Slot");
    GameObject* spot = Child(root, "Slot/Spot");
    auto* rootHolder = root->GetComponent<Holder>();
    auto* slotHolder = slot->GetComponent<Holder>();
    EXPECT_EQ(root->tag(), "Shelf");
    EXPECT_EQ(rootHolder->target.Get(), slot);
    EXPECT_EQ(rootHolder->marker.Get(), root->GetComponent<Marker>());  // "." is the object itself
    EXPECT_EQ(rootHolder->points, (std::vector<Ref<GameObject>>{slot, spot, root}));
    EXPECT_EQ(slotHolder->target.Get(), root);  // ".." is the parent
    EXPECT_EQ(slotHolder->marker.Get(), root->GetComponent<Marker>());
    ASSERT_EQ(slotHolder->route.size(), 1u);
    EXPECT_EQ(slotHolder->route[0].label, "a");
    EXPECT_EQ(slotHolder->route[0].wait, 0.5f);
    EXPECT_EQ(slotHolder->route[0].spot.Get(), spot);  // a reference inside a record in a list
  }
  // The reference is copied out first, because b's Holder goes away with b. It reads as empty
  // right after Destroy, with no frame run in between, while a's reference stays set.
  Ref<GameObject> bTarget = b->GetComponent<Holder>()->target;
  world.Destroy(b);
  EXPECT_FALSE(bTarget);
  EXPECT_TRUE(a->GetComponent<Holder>()->target);
}

// Left and Right have the same shape, a Slot with one object below it, but carry different
// overrides. Checking them side by side shows that an override on one does not reach the other.
TEST_F(InstantiateTest, NestedTemplatesTakeTheirOverridesAndKeepTheirOwnReferences) {
  GameObject* store = Instantiate(world, *resources().LoadTemplate("Prefabs/Store"));
  GameObject* left = Child(store, "Left");
  GameObject* right = Child(store, "Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->GetComponent<Marker>()->id, 1);
  EXPECT_EQ(right->GetComponent<Marker>()->id, 2);
  EXPECT_EQ(Child(left, "Slot")->GetComponent<Holder>()->label, "");
  EXPECT_EQ(Child(right, "Slot")->GetComponent<Holder>()->label, "right slot");
  EXPECT_EQ(Child(left, "Slot/Spot")->name(), "Spot");
  EXPECT_FALSE(Child(left, "Slot")->GetComponent<Holder>()->enabled());
  EXPECT_TRUE(Child(right, "Slot")->GetComponent<Holder>()->enabled());
  GameObject* place = Child(right, "Slot/Place");
  ASSERT_NE(place, nullptr);  // renamed by an override

  // The nested template's own references still point inside their copy...
  EXPECT_EQ(right->GetComponent<Holder>()->target.Get(), Child(right, "Slot"));
  // The object was renamed from Spot to Place, yet the route still finds it: a rename does not
  // break a reference that the nested template holds itself.
  EXPECT_EQ(Child(right, "Slot")->GetComponent<Holder>()->route[0].spot.Get(), place);
  EXPECT_EQ(Child(left, "Slot")->GetComponent<Holder>()->target.Get(), left);
  // ...an override may point out of it, and the outer file sees the final names.
  EXPECT_EQ(Child(right, "Slot")->GetComponent<Holder>()->target.Get(), left);
  EXPECT_EQ(store->GetComponent<Holder>()->target.Get(), place);
  EXPECT_EQ(store->GetComponent<Holder>()->marker.Get(), left->GetComponent<Marker>());

  // Components and children added to an instance join its root, after its own.
  ASSERT_EQ(right->transform().childCount(), 2);
  // Slot keeps index 0 as the template's own child, so the added one comes at index 1.
  EXPECT_EQ(right->transform().GetChild(1)->gameObject().name(), "Extra");
  EXPECT_FALSE(right->transform().GetChild(1)->gameObject().activeSelf());
  auto* seeker = right->GetComponent<Seeker>();
  ASSERT_NE(seeker, nullptr);
  // Seeker copies the marker's id in Awake, so a 2 here means that the override was applied before
  // Awake ran.
  EXPECT_EQ(seeker->seenMarkerId, 2);
  ExpectNear(right->transform().position(), {3, 0, 0});
  ExpectNear(right->transform().forward(), Vector3::Right());
  // Slot sits one unit above its root. The root's quarter turn about the vertical axis leaves that
  // offset alone, so (3, 0, 0) becomes (3, 1, 0).
  ExpectNear(Child(right, "Slot")->transform().position(), {3, 1, 0});
}

TEST_F(InstantiateTest, AwakeRunsAfterTheWholeInstanceExistsAndItsFieldsAreSet) {
  GameObject* o = Instantiate(world, *resources().LoadTemplate("Prefabs/Pair"));
  auto* seeker = o->GetComponent<Seeker>();
  // The count is already 1 when Instantiate returns, with no frame needed.
  EXPECT_EQ(seeker->awakeCalls, 1);
  EXPECT_EQ(seeker->seenMarkerId, 7);  // a sibling added after it
  EXPECT_TRUE(seeker->friendWasSet);   // a reference set before Awake
  EXPECT_EQ(seeker->friendChildren, 2);  // to an object whose children exist already
}

TEST_F(InstantiateTest, InactiveObjectsWakeWhenActivatedAndDisabledComponentsStayDisabled) {
  GameObject* o = Instantiate(world, *resources().LoadTemplate("Prefabs/Sleeping"));
  GameObject* off = Child(o, "Off");
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(o->GetComponent<Marker>()->enabled());
  auto* seeker = off->GetComponent<Seeker>();
  EXPECT_EQ(seeker->awakeCalls, 0);
  // A frame passes while the object is inactive, to show that running the world does not wake it.
  // SetActive then does so before it returns.
  world.Frame(kFrame);
  EXPECT_EQ(seeker->awakeCalls, 0);
  off->SetActive(true);
  EXPECT_EQ(seeker->awakeCalls, 1);
}

TEST_F(InstantiateTest, RootTakesTheGivenWorldPoseUnderAParent) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  // The pose is in world space, so the parent's offset and quarter turn must not show in the
  // position and facing checked below.
  GameObject* shelf = Instantiate(world, *resources().LoadTemplate("Prefabs/Shelf"), Vector3(1, 2, 3),
                                  Quaternion::Euler(0, 180, 0), &parent->transform());
  EXPECT_EQ(shelf->transform().parent(), &parent->transform());
  ExpectNear(shelf->transform().position(), {1, 2, 3});
  ExpectNear(shelf->transform().forward(), Vector3::Back());
  // Spot lies at (0, 1, 2) in the shelf's own space. The half turn makes that (0, 1, -2), and
  // adding (1, 2, 3) gives (1, 3, 1).
  ExpectNear(Child(shelf, "Slot/Spot")->transform().position(), {1, 3, 1});

  // Without a pose the template's own pose is kept, relative to the parent.
  GameObject* kinds = Instantiate(world, *resources().LoadTemplate("Prefabs/AllKinds"), &parent->transform());
  ExpectNear(kinds->transform().localPosition(), {0, 0, 5});
  // The parent's yaw of 90 turns the local (0, 0, 5) into (5, 0, 0), and its position adds 10 on
  // x.
  ExpectNear(kinds->transform().position(), {15, 0, 0});
}

TEST_F(InstantiateTest, SceneIsATemplateBuiltAtTheOrigin) {
  GameObject* scene = resources().LoadScene("Scenes/Main");
  EXPECT_EQ(scene->name(), "Main");
  EXPECT_EQ(scene->transform().parent(), nullptr);
  EXPECT_NE(Child(scene, "Store/Right/Slot/Place"), nullptr);  // nested two levels down
  EXPECT_EQ(world.FindWithTag("Light"), Child(scene, "Light"));
  world.Destroy(scene);
  world.Frame(kFrame);
  // The scene was the one thing built in this world, so a count above zero would mean that loading
  // left something outside the scene's root or that Destroy missed part of the tree.
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(world.ComponentCount(), 0u);
}
