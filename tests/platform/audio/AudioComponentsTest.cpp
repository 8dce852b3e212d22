/*
 * Writes a sound definition and a template that names it to a temporary folder, instantiates the
 * template in a World, and checks that the SoundSource has the template's fields and its clip.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/SoundSource.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

using namespace engine;

TEST(AudioComponents, ATemplatesSourceLoadsItsClipAndPlaysOnAwake) {
  // The process id keeps test processes running at once out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("audio-components-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Prefabs");
  std::filesystem::create_directories(dir / "Audio");
  std::ofstream(dir / "Audio" / "Hum.json") << R"({ "layers": [{ "notes": "A3:2" }] })";
  std::ofstream(dir / "Prefabs" / "Speaker.json") << R"({
    "components": [ { "type": "SoundSource", "fields": {
      "clip": "Audio/Hum", "volume": 0.4, "pitch": 1.5, "loop": true, "playOnAwake": true } } ] })";
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  {
    // Resources is given the registry's address, so the world sits in an inner block and is
    // destroyed first.
    World world;
    auto& resources = world.GetService<Resources>();
    resources.SetRoot(dir);
    resources.SetRegistry(&registry);
    auto* source = Instantiate(world, *resources.LoadTemplate("Prefabs/Speaker"))->GetComponent<SoundSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "Audio/Hum");
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(source->loop());
    // Nothing here calls Play: playOnAwake started the source during Instantiate.
    EXPECT_TRUE(source->isPlaying());
  }
  std::filesystem::remove_all(dir);
}
