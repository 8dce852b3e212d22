/*
 * Lays out labels in a World and compares positions, sizes and colours with values worked out from
 * the font's own metrics. Those metrics are per unit of font size, so the tests multiply them by
 * the label's size. Positions are relative to the label's origin, with y pointing up. Tests change
 * a label first and then read it: results such as textBounds() or characterInfo() reflect the
 * latest settings, and the layout is redone when one that affects it has changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/text/TextLabel.h"

using namespace engine;

namespace {

// gtest builds a new fixture, and with it a new World, for each test, so labels and service
// settings of one test are not carried in the World of the next.
class TextLabelTest : public ::testing::Test {
 protected:
  // The label lives in the fixture's World, so the pointer is not the test's to delete. No box is
  // set here; tests of wrapping or of alignment inside a box add their own.
  TextLabel* MakeLabel(const std::string& text, float size = 100) {
    auto* label = world.CreateObject("label")->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    return label;
  }
  const Font& font() { return world.GetService<TextService>().GetFont(FontStyle::Regular); }

  World world;
};

// Where the pen stands after the character, which is not the edge of its ink: the advance includes
// the blank space beside the glyph.
float Right(const TextCharacter& c) { return c.origin.x + c.advance; }

}  // namespace

TEST_F(TextLabelTest, BoundsFollowTheFontsRealMetrics) {
  // DejaVu Sans: capitals stand 1493 of 2048 units tall, on the baseline.
  TextLabel* label = MakeLabel("H", 100);
  const Rect& b = label->textBounds();
  // About 72.9 at size 100: textBounds() measures the ink, while preferredSize() below takes the
  // full height of the line.
  EXPECT_NEAR(b.height, 100.0f * 1493 / 2048, 0.01f);
  EXPECT_NEAR(label->characterInfo(0).bottomLeft.y, label->characterInfo(0).origin.y, 0.01f);
  // A proportional face: four W are far wider than four i.
  float narrow = MakeLabel("iiii")->preferredSize().x;
  float wide = MakeLabel("WWWW")->preferredSize().x;
  EXPECT_GT(wide, narrow * 2.5f);
  // The line is as tall as the face's ascent plus descent.
  EXPECT_NEAR(label->preferredSize().y, 100.0f * (font().ascent() - font().descent()), 0.01f);
}

TEST_F(TextLabelTest, SizeTagsScaleTheirCharactersAndTheLineTheySitOn) {
  TextLabel* plain = MakeLabel("LV.\n3", 36);
  TextLabel* label = MakeLabel("<size=11>LV.</size>\n3", 36);
  // Markup does not count but the line break does: L, V, the full stop, the break and the 3, which
  // is therefore index 4.
  ASSERT_EQ(label->characterCount(), 5);
  ASSERT_EQ(label->lineCount(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(label->characterInfo(i).fontSize, 11);
    EXPECT_NEAR(label->characterInfo(i).advance, plain->characterInfo(i).advance * 11 / 36, 1e-3f);
  }
  EXPECT_EQ(label->characterInfo(4).fontSize, 36);
  // The small first line is shorter, so the whole block is.
  const auto& lines = label->lines();
  // The line break itself stands outside the tag, at size 36, yet the first line keeps the ascent
  // of size 11. A break must not add to the height of the line it ends.
  EXPECT_NEAR(lines[0].ascender, 11 * font().ascent(), 1e-3f);
  EXPECT_NEAR(lines[1].ascender, 36 * font().ascent(), 1e-3f);
  EXPECT_LT(label->preferredSize().y, plain->preferredSize().y);
  // Bounds: the "3" is the widest ink on its own, so the block is as wide as that line's ink.
  EXPECT_LT(label->textBounds().width, plain->textBounds().width);
  // The left edge is whichever ink starts further left, that of the L or that of the 3, since
  // glyphs leave different gaps after the pen position.
  EXPECT_NEAR(label->textBounds().width,
              label->characterInfo(4).topRight.x - std::min(label->characterInfo(0).bottomLeft.x,
                                                           label->characterInfo(4).bottomLeft.x),
              1e-3f);
}

TEST_F(TextLabelTest, ColourTagsColourTheirCharactersAndTheLabelsAlphaFadesThemToo) {
  TextLabel* label = MakeLabel("Workers <color=#2CCF8D>organizes</color> shelves", 36);
  label->SetColor(Color(1, 1, 1, 0.5f));
  const Color tag = Color::FromBytes(0x2C, 0xCF, 0x8D);
  for (int i = 0; i < label->characterCount(); ++i) {
    // "Workers " takes indices 0 to 7 and the nine letters of the tagged word 8 to 16; the markup
    // takes none.
    bool tagged = i >= 8 && i < 17;  // "organizes"
    // The tag replaces the label's colour but not its fade: the tag's alpha of 1 times the label's
    // 0.5 gives 0.5.
    Color expected = tagged ? tag.WithAlpha(0.5f) : Color(1, 1, 1, 0.5f);
    EXPECT_EQ(label->CharacterColor(i), expected) << i;
  }
}

TEST_F(TextLabelTest, FirstCharacterSitsWhereTheAlignmentPutsTheLine) {
  struct Case {
    TextAlignment alignment;
    float lineStart;  // expected pen x of the first character, for a line of width w
  };
  // Box 400 × 100 around the pivot at its centre: x from -200 to 200.
  TextLabel* label = MakeLabel("1,500", 40);
  label->SetBoxSize({400, 100});
  // Taken once for all cases, as alignment moves the line without changing its width.
  const float w = label->lines()[0].width;
  const Case cases[] = {
      {TextAlignment::TopLeft, -200.0f},
      {TextAlignment::Center, -w / 2},
      {TextAlignment::BottomRight, 200.0f - w},
  };
  // Supplies the gap between pen and ink: x0 is where the ink of the 1 starts and y1 where it ends
  // at the top, both per unit of size.
  const GlyphMetrics& one = font().Glyph('1');
  for (const Case& c : cases) {
    label->SetAlignment(c.alignment);
    const TextCharacter& first = label->characterInfo(0);
    // The pen position is what gets aligned, not the ink. The ink follows x0 * 40 further along,
    // and the bounds start there.
    EXPECT_NEAR(first.origin.x, c.lineStart, 1e-3f);
    EXPECT_NEAR(first.topLeft().x, c.lineStart + one.x0 * 40, 1e-3f);
    EXPECT_NEAR(first.topLeft().y, first.origin.y + one.y1 * 40, 1e-3f);
    EXPECT_NEAR(label->textBounds().x, first.topLeft().x, 1e-3f);
  }
  // Vertically: top alignment puts the ascent at the box top, bottom the descent at its bottom.
  label->SetAlignment(TextAlignment::TopLeft);
  // The box top is at y = 50, and the baseline lies one ascent below it.
  EXPECT_NEAR(label->characterInfo(0).origin.y, 50 - 40 * font().ascent(), 1e-3f);
  label->SetAlignment(TextAlignment::BottomRight);
  // The descent is negative, so subtracting it raises the baseline above the box bottom at -50 and
  // leaves room for the parts of letters that hang below.
  EXPECT_NEAR(label->characterInfo(0).origin.y, -50 - 40 * font().descent(), 1e-3f);
}

TEST_F(TextLabelTest, WithoutABoxTheTextCentresOnTheLabelsOrigin) {
  TextLabel* label = MakeLabel("Owned", 30);
  label->SetAlignment(TextAlignment::Center);
  const auto& chars = label->characters();
  // Centred on x = 0, the pen starts as far left of the origin as it ends on the right.
  EXPECT_NEAR(chars.front().origin.x, -Right(chars.back()), 1e-3f);
  // Baseline plus ascender is the top of the line, which lies half the block's height above the
  // origin.
  EXPECT_NEAR(label->lines()[0].baseline + label->lines()[0].ascender, label->preferredSize().y / 2, 1e-3f);
}

TEST_F(TextLabelTest, WordsThatDoNotFitTheBoxGoDownWhole) {
  TextLabel* label = MakeLabel("Cashier collects money from customers", 30);
  label->SetBoxSize({200, 300});
  ASSERT_GT(label->lineCount(), 1);
  const auto& chars = label->characters();
  for (const TextLine& line : label->lines()) {
    EXPECT_LE(line.width, 200.0f + 1e-3f);
    // Every line but the first starts right after a blank.
    if (line.firstCharacter > 0) {
      // The blank at a break stays at the end of the upper line and keeps its index, so no
      // character is lost between lines. The first line is left out because it has no character
      // before it.
      EXPECT_EQ(chars[line.firstCharacter - 1].character, U' ');
    }
  }
  // The same text was just shown to be too wide for 200, so a single line now means that it may
  // run past the box.
  label->SetWordWrapping(false);
  EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(TextLabelTest, AWordLongerThanTheBoxBreaksInside) {
  TextLabel* label = MakeLabel("Supercalifragilistic", 30);
  // With no blank to break at, the word itself has to be split to keep within the 100.
  label->SetBoxSize({100, 100});
  EXPECT_GT(label->lineCount(), 2);
  for (const TextLine& line : label->lines()) EXPECT_LE(line.width, 100.0f + 1e-3f);
}

TEST_F(TextLabelTest, AnUnchangedLabelIsNotLaidOutAgain) {
  TextLabel* label = MakeLabel("Using", 30);
  label->ForceMeshUpdate();
  // The version goes up by one for each real layout, so comparing it shows whether work was done
  // or skipped.
  const uint64_t version = label->layoutVersion();
  label->ForceMeshUpdate();
  // Setting the same text again must not count as a change, and colour and alpha do not affect
  // positions. After all of these a read of the bounds must find the old layout still valid.
  label->SetText("Using");
  label->SetColor(Color::Red());
  label->SetAlpha(0.25f);
  (void)label->textBounds();
  EXPECT_EQ(label->layoutVersion(), version);
  label->SetText("Owned");
  (void)label->textBounds();
  EXPECT_EQ(label->layoutVersion(), version + 1);
  // The box counts as a layout input even for text short enough to fit, since alignment depends on
  // it.
  label->SetBoxSize({300, 50});
  (void)label->textBounds();
  EXPECT_EQ(label->layoutVersion(), version + 2);
}

TEST_F(TextLabelTest, BlankAndEmptyTextsHaveEmptyBoundsAtTheAlignmentPoint) {
  TextLabel* label = MakeLabel("", 30);
  label->SetBoxSize({200, 100});
  label->SetAlignment(TextAlignment::Right);
  EXPECT_EQ(label->characterCount(), 0);
  EXPECT_EQ(label->textBounds().width, 0);
  // The box is 200 wide around the origin, so its right edge is at 100; the empty bounds sit there
  // rather than at 0.
  EXPECT_EQ(label->textBounds().x, 100);
  label->SetText("   ");
  // Blanks are characters with an index and an advance but no ink, so the bounds stay empty and
  // there is nothing to show.
  EXPECT_EQ(label->characterCount(), 3);
  EXPECT_EQ(label->textBounds().width, 0);
  EXPECT_FALSE(label->IsCharacterShown(0));
}

TEST_F(TextLabelTest, MaxVisibleCharactersHidesTheRestWithoutMovingAnything) {
  TextLabel* label = MakeLabel("<color=#FF0000>ab</color>cd", 30);
  // A copy, not a reference, so a layout that moved the character could not change the value it is
  // compared with.
  Vector2 before = label->characterInfo(3).origin;
  // Counts characters after the markup is taken out: 2 leaves indices 0 and 1, the "ab" inside the
  // tag.
  label->maxVisibleCharacters = 2;
  EXPECT_TRUE(label->IsCharacterShown(1));
  EXPECT_FALSE(label->IsCharacterShown(2));
  EXPECT_EQ(label->characterInfo(3).origin, before);
}

TEST_F(TextLabelTest, KerningPullsPairsTogether) {
  // "AV" is kerned in DejaVu Sans; the pair is narrower than its letters' advances.
  TextLabel* pair = MakeLabel("AV", 100);
  float advances = font().Glyph('A').advance * 100 + font().Glyph('V').advance * 100;
  // The margin of one unit at size 100 keeps a rounding difference from passing as kerning.
  EXPECT_LT(pair->lines()[0].width, advances - 1.0f);
}

TEST_F(TextLabelTest, GlyphQuadsComeFromTheAtlas) {
  TextService& text = world.GetService<TextService>();
  TextLabel* label = MakeLabel("A b", 48);
  const FontAtlas& atlas = text.Atlas(FontStyle::Regular);
  // One coverage value per pixel, row after row, which the index y * width + x below relies on.
  ASSERT_EQ(atlas.alpha.size(), static_cast<size_t>(atlas.width * atlas.height));
  GlyphQuad quad;
  ASSERT_TRUE(text.Quad(label->characterInfo(0), FontStyle::Regular, quad));
  // A blank has no quad and the call says so with false; a caller must check that before drawing.
  EXPECT_FALSE(text.Quad(label->characterInfo(1), FontStyle::Regular, quad));  // the blank
  ASSERT_TRUE(text.Quad(label->characterInfo(2), FontStyle::Regular, quad));
  // The quad covers the ink box, give or take the oversampling filter's pixel.
  const TextCharacter& b = label->characterInfo(2);
  EXPECT_NEAR(quad.min.x, b.bottomLeft.x, 1.5f);
  EXPECT_NEAR(quad.max.y, b.topRight.y, 1.5f);
  // Its texture rectangle lies inside the atlas and holds coverage.
  ASSERT_LT(quad.u0, quad.u1);
  ASSERT_LT(quad.v0, quad.v1);
  int covered = 0;
  // Texture coordinates are fractions of the atlas, so its width and height turn them back into
  // pixels.
  for (int y = static_cast<int>(quad.v0 * atlas.height); y < static_cast<int>(quad.v1 * atlas.height); ++y)
    for (int x = static_cast<int>(quad.u0 * atlas.width); x < static_cast<int>(quad.u1 * atlas.width); ++x)
      covered += atlas.alpha[static_cast<size_t>(y * atlas.width + x)] > 128;
  // More than 50 pixels above 128 show that the rectangle covers a drawn glyph and not an empty
  // patch of the atlas.
  EXPECT_GT(covered, 50);
}

TEST_F(TextLabelTest, BoldIsWiderThanRegular) {
  TextLabel* regular = MakeLabel("HATS", 40);
  TextLabel* bold = MakeLabel("HATS", 40);
  bold->SetFontStyle(FontStyle::Bold);
  EXPECT_GT(bold->preferredSize().x, regular->preferredSize().x);
}

TEST_F(TextLabelTest, AMissingFontFolderIsReportedWithTheFile) {
  // Has to come before the first layout. MakeLabel stands outside the try because setting text and
  // size does not load the font; ForceMeshUpdate is where the error is expected.
  world.GetService<TextService>().SetFontDirectory("no-such-folder");
  TextLabel* label = MakeLabel("x");
  try {
    label->ForceMeshUpdate();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-folder/DejaVuSans.ttf"), std::string::npos) << e.what();
  }
}
