#pragma once
// App: static access to the one GlobalRunner. App::Create makes the runner's object in the
// keep-across-scenes scene before the first scene loads; every other call forwards to it. Without a
// runner a call logs once with "[App]" and returns a default. Only ExecuteOnMainThread and the
// callbacks of WrapToMainThread may be called from other threads, and those threads must be done
// before the runner is destroyed (at engine shutdown).
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"

#include "framework/runner/GlobalRunner.h"

namespace engine {
class World;
}

namespace game {

class App {
 public:
  using Callback = GlobalRunner::Callback;

  /// Creates the runner in `world`'s keep-across-scenes scene (once; returns the existing one after).
  static GlobalRunner* Create(engine::World& world);
  /// The runner, or nullptr (logged once) when there is none.
  static GlobalRunner* Runner();
  static bool HasRunner();

  static void SubTick(Callback cb);
  static void SubLateTick(Callback cb);
  static void SubFixedTick(Callback cb);
  static void UnsubTick(Callback cb);
  static void UnsubLateTick(Callback cb);
  static void UnsubFixedTick(Callback cb);
  [[nodiscard]] static Subscription SubTick(std::function<void()> fn);
  [[nodiscard]] static Subscription SubLateTick(std::function<void()> fn);
  [[nodiscard]] static Subscription SubFixedTick(std::function<void()> fn);

  static DelayHandle Delay(float seconds, std::function<void()> onFinished, bool ignoreTimeScale = false);
  static DelayHandle Delay(int32_t frameCount, std::function<void()> onFinished);
  static DelayHandle Delay(double, std::function<void()>) = delete;
  /// Awaitable form of Delay: co_await it inside a routine; it waits, then calls `onFinished`.
  /// Its delay cannot be cancelled on its own; CancelAllDelays leaves the awaiting routine waiting.
  static engine::Routine DelayAsync(float seconds, std::function<void()> onFinished = {}, bool ignoreTimeScale = false);
  static engine::Routine DelayAsync(int32_t frameCount, std::function<void()> onFinished = {});
  /// Starts a routine owned by the runner object (nothing for an empty routine).
  static engine::RoutineHandle StartRoutine(engine::Routine routine);
  /// Stops one routine started on the runner; ignores empty or stale handles.
  static void StopRoutine(const engine::RoutineHandle& handle);
  /// Stops every routine of the runner object.
  static void StopAllRoutines();
  static void RegisterDelay(DelayHandle handle);
  static void CancelAllDelays();
  static void PauseAllDelays();
  static void ResumeAllDelays();

  static void PauseGame(bool affectTimeScale = true);
  static void ResumeGame(bool affectTimeScale = true);
  static bool IsGameCurrentlyPaused();

  /// Safe from any thread.
  static void ExecuteOnMainThread(std::function<void()> fn);
  /// A callback that, called from any thread, queues a call of `fn` with the same arguments.
  template <class... A>
  static std::function<void(A...)> WrapToMainThread(std::function<void(A...)> fn);

  [[nodiscard]] static Subscription OnPauseEvent(std::function<void(bool)> fn);
  [[nodiscard]] static Subscription OnFocusEvent(std::function<void(bool)> fn);
  [[nodiscard]] static Subscription OnQuitEvent(std::function<void()> fn);
  /// The application going to (true) and returning from (false) the background; the game's own
  /// pause, which OnPauseEvent also reports, does not raise it.
  [[nodiscard]] static Subscription OnBackgroundEvent(std::function<void(bool)> fn);

  /// Window events from the app: background/foreground, focus, quit.
  static void NotifyApplicationPause(bool paused);
  static void NotifyApplicationFocus(bool focused);
  static void NotifyApplicationQuit();

 private:
  friend class GlobalRunner;
  static void Detach(GlobalRunner* runner);
};

template <class... A>
std::function<void(A...)> App::WrapToMainThread(std::function<void(A...)> fn) {
  if (!fn) {
    static const std::function<void(A...)> kNothing = [](A...) {};
    return kNothing;
  }
  // The runner is looked up at call time, from whichever thread calls.
  return [fn = std::move(fn)](A... args) {
    ExecuteOnMainThread([fn, ... captured = std::move(args)]() mutable { fn(captured...); });
  };
}

}  // namespace game
