#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// How many threads side work of the engine (parsing, synthesis, navigation tiles) may use at
// once, the calling thread included. Few on purpose: the C library gives every thread that
// allocates a heap arena of its own and keeps it for the life of the process, so start-up work
// spread over every core of a big machine leaves megabytes behind that the game never uses
// again, while a handful of threads already takes most of the gain.
inline constexpr size_t MAX_WORK_THREADS = 2;

// The cores this process may run on: those of its affinity mask (a process pinned with
// taskset gets only those), else every core of the machine; at least 1.
size_t UsableCores();

// Threads for `jobs` independent jobs: at least 1, at most the usable cores and MAX_WORK_THREADS.
size_t WorkThreadsFor(size_t jobs);

// Runs job(0) .. job(count - 1), each once, on the calling thread and helpers within the budget
// above, each thread taking the next job nobody has taken; returns when all are done. The jobs
// must not depend on one another.
void RunJobs(size_t count, const std::function<void(size_t)>& job);

}  // namespace engine
