#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Names one listener of a UiEvent, to remove it later. Zero is no listener.
struct ListenerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerHandle&) const = default;
};

// The listeners of a press, a value change or a submitted text, called in the order they
// were added. A listener may add or remove listeners, or destroy the element, while the event
// runs: listeners added then wait for the next time, removed ones are skipped at once, and
// the list is swept once the outermost call returns.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerHandle AddListener(Listener listener) {
    if (!listener) return {};
    entries_.push_back({nextId_, std::make_shared<Listener>(std::move(listener)), false});
    return {nextId_++};
  }
  void RemoveListener(ListenerHandle handle) {
    for (Entry& e : entries_)
      if (e.id == handle.id) e.removed = true;
    Sweep();
  }
  void RemoveAllListeners() {
    for (Entry& e : entries_) e.removed = true;
    Sweep();
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].removed) continue;
      // Held by count: the listener may remove itself, or add others and move the list.
      std::shared_ptr<Listener> listener = entries_[i].listener;
      (*listener)(args...);
    }
    --depth_;
    Sweep();
  }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Listener> listener;
    bool removed;
  };
  void Sweep() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
