/*
 * Checks how resources are found, cached and refused. A path is relative to the root folder, and
 * for templates, sprites and materials it has no extension. A missing file gives ResourceNotFound,
 * while a file that is there but cannot be read as its kind gives DataError. Loading the same path
 * again hands back the same shared object.
 */
#include <gtest/gtest.h>

#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "tests/platform/resources/ResourceFixture.h"

using namespace engine;

using ResourcesTest = ResourceFixture;

TEST_F(ResourcesTest, MissingResourceOfEveryKindThrowsTheFixedMessageWithThePathBeside) {
  const std::string expected = "...no file found - please check the configuration";
  // Takes the loader as a generic lambda, so one set of checks serves the different load calls.
  // The message stays fixed, and the path is read from path() or Describe().
  auto check = [&](const std::string& path, auto load) {
    try {
      load(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const ResourceNotFound& e) {
      EXPECT_EQ(std::string(e.what()), expected);
      EXPECT_EQ(e.path(), path);
      EXPECT_EQ(e.Describe(), expected + "\nresource: " + path);
    }
  };
  check("Prefabs/Nothing", [&](const std::string& p) { resources().LoadTemplate(p); });
  check("Sprites/Nothing", [&](const std::string& p) { resources().LoadSprite(p); });
  check("Materials/Nothing", [&](const std::string& p) { resources().LoadMaterial(p); });
  check("Util/Nothing", [&](const std::string& p) { resources().LoadText(p); });
  // A template is looked up by its path without the extension, and paths never leave the folder.
  check("Prefabs/Shelf.json", [&](const std::string& p) { resources().LoadTemplate(p); });
  // The root folder is itself called resources, so this path would lead back to an existing file.
  // It is still reported as missing, with the path as the caller gave it.
  check("../resources/Prefabs/Shelf", [&](const std::string& p) { resources().LoadTemplate(p); });
  check("/Prefabs/Shelf", [&](const std::string& p) { resources().LoadTemplate(p); });
  check("", [&](const std::string& p) { resources().LoadText(p); });
}

TEST_F(ResourcesTest, TextLoadsAsGivenOrWithTxt) {
  EXPECT_EQ(resources().LoadText("Util/Names"), "Ada\nBea\nCy\n");
  EXPECT_EQ(resources().LoadText("Util/Names.txt"), "Ada\nBea\nCy\n");
  EXPECT_EQ(resources().LoadText("Util/Plain"), "plain text, no extension");
  EXPECT_TRUE(resources().Exists("Util/Names"));
  EXPECT_TRUE(resources().Exists("Prefabs/Shelf"));
  EXPECT_TRUE(resources().Exists("Sprites/Dot"));
  EXPECT_FALSE(resources().Exists("Prefabs/Nothing"));
  EXPECT_FALSE(resources().Exists("../resources/Util/Names"));
}

TEST_F(ResourcesTest, SpriteDecodesToRgbaWhenFirstReadWithItsSettingsAndIsCached) {
  SpriteRef dot = resources().LoadSprite("Sprites/Dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->path, "Sprites/Dot");
  EXPECT_EQ(dot->width, 2);
  EXPECT_EQ(dot->height, 1);
  EXPECT_FALSE(dot->rgba.decoded());  // the size comes from the header; pixels when first read
  // This comparison is the first read of the pixels and so triggers the decoding, which is why
  // decoded() is checked on both sides of it. Two pixels of four bytes make eight: opaque red,
  // then blue with alpha 128.
  EXPECT_EQ(dot->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
  EXPECT_TRUE(dot->rgba.decoded());
  EXPECT_EQ(dot->pivot, Vector2(0.5f, 0.0f));
  EXPECT_EQ(dot->borderLeft, 1.0f);
  EXPECT_EQ(dot->borderRight, 1.0f);
  EXPECT_EQ(resources().LoadSprite("Sprites/Dot"), dot);
}

TEST_F(ResourcesTest, UndecodableImageNamesItsFile) {
  try {
    resources().LoadSprite("Sprites/Broken");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "Sprites/Broken.png");
    EXPECT_EQ(std::string(e.what()).rfind("Sprites/Broken.png: not a readable image", 0), 0u) << e.what();
  }
}

TEST_F(ResourcesTest, MaterialIsSharedByEveryoneWhoLoadsIt) {
  MaterialRef red = resources().LoadMaterial("Materials/Red");
  EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(red->GetFloat("_Arc2"), 30.0f);
  EXPECT_EQ(red->GetColor("_Rim"), Color(0, 0, 1, 1));
  // Writes to the shared material, so the next load sees 45 instead of the file's 30. Other tests
  // are not affected, since each has its own world and cache.
  red->SetFloat("_Arc2", 45);
  EXPECT_EQ(resources().LoadMaterial("Materials/Red")->GetFloat("_Arc2"), 45.0f);
}

TEST_F(ResourcesTest, TemplatesAreCachedAndNeedARegistry) {
  TemplateRef shelf = resources().LoadTemplate("Prefabs/Shelf");
  EXPECT_EQ(resources().LoadTemplate("Prefabs/Shelf"), shelf);
  // The three objects are the root, Slot and Spot. The components are a Holder and a Marker on the
  // root and a Holder on Slot.
  EXPECT_EQ(shelf->objectCount(), 3u);
  EXPECT_EQ(shelf->componentCount(), 3u);

  // A new world has its own Resources with no registry set. That is a mistake in the setup and not
  // in a file, hence logic_error.
  World other;
  other.GetService<Resources>().SetRoot(AR_TEST_DATA "/resources");
  EXPECT_THROW(other.GetService<Resources>().LoadTemplate("Prefabs/Shelf"), std::logic_error);
}

TEST_F(ResourcesTest, RootMustBeAFolder) {
  EXPECT_THROW(resources().SetRoot(AR_TEST_DATA "/resources/no-such-folder"), std::invalid_argument);
  EXPECT_EQ(resources().LoadText("Util/Plain"), "plain text, no extension");  // the old root stays
}
