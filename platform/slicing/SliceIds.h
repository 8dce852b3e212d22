#pragma once

namespace engine {

// A new slice id from the one process-wide counter: every id differs from all earlier ones
// (for the first two thousand million) and from 0, which marks an object never cut.
//
// The counter is the engine's only global state, on purpose: ids tell cuts apart across every
// world of the process, so two blades in two worlds never hand out the same one. It is atomic,
// so any thread may take one.
int NextSliceId();

}  // namespace engine
