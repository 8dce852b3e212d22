/*
 * Checks how the renderer's name sets the drawing quality, and that the choice reaches the game.
 * The first tests work on name strings alone: software renderers get a smaller scene, coarser
 * shadows and no anti-aliasing by default. The last one opens real windows, reads the name of the
 * machine's own renderer and compares what the host was told with it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DemoScene.h"
#include "frontend/Frontend.h"
#include "frontend/render/RenderQuality.h"
#include "frontend/window/SdlWindow.h"

namespace frontend {
namespace {

struct RendererCase {
  const char* name;
  bool software;
};

// GPU drivers that mention LLVM (their shader compiler) or "Mesa" are not software renderers.
TEST(RenderQuality, TellsSoftwareRenderersFromGpus) {
  // The zink entry names a Vulkan layer but runs on llvmpipe, so it counts as software. An empty
  // name counts as a GPU.
  const RendererCase cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const RendererCase& c : cases) EXPECT_EQ(RenderQuality::IsSoftware(c.name), c.software) << c.name;
}

TEST(RenderQuality, SoftwareDrawsTheSceneSmallerWithoutAntiAliasing) {
  RenderQuality gpu = RenderQuality::For("NVIDIA GeForce RTX 3060/PCIe/SSE2");
  EXPECT_TRUE(gpu.antiAliasingByDefault);
  EXPECT_EQ(gpu.ScenePixels(1170), 1170);
  RenderQuality cpu = RenderQuality::For("llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_FALSE(cpu.antiAliasingByDefault);
  // Software draws three quarters of each side, rounded: 540 gives 405, and 1170 gives 877.5,
  // hence 878.
  EXPECT_EQ(cpu.ScenePixels(540), 405);
  EXPECT_EQ(cpu.ScenePixels(1170), 878);
  EXPECT_EQ(cpu.ScenePixels(1), 1);  // never an empty framebuffer
  EXPECT_GT(cpu.shadowDivisor, gpu.shadowDivisor);
}

// A first start takes anti-aliasing from the renderer and tells the game; a later one keeps the
// player's choice and says nothing.
TEST(RenderQuality, AFirstStartTellsTheGameWhatTheRendererPicked) {
  std::string error;
  bool software = false;
  {
    // The inner scope destroys this window before RunWindowed opens its own; only the renderer's
    // verdict outlives it.
    SdlWindow probe;
    WindowOptions hidden;
    hidden.width = 64;
    hidden.height = 64;
    ASSERT_TRUE(probe.Open(hidden, true, error)) << error;
    const auto* name = reinterpret_cast<const char*>(probe.gl().GetString(GL_RENDERER));
    // GetString may return null, which must not reach a string; an empty name then stands in.
    software = RenderQuality::IsSoftware(name ? name : "");
  }
  struct Host : test::FramesHost {
    using FramesHost::FramesHost;
    // Empty until the call comes, which tells "never told" apart from "told off".
    std::optional<bool> told;
    void AntiAliasingChosen(bool on) override { told = on; }
  };
  engine::World world;
  test::BuildDemoScene(world);
  WindowOptions options;
  options.width = 180;
  options.height = 390;
  options.vsync = false;
  options.antiAliasingByRenderer = true;
  Host first(world, 2);
  ASSERT_EQ(RunWindowed(options, first), 0);
  ASSERT_TRUE(first.told.has_value());
  // Expressed through the probe's result, so the test holds on machines with or without a GPU.
  EXPECT_EQ(*first.told, !software);

  options.antiAliasingByRenderer = false;
  // A new host is needed because the first has used up its frames and already holds an answer; the
  // world is shared.
  Host later(world, 2);
  ASSERT_EQ(RunWindowed(options, later), 0);
  EXPECT_FALSE(later.told.has_value());
}

}  // namespace
}  // namespace frontend
