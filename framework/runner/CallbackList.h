#pragma once
// CallbackList: an ordered list of delegates that may be changed while it is walked. Removal during
// a walk only marks the entry (it is skipped from then on) and the list is compacted, keeping order,
// when the outermost walk ends; entries added during a walk are first called by the next walk. A
// callback that throws is reported through the walk's error handler and the walk goes on.
//
// Add returns a Subscription that removes the entry when it is dropped (it does nothing once the list
// is gone). A delegate bound to an engine object that has been destroyed is skipped and dropped, so a
// listener that forgets to unsubscribe is never called after it is freed.
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "framework/runner/Delegate.h"
#include "framework/runner/Subscription.h"

namespace game {

template <class Sig>
class CallbackList;

template <class... A>
class CallbackList<void(A...)> {
 public:
  using D = Delegate<void(A...)>;

  CallbackList() = default;
  // A copy has entries of its own; subscriptions stay with the list they were made on.
  CallbackList(const CallbackList& o) : entries_(o.entries_) {}
  CallbackList& operator=(const CallbackList& o) {
    if (this != &o) entries_ = o.entries_;
    return *this;
  }

  /// Appends `d` (duplicates are allowed); the handle removes it again. `keep` holds what the
  /// delegate calls (lambda storage).
  [[nodiscard]] Subscription Add(D d, std::shared_ptr<void> keep = {}) {
    if (!d) return {};
    Append(d, keep);
    return SubscriptionFor(d, std::move(keep));
  }
  /// Appends `d` for a caller that removes it by equality itself (the runner's tick lists).
  void Append(D d, std::shared_ptr<void> keep = {}) {
    if (!d) return;
    if (walking_ == 0) Prune();
    entries_.push_back(Entry{d, std::move(keep), false});
  }
  /// Appends `d` unless an equal entry is already in the list; false when it was there.
  bool AddUnique(D d, std::shared_ptr<void> keep = {}) {
    if (!d || Contains(d)) return false;
    Append(d, std::move(keep));
    return true;
  }
  /// A handle that removes the first entry equal to `d` when dropped.
  [[nodiscard]] Subscription SubscriptionFor(D d, std::shared_ptr<void> keep = {}) {
    return Subscription(std::weak_ptr<const void>(life_), [this, d] { Remove(d); }, std::move(keep));
  }
  bool Contains(D d) const {
    for (const Entry& e : entries_)
      if (!e.removed && e.d == d && e.d.Alive()) return true;
    return false;
  }
  /// Removes the first equal entry; false when there is none.
  bool Remove(D d) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (e.removed || !(e.d == d)) continue;
      if (walking_ > 0) {
        e.removed = true;
        dirty_ = true;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }
  void Clear() {
    if (walking_ == 0) {
      entries_.clear();
      return;
    }
    for (Entry& e : entries_) e.removed = true;
    dirty_ = true;
  }
  /// Live entries (not removed, and their object, if any, not gone).
  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += (e.removed || !e.d.Alive()) ? 0 : 1;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  void Reserve(size_t n) { entries_.reserve(n); }

  /// Calls every entry present when the walk starts, first to last (or last to first), skipping
  /// entries removed meanwhile. `onError(const char*)` is called for each callback that throws.
  template <class OnError, class... P>
  void ForEach(bool lastToFirst, OnError&& onError, P&&... args) {
    const size_t n = entries_.size();
    if (n == 0) return;
    ++walking_;
    for (size_t k = 0; k < n; ++k) {
      const size_t i = lastToFirst ? n - 1 - k : k;
      if (entries_[i].removed) continue;
      D d = entries_[i].d;  // the vector may grow while d runs
      if (!d.Alive()) {
        // Its object is gone without unsubscribing: never call it, drop it after the walk.
        entries_[i].removed = true;
        dirty_ = true;
        continue;
      }
      try {
        d(args...);
      } catch (const std::exception& ex) {
        onError(ex.what());
      } catch (...) {
        onError("unknown exception");
      }
    }
    if (--walking_ == 0 && dirty_) {
      dirty_ = false;
      std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
  }

  /// Subscribes a std::function; the returned handle removes it again. `owner` is the object that
  /// holds this list, so a handle dropped after the owner is gone does nothing.
  template <class F>
  Subscription Connect(engine::ObjectId owner, F&& fn) {
    auto storage = std::make_shared<std::function<void(A...)>>(std::forward<F>(fn));
    if (!*storage) return {};
    D d = D::FromFunction(storage.get());
    Append(d, storage);
    return Subscription(owner, [this, d] { Remove(d); }, storage);
  }

 private:
  /// Drops entries whose object is gone (only outside a walk).
  void Prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.d.Alive(); });
  }

  struct Entry {
    D d;
    std::shared_ptr<void> keep;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  int walking_ = 0;
  bool dirty_ = false;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);  // guards the handles Add returns
};

}  // namespace game
