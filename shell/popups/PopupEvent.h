#pragma once
// A plain list of popup callbacks (shown, closed). Listeners added while it is raised are not called
// by that raise; listeners removed while it is raised are not called after their removal. A
// listener is removed by its id, or by the Subscription that Listen returns.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/runner/Subscription.h"

namespace game {

class PopupEvent {
 public:
  PopupEvent() = default;
  // A copy has listeners of its own; handles stay with the event they were made on.
  PopupEvent(const PopupEvent& o) : entries_(o.entries_), lastId_(o.lastId_) {}
  PopupEvent& operator=(const PopupEvent& o) {
    if (this != &o) {
      entries_ = o.entries_;
      lastId_ = o.lastId_;
    }
    return *this;
  }

  /// Adds `fn`; the handle removes it when dropped (and does nothing once the event is gone).
  [[nodiscard]] Subscription Listen(std::function<void()> fn) {
    const int id = Add(std::move(fn));
    if (id == 0) return {};
    return Subscription(std::weak_ptr<const void>(life_), [this, id] { Remove(id); });
  }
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
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);  // guards the handles Listen returns
};

}  // namespace game
