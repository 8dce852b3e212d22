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
// file moved aside is reported on `err`; a save that cannot be used (or that another copy of
// the game holds) throws StartFailure. The first write the disk refuses while the game runs is
// told on `err` once.
std::shared_ptr<engine::KeyValueStore> OpenPlayerSave(const RunnerOptions& options, std::ostream& err);

// The last step of a session on the player's save, after the game is gone: every write is put
// in the file. Writes the disk still refuses are reported on `err`, and the exit status then
// says so (1); otherwise `status` is returned as it is.
int CloseSave(engine::KeyValueStore& save, std::ostream& err, int status);

// Sends the world's analytics to the JSON-lines file of the state folder. Analytics never stop
// the game: when that folder cannot be found, one line says so and events are dropped.
void SendAnalyticsToFile(engine::World& world, std::ostream& err);

}  // namespace app
