#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Numbers by their dotted path ("customers.minPause"), read from a JSON document of nested
// objects whose leaves are numbers: a small file of tunable figures a person edits by hand.
// Keys that start with '_' are notes for that person and are skipped, whatever they hold.
using NamedNumbers = std::map<std::string, double>;

// A document that is not such a tree (bad JSON, a leaf that is not a number, a key given twice
// in one object, nesting deeper than `maxDepth` objects) is a DataError naming `source` and the
// path of the key.
NamedNumbers ReadNumberTree(std::string_view text, const std::string& source, int maxDepth = 4);

}  // namespace engine
