#include "platform/text/TextLabelRegistry.h"

#include "platform/text/TextLabel.h"

namespace engine {

TextLabelRegistry::TextLabelRegistry(World& /*world*/) {}

void TextLabelRegistry::Add(TextLabel& label) {
  label.registryIndex_ = labels_.size();
  labels_.push_back(&label);
}

void TextLabelRegistry::Remove(TextLabel& label) {
  if (label.registryIndex_ < labels_.size() && labels_[label.registryIndex_] == &label) {
    labels_[label.registryIndex_] = nullptr;
    holes_ = true;
  }
}

const std::vector<TextLabel*>& TextLabelRegistry::Labels() {
  if (!holes_) return labels_;
  size_t kept = 0;
  for (TextLabel* label : labels_)
    if (label) {
      label->registryIndex_ = kept;
      labels_[kept++] = label;
    }
  labels_.resize(kept);
  holes_ = false;
  return labels_;
}

}  // namespace engine
