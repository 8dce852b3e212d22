#pragma once

#include <vector>

#include "platform/render/RendererList.h"
#include "platform/text/TextLabel.h"

namespace engine {

class World;

// Every text label of a world, so the front end walks one flat list per frame instead of every
// component of the scene. Labels join when they wake and leave when destroyed; hidden ones
// (inactive object, disabled label) stay listed, and the reader checks them.
class TextLabelRegistry {
 public:
  explicit TextLabelRegistry(World& world);

  void Add(TextLabel& label) { labels_.Add(label); }
  void Remove(TextLabel& label) { labels_.Remove(label); }
  // In the order the labels joined.
  const std::vector<TextLabel*>& Labels() { return labels_.Items(); }

 private:
  RendererList<TextLabel> labels_;
};

}  // namespace engine
