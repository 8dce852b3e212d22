#include "platform/a/A.h"

#include "shop/Shelf.h"
