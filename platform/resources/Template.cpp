/*
 * Numbers components by running total: nodes with 2, 0 and 3 components get bases 0, 2 and 2, and
 * the count is 5.
 */
#include "platform/resources/Template.h"

namespace engine {

void Template::Seal() {
  componentBase_.resize(nodes_.size());
  uint32_t next = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    componentBase_[i] = next;
    next += static_cast<uint32_t>(nodes_[i].components.size());
  }
  componentCount_ = next;
}

}  // namespace engine
