#pragma once

namespace engine {

// Hands the free pages of every heap arena back to the system. Worth calling once after a burst
// of allocation spread over several threads (the start-up, a batch of music rendered on a
// worker): the C library keeps what those threads freed for them, and they do not allocate
// again. It walks the whole heap, about a millisecond, so it never belongs in a frame.
void ReleaseFreeMemory();

}  // namespace engine
