#pragma once

#include <memory>
#include <ostream>

#include "app/RunnerOptions.h"
#include "platform/storage/KeyValueStore.h"

namespace engine {
class World;
}

namespace app {

// Opens the player's save: the file --save names, else the one in the data folder. A damaged
// file moved aside is reported on `err`; a save that cannot be used throws StartFailure.
std::shared_ptr<engine::KeyValueStore> OpenPlayerSave(const RunnerOptions& options, std::ostream& err);

// Sends the world's analytics to the JSON-lines file of the state folder. Analytics never stop
// the game: when that folder cannot be found, one line says so and events are dropped.
void SendAnalyticsToFile(engine::World& world, std::ostream& err);

}  // namespace app
