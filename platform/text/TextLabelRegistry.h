#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class TextLabel;
class World;

// Every text label of a world, so the front end walks one flat list per frame instead of every
// component of the scene. Labels join when they are created and leave when destroyed; hidden
// ones (inactive object, disabled label) stay listed, and the reader checks them. Removal only
// blanks the slot and the list closes its gaps when next read, so a label destroyed during
// someone's loop never shifts that loop.
class TextLabelRegistry {
 public:
  explicit TextLabelRegistry(World& world);

  void Add(TextLabel& label);
  void Remove(TextLabel& label);
  // In the order the labels were created.
  const std::vector<TextLabel*>& Labels();

 private:
  std::vector<TextLabel*> labels_;
  bool holes_ = false;
};

}  // namespace engine
