/*
 * Exercises tweens that write strings: number counters, and typing that replaces one text with
 * another. Most tests pass lambdas as getter and setter over a local string, so no label component
 * is needed. Linear easing makes the number of typed characters follow directly from elapsed time.
 */
#include <algorithm>
#include <cctype>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

using TextTweens = TweenTest;

TEST_F(TextTweens, CounterWritesWholeNumbersWithOrWithoutSeparators) {
  std::string with, without;
  std::vector<int> seen;
  tw.Counter([&](const std::string& s) { with = s; }, 0, 1234567, 1.0f, true);
  tw.Counter([&](const std::string& s) {
        without = s;
        seen.push_back(std::stoi(s));
      },
      40, 0, 0.5f, false)
      .SetEase(Ease::Linear);
  Run(1.0f);
  EXPECT_EQ(with, "1,234,567");
  EXPECT_EQ(without, "0");
  // Reading the record in reverse tests that the countdown never rises; repeated values are
  // allowed.
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
}

TEST_F(TextTweens, CounterFormatsNegativeAndShortNumbers) {
  std::string out;
  for (auto [value, text] : std::vector<std::pair<int, std::string>>{
           {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234, "-1,234"}, {-100000, "-100,000"}, {12345678, "12,345,678"}}) {
    // The same string is reused for each case, so Format has to replace its contents and not
    // append.
    CounterAnimator::Format(value, true, out);
    EXPECT_EQ(out, text);
  }
}

TEST_F(TextTweens, TypingOverwritesTheOldTextLetterByLetter) {
  std::string label = "abc";
  tw.Type([&] { return label; }, [&](const std::string& s) { label = s; }, "HELLO", 1.0f).SetEase(Ease::Linear);
  Run(0.4f);
  // At 0.4 of five letters two are typed, and the old text still shows from its third character
  // on.
  EXPECT_EQ(label, "HEc");
  Run(0.6f);
  EXPECT_EQ(label, "HELLO");
}

TEST_F(TextTweens, TypingOverALongerTextShrinksItInStep) {
  std::string label = "$1,234.00";
  tw.Type([&] { return label; }, [&](const std::string& s) { label = s; }, "WELCOME", 1.5f).SetEase(Ease::Linear);
  size_t longest = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    longest = std::max(longest, label.size());
  }
  // The old text has nine characters and the new one seven. Plain overwriting would leave "00" at
  // the end, so the tail has to shrink along the way.
  EXPECT_LE(longest, 9u);
  EXPECT_EQ(label, "WELCOME");
}

TEST_F(TextTweens, ScrambledTypingShowsRandomDigitsForWhatIsNotTypedYet) {
  std::string label = "WELCOME";
  tw.Type([&] { return label; }, [&](const std::string& s) { label = s; }, "$1,234.00", 0.3f, ScrambleMode::Numerals)
      .SetEase(Ease::Linear);
  Run(0.15f);
  // Halfway through nine characters is 4.5, so four are typed and five digits fill the rest. The
  // size is asserted first because the lines below index into the string.
  ASSERT_EQ(label.size(), 9u);
  EXPECT_EQ(label.substr(0, 4), "$1,2");
  EXPECT_TRUE(std::all_of(label.begin() + 4, label.end(), [](char c) { return std::isdigit(c); })) << label;
  Run(0.15f);
  EXPECT_EQ(label, "$1,234.00");
}

TEST_F(TextTweens, TypingCountsCharactersNotBytes) {
  std::string label;
  tw.Type([&] { return label; }, [&](const std::string& s) { label = s; }, "\xC3\xA9t\xC3\xA9", 0.3f)
      .SetEase(Ease::Linear);
  Run(0.1f);
  // One of three characters is due, and it takes two of the five bytes. Counting bytes would cut
  // it in half.
  EXPECT_EQ(label, "\xC3\xA9");
  Run(0.2f);
  EXPECT_EQ(label, "\xC3\xA9t\xC3\xA9");
}
