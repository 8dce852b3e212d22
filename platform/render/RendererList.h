#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Renderers of one kind in creation order. Removal only blanks the slot; the list closes its
// gaps the next time it is read, so removing during someone's loop never shifts that loop.
// T keeps its own slot number in a `registryIndex_` field.
template <class T>
class RendererList {
 public:
  void Add(T& item) {
    item.registryIndex_ = items_.size();
    items_.push_back(&item);
  }
  void Remove(T& item) {
    if (item.registryIndex_ < items_.size() && items_[item.registryIndex_] == &item) {
      items_[item.registryIndex_] = nullptr;
      holes_ = true;
    }
  }
  const std::vector<T*>& Items() {
    if (holes_) Sweep();
    return items_;
  }

 private:
  void Sweep() {
    size_t kept = 0;
    for (T* item : items_)
      if (item) {
        item->registryIndex_ = kept;
        items_[kept++] = item;
      }
    items_.resize(kept);
    holes_ = false;
  }

  std::vector<T*> items_;
  bool holes_ = false;
};

}  // namespace engine
