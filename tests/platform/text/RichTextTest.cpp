/*
 * Parses marked-up strings and checks the flat list of styled characters that comes out: code
 * point, size, colour and byte offset in the source. Each character carries its final style, so
 * nesting shows in the characters after a closing tag.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"

using namespace engine;

namespace {

std::u32string Codepoints(const std::vector<StyledChar>& chars) {
  std::u32string out;
  for (const StyledChar& c : chars) out.push_back(c.codepoint);
  return out;
}

}  // namespace

TEST(RichText, SizeTagsNestAndCloseBackToTheOuterSize) {
  RichText parser;
  std::vector<StyledChar> out;
  // The 80% gives 32 from the label's 40; taken from the enclosing 50 it would give 40.
  parser.Parse("a<size=50>b<size=80%>c</size>d</size>e", 40, true, out);
  ASSERT_EQ(Codepoints(out), U"abcde");
  std::vector<float> sizes;
  for (const StyledChar& c : out) sizes.push_back(c.fontSize);
  EXPECT_EQ(sizes, (std::vector<float>{40, 50, 32, 50, 40}));  // percent of the label's size
  // The 'a' is byte 0 and "<size=50>" fills bytes 1 to 9, so 'b' is at 10.
  EXPECT_EQ(out[1].sourceIndex, 10u);  // byte offsets skip the markup
}

TEST(RichText, RelativeSizesAddToTheSizeInForce) {
  RichText parser;
  std::vector<StyledChar> out;
  // 20 + 5 = 25, then 25 - 10 = 15, not 10. Tags left open at the end are accepted.
  parser.Parse("<size=+5>a<size=-10>b", 20, true, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].fontSize, 25);
  EXPECT_EQ(out[1].fontSize, 15);
}

TEST(RichText, ColourTagsNestAndUntaggedTextHasNoColour) {
  RichText parser;
  std::vector<StyledChar> out;
  // Also covers upper-case names, quoted values, the short <#...> form and eight digits, whose
  // last two (80, or 128) are the alpha.
  parser.Parse("a<color=#FF0000>b<COLOR=\"#00FF0080\">c</color>d</color>e<#0000FF>f", 10, true, out);
  ASSERT_EQ(Codepoints(out), U"abcdef");
  EXPECT_FALSE(out[0].hasColor);
  EXPECT_EQ(out[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(out[2].color, Color::FromBytes(0, 255, 0, 128));
  EXPECT_EQ(out[3].color, Color(1, 0, 0, 1));
  EXPECT_FALSE(out[4].hasColor);
  EXPECT_EQ(out[5].color, Color(0, 0, 1, 1));
}

TEST(RichText, WhatIsNotMarkupStaysInTheText) {
  struct Case {
    const char* text;
    bool richText;
    std::u32string expected;
  };
  const Case cases[] = {
      {"1 < 2 > 0", true, U"1 < 2 > 0"},
      {"<b>x</b>", true, U"<b>x</b>"},            // tags we do not draw
      {"</size></color>x", true, U"</size></color>x"},  // closing what never opened
      {"<size=big>x", true, U"<size=big>x"},
      {"<color=#12345>x", true, U"<color=#12345>x"},
      {"<size=20>x", false, U"<size=20>x"},       // rich text off
      {"a<", true, U"a<"},
  };
  RichText parser;
  std::vector<StyledChar> out;
  // Parser and output are reused, so a parse must replace the earlier result.
  for (const Case& c : cases) {
    parser.Parse(c.text, 10, c.richText, out);
    EXPECT_EQ(Codepoints(out), c.expected) << c.text;
  }
}

TEST(RichText, DecodesUtf8AndReplacesMalformedBytes) {
  RichText parser;
  std::vector<StyledChar> out;
  parser.Parse("Caf\xC3\xA9 \xFF!", 10, true, out);
  EXPECT_EQ(Codepoints(out), U"Caf\u00E9 \uFFFD!");
  // The é takes two bytes, so the sixth character starts at byte 6.
  EXPECT_EQ(out[5].sourceIndex, 6u);
}
