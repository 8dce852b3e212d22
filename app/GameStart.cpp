#include "app/GameStart.h"

#include <memory>

#include "app/StartFailure.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/core/World.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/UserFolders.h"

namespace app {

std::shared_ptr<engine::KeyValueStore> OpenPlayerSave(const RunnerOptions& options, std::ostream& err) {
  try {
    auto save = std::make_shared<engine::KeyValueStore>(
        engine::KeyValueStore::Open(options.save ? *options.save : engine::UserFolders::DefaultSaveFile()));
    if (!save->notice().empty()) err << "aisle-runner: " << save->notice() << '\n';
    return save;
  } catch (const engine::StorageError& e) {
    throw StartFailure{e.what(), 1};
  }
}

void SendAnalyticsToFile(engine::World& world, std::ostream& err) {
  try {
    world.GetService<engine::Analytics>().SetSink(
        std::make_shared<engine::JsonLinesAnalyticsSink>(engine::JsonLinesAnalyticsSink::DefaultFile()));
  } catch (const engine::StorageError& e) {
    err << "aisle-runner: analytics are off: " << e.what() << '\n';
  }
}

}  // namespace app
