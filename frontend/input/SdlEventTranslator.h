#pragma once

#include "frontend/Platform.h"

union SDL_Event;

namespace frontend {

// Reads one SDL event into the input router and the loop's events. The touch mouse SDL
// synthesises from fingers is ignored: fingers arrive as themselves.
void TranslateSdlEvent(const SDL_Event& event, InputRouter& input, PlatformEvents& events);

}  // namespace frontend
