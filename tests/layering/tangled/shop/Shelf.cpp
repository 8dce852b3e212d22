#include <SDL2/SDL.h>
#include "Shelf.h"
#include "frontend/Window.h"
#include "platform/a/A.h"
