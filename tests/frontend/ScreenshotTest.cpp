#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

#include "DemoScene.h"
#include "frontend/Frontend.h"
#include "frontend/render/SceneCollector.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture Load(const fs::path& path) {
  Picture p;
  int channels = 0;
  uint8_t* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return p;
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

// Distinct colours on a coarse grid: a blank or one-colour picture has a handful at most.
size_t DistinctColours(const Picture& p) {
  std::set<uint32_t> colours;
  for (int y = 0; y < p.height; y += 7)
    for (int x = 0; x < p.width; x += 7) {
      const uint8_t* c = p.At(x, y);
      colours.insert(static_cast<uint32_t>(c[0] >> 3) << 10 | static_cast<uint32_t>(c[1] >> 3) << 5 | (c[2] >> 3));
    }
  return colours.size();
}

double MeanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

class ScreenshotTest : public ::testing::Test {
 protected:
  // AR_SCREENSHOT_DIR keeps the pictures for a person to look at.
  void SetUp() override {
    const char* keep = std::getenv("AR_SCREENSHOT_DIR");
    temporary = !keep || !*keep;
    folder = temporary ? fs::temp_directory_path() / ("ar-screens-" + std::to_string(::getpid())) : fs::path(keep);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (temporary && !HasFailure()) fs::remove_all(folder);
  }
  Picture Render(int variant, const std::string& name) {
    engine::World world;
    test::BuildDemoScene(world, variant);
    test::FramesHost host(world, 3);
    ScreenshotOptions options;
    options.output = (folder / name).string();
    std::string error;
    EXPECT_TRUE(RenderScreenshot(options, host, error)) << error;
    return Load(options.output);
  }
  fs::path folder;
  bool temporary = true;
};

TEST_F(ScreenshotTest, TheDemoSceneRendersOffscreenAndTwoScenesDiffer) {
  Picture store = Render(0, "demo.png");
  ASSERT_EQ(store.width, 540);
  ASSERT_EQ(store.height, 1170);
  EXPECT_GT(DistinctColours(store), 40u);

  // The sky at the top is light blue; the play button near the bottom is green.
  const uint8_t* sky = store.At(270, 4);
  EXPECT_GT(sky[2], 200);
  EXPECT_GT(sky[2], sky[0]);
  const uint8_t* button = store.At(150, 1170 - 220 * 540 / 720);
  EXPECT_GT(button[1], button[0] + 60) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);

  Picture other = Render(1, "other.png");
  ASSERT_EQ(other.rgb.size(), store.rgb.size());
  EXPECT_GT(MeanDifference(store, other), 8.0);
}

TEST_F(ScreenshotTest, AMissingFolderIsCreatedAndAnEndlessSessionIsAnError) {
  engine::World world;
  test::BuildDemoScene(world);
  struct Endless : GameHost {
    engine::World& w;
    explicit Endless(engine::World& world) : w(world) {}
    engine::World& GetWorld() override { return w; }
  } host(world);
  ScreenshotOptions options;
  options.output = (folder / "never.png").string();
  options.maxFrames = 5;
  std::string error;
  EXPECT_FALSE(RenderScreenshot(options, host, error));
  EXPECT_NE(error.find("5 frames"), std::string::npos) << error;

  test::FramesHost finite(world, 1);
  options.output = (folder / "new/sub/folder/shot.png").string();
  options.width = 200;
  options.height = 300;
  ASSERT_TRUE(RenderScreenshot(options, finite, error)) << error;
  Picture p = Load(options.output);
  EXPECT_EQ(p.width, 200);
  EXPECT_EQ(p.height, 300);
}

// The CPU half alone: what the demo scene turns into, with no GL involved.
TEST(SceneCollector, BatchesTheDemoSceneByShapeAndTexture) {
  engine::World world;
  test::BuildDemoScene(world);
  world.inputQueue().SetScreen({540, 1170}, {0, 0, 540, 1170});
  world.Frame(1.0f / 60);
  SceneCollector collector;
  FrameData frame;
  collector.Collect(world, 540, 1170, frame);

  auto solid = [](const MeshBatch& b) { return b.opaque.size() + b.flat.size(); };
  auto full = [&](engine::PrimitiveType t) { return solid(frame.primitives[static_cast<size_t>(t)]); };
  auto middle = [&](engine::PrimitiveType t) { return solid(frame.midDetail[static_cast<size_t>(t)]); };
  auto coarse = [&](engine::PrimitiveType t) { return solid(frame.lowDetail[static_cast<size_t>(t)]); };
  auto count = [&](engine::PrimitiveType t) { return full(t) + middle(t) + coarse(t); };
  EXPECT_EQ(count(engine::PrimitiveType::Cylinder), 16u);  // two shelves of eight cans
  EXPECT_EQ(count(engine::PrimitiveType::Capsule), 2u);
  EXPECT_EQ(count(engine::PrimitiveType::Sphere), 4u);
  EXPECT_EQ(count(engine::PrimitiveType::HexPrism), 1u);
  // The cans cover a few pixels and take the coarse shape; the bodies, some way off, the middle one.
  EXPECT_EQ(coarse(engine::PrimitiveType::Cylinder), 16u);
  EXPECT_EQ(middle(engine::PrimitiveType::Capsule), 2u);
  // Cans, crates, bodies and heads cast shadows; floors, shelves and hair do not.
  EXPECT_EQ(frame.shadows.size(), 16u + 2u + 4u);
  // In the world, the ring's sprite and the atlas of "$12" make two runs; the untextured
  // confetti joins whichever is open. On the canvas, runs break only where the texture
  // changes: the counter's text (atlas), the timer (ring), the button's text (atlas again).
  ASSERT_EQ(frame.world.runs.size(), 2u);
  EXPECT_EQ(frame.world.vertices.size(), (1u + 60u + 3u) * 6u);
  ASSERT_EQ(frame.screen.runs.size(), 3u);
  EXPECT_EQ(frame.screen.runs[0].texture, frame.screen.runs[2].texture);
  EXPECT_NE(frame.screen.runs[0].texture, frame.screen.runs[1].texture);
  EXPECT_GT(frame.screen.vertices.size(), 6u * 4u);
  // The coin counter is drawn before its amount, so the text lies on top.
  EXPECT_EQ(frame.screen.vertices[0].shape[0], 16 + 1);  // an untextured rounded rectangle
}

}  // namespace
}  // namespace frontend
