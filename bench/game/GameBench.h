#pragma once

// What the game benchmarks share: the real game session on a save of their own, started the
// way a player starts it, and the figures read from the process.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "gameplay/GameplayManager.h"
#include "store/WorldManager.h"
#include "platform/automation/HostActions.h"
#include "platform/storage/KeyValueStore.h"

namespace gamebench {

using game::GameplayManager;
using game::GameState;
using game::WorldManager;

constexpr float FRAME = 1.0f / 60.0f;
// A session that has not reached a stage within this many frames is broken, not slow.
constexpr int MAX_FRAMES_TO_STAGE = 600;

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline std::shared_ptr<engine::KeyValueStore> MemorySave() {
  return std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
}

inline GameplayManager* Gameplay(app::GameSession& session) {
  return session.world().FindObjectOfType<GameplayManager>();
}

inline WorldManager* Worlds(app::GameSession& session) { return session.world().FindObjectOfType<WorldManager>(); }

// Runs frames until `done` holds, at most MAX_FRAMES_TO_STAGE; false when it never did.
template <class Done>
bool FramesUntil(app::GameSession& session, Done done) {
  for (int i = 0; i < MAX_FRAMES_TO_STAGE; ++i) {
    if (done()) return true;
    session.Frame(FRAME);
  }
  return done();
}

// From a constructed session to the first frame of play: frames until the store is built,
// then a tap on the start control each frame until play begins (the menu refuses it while a
// transition runs), then that first frame of play. Empty when it got there, else why not.
inline std::string StartPlay(app::GameSession& session) {
  GameplayManager* gameplay = Gameplay(session);
  if (!gameplay) return "the main scene has no gameplay manager";
  if (!FramesUntil(session, [&] { return gameplay->IsSetUp(); })) return "the store was never built";
  if (!FramesUntil(session, [&] {
        if (gameplay->gameState != GameState::InGame) session.Tap("StartButton");
        return gameplay->gameState == GameState::InGame;
      }))
    return "play never began";
  session.Frame(FRAME);
  return {};
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); -1 where there is none.
inline double StatusMegabytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  double megabytes = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      megabytes = std::strtod(line + length + 1, nullptr) / 1024.0;
      break;
    }
  std::fclose(status);
  return megabytes;
}

}  // namespace gamebench
