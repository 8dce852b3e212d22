/*
 * Checks that a live object tree can be copied, with references into the tree moved to the copies
 * and references out of it kept. Crate builds the tree in the fixture's world, an ObjectCloner
 * copies it using the component registry, and CopyOf then leads from an original to its copy. The
 * second test holds back the creation calls with a CreationBatch, so that the caller can still
 * change the copies before they wake.
 */
#include <gtest/gtest.h>

#include "platform/resources/ObjectCloner.h"
#include "tests/platform/resources/ResourceFixture.h"

using namespace engine;
using namespace testcomponents;

namespace {

// Seen by nobody's registry: copies leave it out.
class Unlisted : public Component {};

class ObjectClonerTest : public ResourceFixture {
 protected:
  // Crate (Holder, Marker) with a child Lid (Seeker, Marker; inactive, disabled marker) and a
  // grandchild Hinge; the holder points inside the tree and outside it.
  GameObject* Crate() {
    outside = world.CreateObject("Outside");
    crate = world.CreateObject("Crate");
    crate->SetTag("Obstacle");
    crate->transform().SetPosition({1, 2, 3});
    crate->transform().SetLocalScale({2, 2, 2});
    lid = world.CreateObject("Lid", &crate->transform());
    lid->transform().SetLocalPosition({0, 0.5f, 0});
    hinge = world.CreateObject("Hinge", &lid->transform());
    holder = crate->AddComponent<Holder>();
    crate->AddComponent<Marker>()->id = 7;
    crate->AddComponent<Unlisted>();
    lidMarker = lid->AddComponent<Marker>();
    lidMarker->id = 9;
    lidMarker->SetEnabled(false);
    lid->AddComponent<Seeker>()->friendObject = hinge;
    lid->SetActive(false);
    holder->count = 5;
    holder->label = "crate";
    holder->SetVolume(0.25f);
    holder->target = hinge;
    holder->marker = lidMarker;
    holder->anyComponent = outside->AddComponent<Marker>();
    holder->points = {hinge, outside};
    // One stop lies inside the tree and one outside it, so both rules for references are tried
    // within records in a list.
    holder->route = {{"lid", 1.5f, lid}, {"away", 0, outside}};
    return crate;
  }

  // These point at the originals and stay null until Crate has run, so a test calls it first.
  GameObject* outside = nullptr;
  GameObject* crate = nullptr;
  GameObject* lid = nullptr;
  GameObject* hinge = nullptr;
  Holder* holder = nullptr;
  Marker* lidMarker = nullptr;
};

TEST_F(ObjectClonerTest, CopiesTheTreeAndItsFieldsAndRepointsReferencesInsideIt) {
  Crate();
  ObjectCloner cloner(registry);
  GameObject& copy = cloner.Clone(*crate);
  ASSERT_NE(&copy, crate);
  EXPECT_EQ(copy.name(), "Crate");
  EXPECT_EQ(copy.tag(), "Obstacle");
  EXPECT_EQ(copy.transform().parent(), nullptr);
  EXPECT_EQ(copy.transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy.transform().localScale(), (Vector3{2, 2, 2}));
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& lidCopy = copy.transform().GetChild(0)->gameObject();
  EXPECT_FALSE(lidCopy.activeSelf());
  ASSERT_EQ(lidCopy.transform().childCount(), 1);
  GameObject& hingeCopy = lidCopy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(cloner.CopyOf(*hinge), &hingeCopy);

  auto* h = copy.GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 5);
  EXPECT_EQ(h->label, "crate");
  EXPECT_EQ(h->volume(), 0.25f);
  EXPECT_EQ(copy.GetComponent<Marker>()->id, 7);
  EXPECT_EQ(copy.GetComponent<Unlisted>(), nullptr);
  auto* m = lidCopy.GetComponent<Marker>();
  ASSERT_NE(m, nullptr);
  // Being enabled is not one of the fields registered for Marker, so it has to be carried over
  // separately from id.
  EXPECT_FALSE(m->enabled());
  EXPECT_EQ(m->id, 9);
  // Inside the tree: the copies; outside it: the same targets, in lists and records too.
  EXPECT_EQ(h->target.Get(), &hingeCopy);
  EXPECT_EQ(h->marker.Get(), m);
  EXPECT_EQ(h->anyComponent.Get(), holder->anyComponent.Get());
  ASSERT_EQ(h->points.size(), 2u);
  EXPECT_EQ(h->points[0].Get(), &hingeCopy);
  EXPECT_EQ(h->points[1].Get(), outside);
  ASSERT_EQ(h->route.size(), 2u);
  EXPECT_EQ(h->route[0].label, "lid");
  EXPECT_EQ(h->route[0].spot.Get(), &lidCopy);
  EXPECT_EQ(h->route[1].spot.Get(), outside);
  // The original is untouched.
  EXPECT_EQ(holder->target.Get(), hinge);
}

TEST_F(ObjectClonerTest, CreationCallsSeeEveryFieldAndWaitForTheCallersBatch) {
  Crate();
  // An inactive object does not wake, so with the lid left off the copied Seeker's count would
  // stay at 0 even after the batch.
  lid->SetActive(true);
  ObjectCloner cloner(registry);
  // Has to come before Clone. With the original marker left out, the one added below is the only
  // Marker on the copied lid, and Seeker finds 11 instead of 9.
  cloner.Skip(*lidMarker);
  CreationBatch batch(world);
  GameObject& copy = cloner.Clone(*crate);
  auto* seeker = static_cast<Seeker*>(cloner.CopyOf(*lid->GetComponent<Seeker>()));
  ASSERT_NE(seeker, nullptr);
  // The count is not a registered field, so the copy starts from its own 0, whatever the original
  // has counted.
  EXPECT_EQ(seeker->awakeCalls, 0);
  // What the caller adds before the batch ends is there when the copies wake.
  copy.transform().GetChild(0)->gameObject().AddComponent<Marker>()->id = 11;
  batch.Finish();
  EXPECT_EQ(seeker->awakeCalls, 1);
  EXPECT_TRUE(seeker->friendWasSet);
  EXPECT_EQ(seeker->seenMarkerId, 11);
  EXPECT_EQ(cloner.CopyOf(*lidMarker), nullptr);
}

}  // namespace
