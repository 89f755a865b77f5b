#pragma once
// Event assets: shared data assets on which one side raises and others listen. Raising is
// synchronous and calls the subscribers last to first, by kind:
//   typed listener objects, untyped listener objects, typed callbacks, untyped callbacks
// (an untyped Raise() runs the untyped kinds only). Adding an equal subscriber twice registers it
// once. Subscribers added during a raise are not called by it; subscribers removed during a raise
// are not called after their removal, and the others are neither skipped nor called twice. A
// subscriber that throws is logged with "[GameEvent]" and the raise goes on.
//
// Callbacks are Delegates (same operation on the same object compares equal), or lambdas through
// Listen; each way returns a Subscription that removes the subscriber when dropped, so a component
// keeps the handle while it listens:
//   refreshSub_ = event->AddListener(Delegate<void()>::Bind<&Hud::Refresh>(hud));
// A subscriber bound to an engine object that is destroyed without unsubscribing is skipped and
// dropped (never called after it is freed).
#include <functional>

#include <spdlog/spdlog.h>

#include "framework/entity/EntityAsset.h"
#include "framework/events/IGameEventListener.h"
#include "framework/runner/CallbackList.h"

namespace game {

template <class T = void>
class GameEventBase;

/// The untyped event base.
template <>
class GameEventBase<void> : public EntityAsset {
 public:
  using Callback = Delegate<void()>;

  /// Calls the untyped listener objects, then the untyped callbacks, each last to first.
  virtual void Raise() {
    listeners_.ForEach(true, LogError());
    actions_.ForEach(true, LogError());
  }
  /// Adds a listener object unless it is already there (then the handle is empty).
  [[nodiscard]] virtual Subscription AddListener(IGameEventListener<>* listener) {
    if (!listener || !listeners_.AddUnique(ListenerDelegate(listener))) return {};
    return listeners_.SubscriptionFor(ListenerDelegate(listener));
  }
  virtual void RemoveListener(IGameEventListener<>* listener) {
    if (listener) listeners_.Remove(ListenerDelegate(listener));
  }
  /// Empties the untyped lists (the typed lists of a typed event stay).
  virtual void RemoveAll() {
    listeners_.Clear();
    actions_.Clear();
  }
  /// Adds a callback unless an equal one is already there (then the handle is empty).
  [[nodiscard]] Subscription AddListener(Callback cb) {
    if (!actions_.AddUnique(cb)) return {};
    return actions_.SubscriptionFor(cb);
  }
  void RemoveListener(Callback cb) { actions_.Remove(cb); }
  /// Adds a lambda; the handle removes it when dropped.
  [[nodiscard]] Subscription Listen(std::function<void()> fn) { return actions_.Connect(engine::Object::Id(), std::move(fn)); }

  bool HasListener(IGameEventListener<>* listener) const { return listeners_.Contains(ListenerDelegate(listener)); }
  size_t ListenerCount() const { return listeners_.Count(); }
  size_t ActionCount() const { return actions_.Count(); }

 protected:
  static Callback ListenerDelegate(IGameEventListener<>* l) {
    return Callback::Bind<static_cast<void (IGameEventListener<>::*)()>(&IGameEventListener<>::OnEventRaised)>(l);
  }
  struct ErrorLog {
    const engine::Asset* event;
    void operator()(const char* what) const { spdlog::error("[GameEvent] subscriber of '{}' threw: {}", event->key(), what); }
  };
  ErrorLog LogError() const { return ErrorLog{this}; }

  CallbackList<void()> listeners_;
  CallbackList<void()> actions_;
};

using UntypedGameEventBase = GameEventBase<void>;

/// An event carrying one value of type T.
template <class T>
class GameEventBase : public GameEventBase<void> {
 public:
  using Value = T;
  using TypedCallback = Delegate<void(const T&)>;
  using GameEventBase<void>::Raise;
  using GameEventBase<void>::AddListener;
  using GameEventBase<void>::RemoveListener;

  /// Typed listener objects, untyped listener objects, typed callbacks, untyped callbacks; each last
  /// to first.
  virtual void Raise(const T& value) {
    typedListeners_.ForEach(true, LogError(), value);
    listeners_.ForEach(true, LogError());
    typedActions_.ForEach(true, LogError(), value);
    actions_.ForEach(true, LogError());
  }
  [[nodiscard]] virtual Subscription AddListener(IGameEventListener<T>* listener) {
    if (!listener || !typedListeners_.AddUnique(TypedListenerDelegate(listener))) return {};
    return typedListeners_.SubscriptionFor(TypedListenerDelegate(listener));
  }
  virtual void RemoveListener(IGameEventListener<T>* listener) {
    if (listener) typedListeners_.Remove(TypedListenerDelegate(listener));
  }
  [[nodiscard]] Subscription AddListener(TypedCallback cb) {
    if (!typedActions_.AddUnique(cb)) return {};
    return typedActions_.SubscriptionFor(cb);
  }
  void RemoveListener(TypedCallback cb) { typedActions_.Remove(cb); }
  using GameEventBase<void>::Listen;
  /// Adds a typed lambda; the handle removes it when dropped.
  [[nodiscard]] Subscription Listen(std::function<void(const T&)> fn) {
    return typedActions_.Connect(engine::Object::Id(), std::move(fn));
  }

  bool HasListener(IGameEventListener<T>* listener) const { return typedListeners_.Contains(TypedListenerDelegate(listener)); }
  using GameEventBase<void>::HasListener;
  size_t TypedListenerCount() const { return typedListeners_.Count(); }
  size_t TypedActionCount() const { return typedActions_.Count(); }

  /// Value an editor tool may raise by hand; not used at run time.
  T _debugValue{};

 protected:
  static TypedCallback TypedListenerDelegate(IGameEventListener<T>* l) {
    return TypedCallback::template Bind<&IGameEventListener<T>::OnEventRaised>(l);
  }

  CallbackList<void(const T&)> typedListeners_;
  CallbackList<void(const T&)> typedActions_;
};

}  // namespace game
