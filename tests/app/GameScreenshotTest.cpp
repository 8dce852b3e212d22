#include <gtest/gtest.h>

#include <stb_image.h>

#include <set>

#include "tests/app/RunnerProcess.h"

// The real main menu and the store, rendered offscreen the way a reviewer would look at them.
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
  if (data) {
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
  }
  return p;
}

// A picture with a real scene in it has many colours; a blank or a failed frame has a handful.
size_t DistinctColours(const Picture& p) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3 * 7)
    colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
  return colours.size();
}

double MeanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

}  // namespace

TEST(GameScreenshot, TheMainMenuAndTheStoreRenderAndDiffer) {
  RunnerProcess p;
  if (p.Run({"--version"}).out.find("window") == std::string::npos) GTEST_SKIP() << "a build without the renderer";
  RunnerProcess::Write(p / "menu.txt", "frames 40\n");
  RunnerProcess::Write(p / "store.txt", "frames 5\ntap StartButton\nwalk -7.4 79.5\nwait 3\nwalk -4.3 77.6\nwait 6\n");
  // The software GL driver keeps allocations to its exit, which the leak checker would report.
  const std::string env = "ASAN_OPTIONS=detect_leaks=0";
  auto menuRun = p.Run({"--screenshot", "menu.png", "--script", "menu.txt"}, "", env);
  ASSERT_EQ(menuRun.exitCode, 0) << menuRun.err;
  auto storeRun = p.Run({"--screenshot", "store.png", "--script", "store.txt"}, "", env);
  ASSERT_EQ(storeRun.exitCode, 0) << storeRun.err;

  Picture menu = Load(p / "menu.png"), store = Load(p / "store.png");
  ASSERT_EQ(menu.width, 540);
  ASSERT_EQ(menu.height, 1170);
  ASSERT_EQ(store.rgb.size(), menu.rgb.size());
  EXPECT_GT(DistinctColours(menu), 200u);
  EXPECT_GT(DistinctColours(store), 200u);
  // The menu's title and hint are gone in play, and the player has walked to the crate.
  EXPECT_GT(MeanDifference(menu, store), 4.0);
}
