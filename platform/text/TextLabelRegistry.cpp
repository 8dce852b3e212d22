#include "platform/text/TextLabelRegistry.h"

namespace engine {

TextLabelRegistry::TextLabelRegistry(World& /*world*/) {}

}  // namespace engine
