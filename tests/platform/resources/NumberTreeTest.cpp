/*
 * Checks the reader that flattens a JSON object of nested numbers into pairs of dotted path and
 * value. Its second argument is the file name that opens an error message. Bad input must end in a
 * DataError, however deep it is nested.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/DataError.h"
#include "platform/resources/NumberTree.h"

using engine::DataError;
using engine::NamedNumbers;
using engine::ReadNumberTree;

TEST(NumberTree, NestedObjectsGiveNumbersByDottedPathAndNotesAreSkipped) {
  // Keys join with dots on the way down, so d inside c inside a becomes "a.c.d".
  const NamedNumbers numbers = ReadNumberTree(R"({"_about": "how to read it",
      "a": {"b": 6, "_note": "six", "c": {"d": 0.05}}, "e": -1e3})", "t.json");
  EXPECT_EQ(numbers, (NamedNumbers{{"a.b", 6}, {"a.c.d", 0.05}, {"e", -1000}}));
  EXPECT_TRUE(ReadNumberTree("{}", "t.json").empty());
}

TEST(NumberTree, WhatIsNotATreeOfNumbersIsRefusedNamingTheKey) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The depth limit counts the outer object: root, a, b and c make four, so the object at a.b.c.d
  // is refused.
  const Case cases[] = {
      {R"({"a": {"b": 1,})", "t.json: invalid JSON: parse error at line 1, column 15"},
      {"[1, 2]", "t.json: the document: a list, not a number"},
      {"7", "t.json: the document is 7, not an object of numbers"},
      {R"({"a": {"b": "6"}})", R"(t.json: a.b: "6" is not a number)"},
      {R"({"a": {"b": true}})", "t.json: a.b: true is not a number"},
      {R"({"a": null})", "t.json: a: null is not a number"},
      {R"({"a": {"b": [6]}})", "t.json: a.b: a list, not a number"},
      {R"({"a": {"b": 1, "b": 2}})", "t.json: a.b: given twice"},
      {R"({"a": {"b": {"c": {"d": {"e": 1}}}}})", "t.json: a.b.c.d: objects nested deeper than 4"},
      {R"({"_about": 3})", "t.json: _about: a note (a key starting with '_') holds text"},
      {R"({"a": 1e999})", "t.json: invalid JSON: "},
  };
  for (const Case& c : cases) {
    try {
      ReadNumberTree(c.text, "t.json");
      ADD_FAILURE() << c.text;
    } catch (const DataError& e) {
      // rfind from position 0 tests for a prefix, so a case may leave out the parser's closing
      // detail.
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << c.text << " -> " << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
  }
}

TEST(NumberTree, ADeepNestingStopsAtTheLimitWithoutWalkingIt) {
  // A reader that recursed once per bracket could run out of stack here.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_THROW(ReadNumberTree(deep, "t.json"), DataError);
  const std::string objects = [] {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "{\"a\":";
    return text + "1" + std::string(100000, '}');
  }();
  EXPECT_THROW(ReadNumberTree(objects, "t.json"), DataError);
}
