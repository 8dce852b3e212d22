#include "platform/render/Material.h"
