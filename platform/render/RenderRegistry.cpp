#include "platform/render/RenderRegistry.h"

namespace engine {

RenderRegistry::RenderRegistry(World& /*world*/) {}

}  // namespace engine
