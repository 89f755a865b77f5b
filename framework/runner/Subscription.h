#pragma once
// Subscription: a move-only handle that undoes one subscription when it is dropped or Reset. It also
// keeps alive what the subscription calls (a lambda's storage), so components hold one per
// subscription and drop them in their disable steps. Undoing does nothing once the owner (the runner
// or the event asset, or the callback list itself) is gone.
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace game {

class Subscription {
 public:
  Subscription() = default;
  Subscription(engine::ObjectId owner, std::function<void()> undo, std::shared_ptr<void> keep = {})
      : owner_(owner), undo_(std::move(undo)), keep_(std::move(keep)) {}
  /// Guarded by a token the owner holds while it lives (a callback list that is not an object).
  Subscription(std::weak_ptr<const void> guard, std::function<void()> undo, std::shared_ptr<void> keep = {})
      : guard_(std::move(guard)), guarded_(true), undo_(std::move(undo)), keep_(std::move(keep)) {}
  Subscription(Subscription&& o) noexcept { *this = std::move(o); }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      owner_ = o.owner_;
      guard_ = std::move(o.guard_);
      guarded_ = o.guarded_;
      undo_ = std::move(o.undo_);
      keep_ = std::move(o.keep_);
      o.owner_ = {};
      o.guarded_ = false;
      o.undo_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  /// Undoes the subscription now (once); harmless on an empty handle.
  void Reset() {
    auto undo = std::move(undo_);
    undo_ = nullptr;
    if (undo && OwnerAlive()) undo();
    owner_ = {};
    guard_.reset();
    guarded_ = false;
    keep_.reset();
  }
  /// True while the handle still holds a subscription.
  bool Active() const { return undo_ != nullptr && OwnerAlive(); }

 private:
  bool OwnerAlive() const { return guarded_ ? !guard_.expired() : engine::Object::Resolve(owner_) != nullptr; }

  engine::ObjectId owner_;
  std::weak_ptr<const void> guard_;
  bool guarded_ = false;
  std::function<void()> undo_;
  std::shared_ptr<void> keep_;
};

}  // namespace game
