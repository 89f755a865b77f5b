#pragma once
// Routines: C++20 coroutines resumed by the player loop after Update.
//
//   Routine Blink(Sprite* s) {
//     for (int i = 0; i < 3; ++i) { s->visible = !s->visible; co_await WaitForSeconds(0.2f); }
//   }
//   RoutineHandle h = StartRoutine(this, Blink(sprite));
//
// A Routine is lazy (initial_suspend is suspend_always): nothing runs until it is started or
// awaited. Start() runs it at once up to its first wait, also when called from inside a tick; the
// waits it adds are checked from the next tick on. Awaiting another Routine runs it at once as a
// nested step; its exceptions propagate to the awaiting routine. A routine whose owner is
// destroyed is destroyed without resuming (its locals' destructors run). An exception that leaves
// a started routine is logged "[Routine] ..." and ends that routine only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RoutineScheduler;
class Routine;
struct RoutineEntry;

struct RoutinePromise {
  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  // Frames come from free lists by size, kept between routines: starting a routine allocates
  // nothing once as many routines of its frame size have been alive at once before.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  std::coroutine_handle<RoutinePromise> parent;  // the routine awaiting this one, if nested
  RoutineEntry* entry = nullptr;                 // the scheduler slot running this chain
  std::exception_ptr error;
};

/// A coroutine task owned by this object until started or awaited.
class Routine {
 public:
  using promise_type = RoutinePromise;
  Routine() = default;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return bool(handle_); }
  std::coroutine_handle<RoutinePromise> Release() { return std::exchange(handle_, {}); }

  /// Awaiting a routine runs it as a nested step and resumes the caller when it ends.
  struct Awaiter {
    std::coroutine_handle<RoutinePromise> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() & noexcept { return {handle_}; }
  Awaiter operator co_await() && noexcept { return {handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<RoutinePromise> handle_;
};

inline Routine RoutinePromise::get_return_object() noexcept {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

/// Names a started routine; inert once the routine has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* s, uint32_t slot, uint32_t generation) : s_(s), slot_(slot), gen_(generation) {}
  /// Stops the routine (its frame is destroyed; from inside itself, at its next wait).
  void Stop() const;
  /// True while the routine has not ended and was not stopped.
  bool IsRunning() const;

 private:
  RoutineScheduler* s_ = nullptr;
  uint32_t slot_ = 0, gen_ = 0;
};

/// One running top-level routine. A waiting awaiter puts its poll function here.
struct RoutineEntry {
  std::coroutine_handle<RoutinePromise> root;
  std::coroutine_handle<RoutinePromise> leaf;  // innermost running routine of the chain
  ObjectId owner;
  bool hasOwner = false;
  bool running = false;
  bool stopRequested = false;
  uint32_t generation = 1;
  bool (*poll)(void*) = nullptr;  // true when the current wait is over
  void* pollContext = nullptr;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// The running engine's scheduler, or nullptr.
  static RoutineScheduler* Current();

  /// Starts `routine` tied to `owner` (nullptr: tied to nothing) and runs it to its first wait.
  RoutineHandle Start(Object* owner, Routine routine);
  /// Resumes every routine whose wait is over, in the order they were started.
  void Tick();
  /// Stops every routine whose owner is `owner`.
  void StopAll(Object* owner);
  /// Stops every routine.
  void StopAll();
  /// Routines not yet ended or stopped.
  size_t RunningCount() const;

  // Used by RoutineHandle.
  void Stop(uint32_t slot, uint32_t generation);
  bool IsRunning(uint32_t slot, uint32_t generation) const;

 private:
  void Resume(RoutineEntry& e);
  void Finish(RoutineEntry& e);
  void Sweep();
  std::vector<std::unique_ptr<RoutineEntry>> slots_;  // stable addresses: promises point here
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;  // live slots in start order
  int walking_ = 0;  // > 0 while order_ is walked: compaction waits
  bool dirty_ = false;
};

/// Starts a routine on the running engine's scheduler (see RoutineScheduler::Start).
RoutineHandle StartRoutine(Object* owner, Routine routine);
/// Stops every routine owned by `owner` on the running engine's scheduler.
void StopAllRoutines(Object* owner);

// ---- awaitables ----

/// Base of awaitables the scheduler polls once per tick: `Derived::Ready()` says the wait is over.
template <class Derived>
struct PolledWait {
  bool await_ready() { return static_cast<Derived*>(this)->Ready(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;  // awaited outside a started routine: never resumed (logged by the scheduler)
    e->poll = [](void* self) { return static_cast<Derived*>(self)->Ready(); };
    e->pollContext = static_cast<Derived*>(this);
  }
  void await_resume() {}
};

/// Waits `seconds` of scaled game time.
struct WaitForSeconds : PolledWait<WaitForSeconds> {
  explicit WaitForSeconds(float seconds);
  bool Ready() const;
  double until;
};

/// Waits `seconds` of unscaled time (runs while the game is paused at time scale 0).
struct WaitForSecondsRealtime : PolledWait<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(float seconds);
  bool Ready() const;
  double until;
};

/// Waits `n` frames; the routine resumes in the n-th tick after this one.
struct WaitFrames : PolledWait<WaitFrames> {
  explicit WaitFrames(int n);
  bool Ready() const;
  int64_t frame;
};

/// Waits one frame.
inline WaitFrames NextFrame() { return WaitFrames(1); }

/// Waits until `pred()` is true; checked at once, then once per tick.
template <class F>
struct WaitUntil : PolledWait<WaitUntil<F>> {
  explicit WaitUntil(F f) : pred(std::move(f)) {}
  bool Ready() { return bool(pred()); }
  F pred;
};

/// Waits while `pred()` is true; checked at once, then once per tick.
template <class F>
struct WaitWhile : PolledWait<WaitWhile<F>> {
  explicit WaitWhile(F f) : pred(std::move(f)) {}
  bool Ready() { return !bool(pred()); }
  F pred;
};

namespace detail {
void LogCompletionSetTwice();
template <class T>
struct CompletionState {
  bool set = false;
  std::optional<T> value;
};
template <>
struct CompletionState<void> {
  bool set = false;
};
}  // namespace detail

/// A result set once from anywhere on the main thread and awaited by routines: `co_await source`
/// resumes at the next tick after SetResult (at once when already set) and yields the value.
template <class T>
class CompletionSource {
 public:
  CompletionSource() : state_(std::make_shared<detail::CompletionState<T>>()) {}
  /// Sets the result; a second call is ignored and logged. False when ignored.
  bool SetResult(T value) {
    if (state_->set) return detail::LogCompletionSetTwice(), false;
    state_->value.emplace(std::move(value));
    state_->set = true;
    return true;
  }
  bool IsSet() const { return state_->set; }

  struct Awaiter : PolledWait<Awaiter> {
    std::shared_ptr<detail::CompletionState<T>> state;
    bool Ready() const { return state->set; }
    T await_resume() { return *state->value; }
  };
  Awaiter operator co_await() const { return Awaiter{{}, state_}; }

 private:
  std::shared_ptr<detail::CompletionState<T>> state_;
};

template <>
class CompletionSource<void> {
 public:
  CompletionSource() : state_(std::make_shared<detail::CompletionState<void>>()) {}
  bool SetResult() {
    if (state_->set) return detail::LogCompletionSetTwice(), false;
    state_->set = true;
    return true;
  }
  bool IsSet() const { return state_->set; }

  struct Awaiter : PolledWait<Awaiter> {
    std::shared_ptr<detail::CompletionState<void>> state;
    bool Ready() const { return state->set; }
  };
  Awaiter operator co_await() const { return Awaiter{{}, state_}; }

 private:
  std::shared_ptr<detail::CompletionState<void>> state_;
};

}  // namespace engine
