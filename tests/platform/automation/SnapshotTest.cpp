/*
 * Checks the JSON text a SnapshotBuilder makes from the callbacks added to it, and that a store's
 * save counts in a World's state hash. The callbacks run in the order they were added and write
 * into one shared object, so a later one can replace a field of an earlier one. A save enters
 * either as such a callback, nested under "save", or straight through the hash.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/automation/SaveSnapshot.h"
#include "platform/automation/SnapshotBuilder.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

using namespace engine;

TEST(SnapshotBuilder, FieldsKeepTheOrderOfTheirContributors) {
  SnapshotBuilder snapshot;
  snapshot.Add([](SnapshotWriter& out) {
    out.Int("frame", 10);
    out.Number("time", 0.5);
  });
  snapshot.Add([](SnapshotWriter& out) {
    out.Bool("inGame", true);
    out.Object("player", [](SnapshotWriter& player) {
      player.List("position", [](SnapshotList& p) {
        p.Number(1.5);
        // A Number keeps its decimal point even when whole, so 0 is written as 0.0, while Int
        // writes a bare 3.
        p.Number(0);
        p.Number(-2);
      });
      player.Text("name", "Player");
    });
    out.List("customers", [](SnapshotList& list) {
      list.Object([](SnapshotWriter& c) { c.Int("state", 2); });
      list.Text("x");
      list.Int(3);
      list.Bool(false);
    });
    out.Int("frame", 11);  // a later writer replaces the value, in its first place
  });
  EXPECT_EQ(snapshot.Build(),
            R"({"frame":11,"time":0.5,"inGame":true,"player":{"position":[1.5,0.0,-2.0],"name":"Player"},)"
            R"("customers":[{"state":2},"x",3,false]})");
}

TEST(SnapshotBuilder, TextThatIsNotUtf8StillGivesALineOfJson) {
  SnapshotBuilder snapshot;
  snapshot.Add([](SnapshotWriter& out) { out.Text("name", "bad \xff byte\nand a line break"); });
  std::string line = snapshot.Build();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // The byte 0xff can't occur in UTF-8, so it is replaced by U+FFFD, whose bytes are EF BF BD.
  EXPECT_EQ(nlohmann::json::parse(line)["name"], "bad \xEF\xBF\xBD byte\nand a line break");
}

TEST(SaveSnapshot, ListsEveryStoredKeyWithItsValue) {
  KeyValueStore store = KeyValueStore::InMemory();
  store.SetInt("level", 2);
  store.SetString("items", "3-0,7-1");
  SnapshotBuilder snapshot;
  snapshot.Add(SaveSnapshotFields(store));
  // "level" was set first, yet "items" is listed first: the order is not that of the writes.
  EXPECT_EQ(snapshot.Build(), R"({"save":{"items":"3-0,7-1","level":2}})");
}

TEST(SaveSnapshot, TheSaveIsPartOfTheStateHash) {
  KeyValueStore store = KeyValueStore::InMemory();
  World world;
  AddSaveToStateHash(world, store);
  const uint64_t empty = world.StateHash();
  store.SetInt("coin", 1);
  const uint64_t oneCoin = world.StateHash();
  store.SetString("coin", "1");
  const uint64_t coinAsText = world.StateHash();
  EXPECT_NE(empty, oneCoin);
  EXPECT_NE(oneCoin, coinAsText);
  // Going back to the integer must bring the first hash back, so it depends on what is stored, not
  // on how many writes led there.
  store.SetInt("coin", 1);
  EXPECT_EQ(world.StateHash(), oneCoin);
}
