/*
 * Checks the messages given for template files that are malformed, nested in a cycle, missing or
 * parsed ahead. Each test works on its own copy of the assets, where Write puts a bad file and
 * ErrorOf loads it and returns the message. Loaded templates are cached, so a test that rewrites a
 * file it has already loaded or prefetched must call SetRoot before the next load. Message texts
 * are compared word for word or by their start, so rewording an error means changing it here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "tests/platform/resources/ResourceFixture.h"

using namespace engine;

namespace {

// A copy of the test assets in a folder of its own, so broken files can be written beside them.
class TemplateErrorsTest : public ResourceFixture {
 protected:
  // The base constructor has already set the root to the shared assets; this moves it to the copy.
  // The process id and test name keep tests that run at the same time out of each other's folders,
  // and leftovers under the same name are cleared first. SetRoot comes last because it throws
  // unless the folder exists.
  TemplateErrorsTest() {
    folder = std::filesystem::temp_directory_path() /
             ("ar-resources-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::copy(AR_TEST_DATA "/resources", folder, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder / "Broken");
    resources().SetRoot(folder);
  }
  ~TemplateErrorsTest() override { std::filesystem::remove_all(folder); }

  // Takes the path without its extension, as LoadTemplate does, and replaces what was there. The
  // temporary stream closes at the end of the statement, so the text is on disk before the next
  // load. The folder must exist already, which is why the constructor makes Broken.
  void Write(const std::string& path, const std::string& text) { std::ofstream(folder / (path + ".json")) << text; }

  // Loads a template and returns the message of the DataError it throws.
  std::string ErrorOf(const std::string& path) {
    try {
      // An exception that is not a DataError passes through and fails the test that called.
      resources().LoadTemplate(path);
    } catch (const DataError& e) {
      return e.what();
    }
    // Matches none of the expected messages, so a file that loads against expectation shows up
    // plainly in the failed comparison.
    return "(loaded)";
  }

  std::filesystem::path folder;
};

// The first text labels a failure, the second is the whole file to write, and the third is the
// complete message expected.
struct BrokenCase {
  const char* what;
  const char* json;
  const char* message;
};

// Each file breaks one rule. The messages narrow down from the file to the object's path, the
// component and the field, and an index in a list counts from 0, so "kinds"[1] is the second
// entry. The files give their root no name, so it appears as "Case", after the file. The number 2
// is refused as a Kind because the enum's values are 0, 4 and 5.
const BrokenCase kBroken[] = {
    {"root is not an object", "[1, 2]", "Broken/Case.json: a template is one JSON object, its root"},
    {"unknown key", R"({"nmae": "x"})", R"(Broken/Case.json: the root object: unknown key "nmae")"},
    {"unknown component", R"({"components": [{"type": "Nope"}]})",
     R"(Broken/Case.json: object "Case": unknown component type "Nope")"},
    {"unknown field", R"({"components": [{"type": "Marker", "fields": {"idd": 1}}]})",
     R"(Broken/Case.json: object "Case", component "Marker": unknown field "idd")"},
    {"wrong value type", R"({"children": [{"name": "Kid", "components": [{"type": "Marker", "fields": {"id": "one"}}]}]})",
     R"(Broken/Case.json: object "Case/Kid", component "Marker", field "id": expected a whole number)"},
    {"integer out of range", R"({"components": [{"type": "Holder", "fields": {"small": 300}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "small": 300 is out of range [0, 255])"},
    {"vector of the wrong size", R"({"components": [{"type": "Holder", "fields": {"offset": [1, 2]}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "offset": expected [x, y, z])"},
    {"bad colour", R"({"components": [{"type": "Holder", "fields": {"tint": "#12345"}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "tint": expected a colour "#RRGGBB[AA]" or [r, g, b, a])"},
    {"unknown enum name", R"({"components": [{"type": "Holder", "fields": {"kind": "Fish"}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "kind": "Fish" is not a case of Kind)"},
    {"unknown enum number", R"({"components": [{"type": "Holder", "fields": {"kinds": ["Meat", 2]}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "kinds"[1]: 2 is not a case of Kind)"},
    {"unknown record field", R"({"components": [{"type": "Holder", "fields": {"route": [{"lable": "x"}]}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "route"[0]: Waypoint has no field "lable")"},
    {"path to nowhere", R"({"components": [{"type": "Holder", "fields": {"target": "Body/Head"}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "target": the path "Body/Head" leads to no object)"},
    {"path above the root", R"({"components": [{"type": "Holder", "fields": {"target": ".."}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "target": the path ".." leads to no object)"},
    {"no component to hold", R"({"components": [{"type": "Holder", "fields": {"marker": "."}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "marker": the object "Case" has no component that this field can hold)"},
    {"component type that does not fit", R"({"components": [{"type": "Holder", "fields": {"marker": ".:Seeker"}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "marker": a "Seeker" cannot be held by this field)"},
    {"missing sprite", R"({"components": [{"type": "Holder", "fields": {"icon": "Sprites/None"}}]})",
     R"(Broken/Case.json: object "Case", component "Holder", field "icon": sprite "Sprites/None" not found)"},
    {"bad transform", R"({"transform": {"position": [1, 2]}})",
     "Broken/Case.json: the root object: transform position: expected [x, y, z]"},
    {"missing nested template", R"({"children": [{"template": "Prefabs/Missing"}]})",
     R"(Broken/Case.json: object "Case", child 0: nested template "Prefabs/Missing" not found)"},
    {"override path to nowhere", R"({"children": [{"template": "Prefabs/Shelf", "overrides": [{"path": "Nope", "field": "name", "value": "x"}]}]})",
     R"(Broken/Case.json: object "Case/Shelf", override 0 of "Prefabs/Shelf": the path "Nope" leads to no object)"},
    {"override of a missing component", R"({"children": [{"template": "Prefabs/Shelf", "overrides": [{"path": "Slot/Spot", "component": "Marker", "field": "id", "value": 1}]}]})",
     R"(Broken/Case.json: object "Case/Shelf", override 0 of "Prefabs/Shelf": object "Case/Shelf/Slot/Spot" has no component "Marker")"},
    {"override of an unknown field", R"({"children": [{"template": "Prefabs/Shelf", "overrides": [{"component": "Marker", "field": "idd", "value": 1}]}]})",
     R"(Broken/Case.json: object "Case/Shelf", override 0 of "Prefabs/Shelf": component "Marker" has no field "idd")"},
    {"override value of the wrong type", R"({"children": [{"template": "Prefabs/Shelf", "overrides": [{"component": "Marker", "field": "id", "value": 1.5}]}]})",
     R"(Broken/Case.json: object "Case/Shelf", component "Marker", field "id" (override): expected a whole number)"},
};

}  // namespace

TEST_F(TemplateErrorsTest, MalformedFilesNameTheFileAndTheField) {
  for (const BrokenCase& c : kBroken) {
    // The cases share one file name, since that name is part of the messages.
    Write("Broken/Case", c.json);
    resources().SetRoot(folder);  // drops the cache, so each case is read afresh
    EXPECT_EQ(ErrorOf("Broken/Case"), c.message) << c.what;
  }
}

TEST_F(TemplateErrorsTest, BadJsonNamesTheFileAndTheSpot) {
  Write("Broken/Case", "{\n  \"name\": \"A\",\n}");
  std::string message = ErrorOf("Broken/Case");
  // Compares just the start, because the parser adds its own explanation after the position.
  EXPECT_EQ(message.rfind("Broken/Case.json: invalid JSON: parse error at line 3, column 1", 0), 0u) << message;
  // A number beyond double range is refused by the same parse, not thrown past the loader.
  Write("Broken/Huge", R"({"transform": {"position": [0, 1e999, 0]}})");
  EXPECT_EQ(ErrorOf("Broken/Huge"), "Broken/Huge.json: invalid JSON: number overflow parsing '1e999'");
}

TEST_F(TemplateErrorsTest, NestingCyclesAreFoundWhereverTheyClose) {
  Write("Broken/A", R"({"children": [{"template": "Broken/B"}]})");
  Write("Broken/B", R"({"children": [{"template": "Broken/A"}]})");
  Write("Broken/Self", R"({"children": [{"template": "Broken/Self"}]})");
  // The file named is the one whose link closes the loop: loading A leads to B, and B asks for A
  // while A is still being loaded. A template that nests itself is the same case with one step.
  EXPECT_EQ(ErrorOf("Broken/A"), "Broken/B.json: nested templates form a cycle: Broken/A -> Broken/B -> Broken/A");
  EXPECT_EQ(ErrorOf("Broken/Self"), "Broken/Self.json: nested templates form a cycle: Broken/Self -> Broken/Self");
  // A failed load leaves nothing half-made behind: the next load of a sound file still works.
  EXPECT_NO_THROW(resources().LoadTemplate("Prefabs/Store"));
}

TEST_F(TemplateErrorsTest, AMissingTopLevelTemplateIsFileNotFoundNotADataError) {
  // Here the caller asked for a path that is not there. A missing nested template is a mistake
  // inside an existing file, and so it is a DataError naming that file.
  EXPECT_THROW(resources().LoadTemplate("Broken/Nothing"), ResourceNotFound);
}

// Files parsed ahead on helper threads load into the same templates as files read on the spot,
// keep their errors for the load that takes them, and are dropped with the cache.
TEST_F(TemplateErrorsTest, PrefetchedTemplatesLoadAsTheyWouldAndKeepTheirErrors) {
  // Reduces a template to one text per node, its name and its number of components, so that two
  // separate loads can be compared by value.
  auto names = [](const Template& tpl) {
    std::vector<std::string> out;
    for (const Template::Node& node : tpl.nodes()) out.push_back(node.name + "/" + std::to_string(node.components.size()));
    return out;
  };
  Write("Broken/Case", "{\n  \"name\": \"A\",\n}");
  // The list holds a repeated path, a broken file and a missing one. The call itself must not
  // throw for these; their errors come from the loads below.
  resources().PrefetchTemplates({"Prefabs/Store", "Prefabs/Pair", "Broken/Case", "Broken/Nothing", "Prefabs/Store"});
  const std::vector<std::string> store = names(*resources().LoadTemplate("Prefabs/Store"));
  const std::vector<std::string> pair = names(*resources().LoadTemplate("Prefabs/Pair"));
  EXPECT_EQ(ErrorOf("Broken/Case").rfind("Broken/Case.json: invalid JSON: parse error at line 3, column 1", 0), 0u);
  EXPECT_THROW(resources().LoadTemplate("Broken/Nothing"), ResourceNotFound);

  resources().PrefetchTemplates({"Broken/Case"});
  // The file is mended after its broken text was handed to the prefetch. SetRoot has to drop that
  // earlier result, or the load below would throw the old error instead of reading the new name.
  Write("Broken/Case", R"({"name": "Mended"})");
  resources().SetRoot(folder);
  EXPECT_EQ(resources().LoadTemplate("Broken/Case")->nodes().front().name, "Mended");
  // These loads follow SetRoot and were not prefetched again, so they compare files read on the
  // spot with the ones parsed ahead.
  EXPECT_EQ(names(*resources().LoadTemplate("Prefabs/Store")), store);
  EXPECT_EQ(names(*resources().LoadTemplate("Prefabs/Pair")), pair);
  // Guards the comparisons above, which would also pass if both lists were empty.
  EXPECT_GT(store.size(), 1u);
}
