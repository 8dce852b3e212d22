#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/render/MipLevels.h"

namespace frontend {
namespace {

struct ChainCase {
  int width, height;
  std::vector<std::pair<int, int>> sizes;
};

// Each level halves its sides, rounding down and never below 1, until the last is 1 x 1.
TEST(MipLevels, HalvesEachSideDownToOnePixel) {
  const ChainCase cases[] = {
      {4, 4, {{2, 2}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
      {96, 72, {{48, 36}, {24, 18}, {12, 9}, {6, 4}, {3, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const ChainCase& c : cases) {
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 2, 7);
    std::vector<MipLevels::Level> levels = MipLevels::Below(pixels.data(), c.width, c.height, 2);
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(levels[i].pixels, std::vector<uint8_t>(levels[i].pixels.size(), 7)) << "a flat picture stays flat";
      EXPECT_EQ(levels[i].pixels.size(), static_cast<size_t>(levels[i].width) * levels[i].height * 2);
    }
  }
}

// Channels are averaged apart, with rounding; a side already 1 averages along the other only.
TEST(MipLevels, AveragesEachChannelOverTheBlockAbove) {
  // 2 x 2, two channels: the first channel 0, 1, 2, 3 (mean 1.5 rounds to 2), the second 255s.
  const std::vector<uint8_t> square = {0, 255, 1, 255, 2, 255, 3, 255};
  std::vector<MipLevels::Level> levels = MipLevels::Below(square.data(), 2, 2, 2);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].pixels, (std::vector<uint8_t>{2, 255}));

  // A 4 x 1 strip: pairs side by side, then the pair of those.
  const std::vector<uint8_t> strip = {10, 20, 200, 100};
  levels = MipLevels::Below(strip.data(), 4, 1, 1);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].pixels, (std::vector<uint8_t>{15, 150}));
  EXPECT_EQ(levels[1].pixels, (std::vector<uint8_t>{83}));
}

TEST(MipLevels, NothingBelowAnEmptyPicture) {
  const uint8_t pixel[4] = {};
  EXPECT_TRUE(MipLevels::Below(nullptr, 4, 4, 4).empty());
  EXPECT_TRUE(MipLevels::Below(pixel, 0, 4, 4).empty());
  EXPECT_TRUE(MipLevels::Below(pixel, 4, -1, 4).empty());
}

}  // namespace
}  // namespace frontend
