#pragma once
// A plain list of popup callbacks (shown, closed). Listeners added while it is raised are not called
// by that raise; listeners removed while it is raised are not called after their removal.
#include <functional>
#include <utility>
#include <vector>

namespace game {

class PopupEvent {
 public:
  /// Adds `fn`; the id removes it again.
  int Add(std::function<void()> fn) {
    if (!fn) return 0;
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return;
      }
  }
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }
  bool Contains(int id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  void Invoke() {
    std::vector<Entry> snapshot = entries_;
    for (Entry& e : snapshot)
      if (Contains(e.id)) e.fn();
  }

 private:
  struct Entry {
    int id;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace game
