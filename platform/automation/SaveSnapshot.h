#pragma once

#include "platform/automation/SnapshotBuilder.h"

namespace engine {

class KeyValueStore;

// The snapshot field "save": every stored key with its value, in key order. The store must
// outlive the snapshot builder it is added to.
SnapshotBuilder::Fields SaveSnapshotFields(const KeyValueStore& store);

}  // namespace engine
