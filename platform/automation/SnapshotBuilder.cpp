/*
 * Runs each registered callback in turn on one shared root object, so a repeated key keeps its
 * place and takes the later value.
 */
#include "platform/automation/SnapshotBuilder.h"

#include "platform/automation/detail/SnapshotNode.h"

namespace engine {

std::string SnapshotBuilder::Build() const {
  SnapshotNode root{nlohmann::ordered_json::object()};
  SnapshotWriter writer(root);
  for (const Fields& fields : contributors_) fields(writer);
  return DumpLine(root.value);
}

}  // namespace engine
