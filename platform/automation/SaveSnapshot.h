#pragma once

#include "platform/automation/SnapshotBuilder.h"

namespace engine {

class KeyValueStore;
class World;

// The snapshot field "save": every stored key with its value, in key order. The store must
// outlive the snapshot builder it is added to.
SnapshotBuilder::Fields SaveSnapshotFields(const KeyValueStore& store);

// Makes the save part of the world's state hash, so a replay that wrote other values than its
// recording shows in the hash too. The store must outlive the world.
void AddSaveToStateHash(World& world, const KeyValueStore& store);

}  // namespace engine
