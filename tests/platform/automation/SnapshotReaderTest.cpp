#include <gtest/gtest.h>

#include "platform/automation/SnapshotReader.h"

namespace engine::test {
namespace {

// A bot reads what is there and its fallback for anything else: a missing key, another kind,
// an index past the end, a count beyond int, a line that is not JSON.
TEST(SnapshotReader, ReadsValuesAndFallsBackOnWhatIsMissingOrOfAnotherKind) {
  const SnapshotReader s = SnapshotReader::Parse(
      R"({"frame":3,"coins":12,"time":0.5,"popUp":null,"player":{"pos":[1.5,0,-2],"hand":["Food"]},)"
      R"("big":1e300,"name":"x","flag":true})");
  EXPECT_TRUE(s.IsObject());
  EXPECT_TRUE(s.Has("frame"));
  EXPECT_EQ(s["coins"].Int(), 12);
  EXPECT_DOUBLE_EQ(s["time"].Number(), 0.5);
  EXPECT_TRUE(s["popUp"].IsNull());
  EXPECT_EQ(s["player"]["pos"].size(), 3u);
  EXPECT_DOUBLE_EQ(s["player"]["pos"].At(2).Number(), -2.0);
  EXPECT_EQ(s["player"]["hand"].At(0).Text(), "Food");
  EXPECT_TRUE(s["flag"].Bool());

  EXPECT_EQ(s["missing"].Int(7), 7);
  EXPECT_EQ(s["name"].Int(7), 7) << "text is not a number";
  EXPECT_EQ(s["big"].Int(7), 7) << "beyond int";
  EXPECT_EQ(s["coins"].Text("none"), "none");
  EXPECT_TRUE(s["player"]["hand"].At(5).IsNull());
  EXPECT_EQ(s["coins"]["deeper"].size(), 0u);

  const SnapshotReader bad = SnapshotReader::Parse("{\"frame\":");
  EXPECT_TRUE(bad.IsNull());
  EXPECT_FALSE(bad.Has("frame"));
  EXPECT_EQ(bad["frame"].Int(-1), -1);
}

}  // namespace
}  // namespace engine::test
