#pragma once
// GlobalRunner: the one persistent component behind App. Each frame it walks the tick list, counts
// the delays and drains the main-thread queue (in its Update, which the engine runs in the Update
// pass); its LateUpdate walks the late list and its FixedUpdate the physics-step list. While the game
// is paused the three lists and the delays stand still; the main-thread queue is still drained so
// answers that paused screens wait for (ads, purchases) can arrive.
//
// Callback identity: tick lists hold Delegates, so SubTick/UnsubTick find "the same operation on
// the same object" again: Delegate<void()>::Bind<&T::Member>(obj). Lambdas are subscribed through the
// std::function overloads, which return a Subscription handle that unsubscribes when dropped.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/DelayHandle.h"

namespace game {

class GlobalRunner : public engine::Component {
 public:
  using Callback = Delegate<void()>;

  GlobalRunner();
  ~GlobalRunner() override;

  // Tick lists: insertion order, duplicates allowed, Unsub removes the first equal entry.
  void SubTick(Callback cb) { tickActions.Append(cb); }
  void SubLateTick(Callback cb) { lateTickActions.Append(cb); }
  void SubFixedTick(Callback cb) { fixedTickActions.Append(cb); }
  void UnsubTick(Callback cb) { tickActions.Remove(cb); }
  void UnsubLateTick(Callback cb) { lateTickActions.Remove(cb); }
  void UnsubFixedTick(Callback cb) { fixedTickActions.Remove(cb); }
  /// Lambda forms: the handle unsubscribes when dropped.
  [[nodiscard]] Subscription SubTick(std::function<void()> fn) { return tickActions.Connect(Id(), std::move(fn)); }
  [[nodiscard]] Subscription SubLateTick(std::function<void()> fn) { return lateTickActions.Connect(Id(), std::move(fn)); }
  [[nodiscard]] Subscription SubFixedTick(std::function<void()> fn) { return fixedTickActions.Connect(Id(), std::move(fn)); }
  size_t TickCount() const { return tickActions.Count(); }
  size_t LateTickCount() const { return lateTickActions.Count(); }
  size_t FixedTickCount() const { return fixedTickActions.Count(); }
  /// Reserves room so subscribing up to `n` callbacks allocates nothing more.
  void ReserveTicks(size_t n);

  // Delays.
  DelayHandle Delay(float seconds, std::function<void()> onFinished, bool ignoreTimeScale = false);
  DelayHandle Delay(int32_t frameCount, std::function<void()> onFinished);
  /// Seconds are floats: Delay(0.5f, ...). A double would silently pick one of the two forms.
  DelayHandle Delay(double, std::function<void()>) = delete;
  void RegisterDelay(DelayHandle handle);
  /// Cancels every delay, active or pending.
  void CancelAllDelays();
  /// Pauses / resumes every active delay (pending ones are not touched).
  void PauseAllDelays();
  void ResumeAllDelays();
  size_t ActiveDelayCount() const { return activeDelays.size(); }
  size_t PendingDelayCount() const { return pendingDelays.size(); }

  // Game-wide pause (does not nest). affectTimeScale: pause sets the time scale to 0, resume to 1.
  void PauseGame(bool affectTimeScale);
  void ResumeGame(bool affectTimeScale);
  bool IsPaused() const { return isPaused; }

  /// Queues `fn` to run on the main thread at the end of a frame's pass. Safe from any thread.
  void ExecuteOnMainThread(std::function<void()> fn);

  // Notifications. The handles unsubscribe when dropped.
  [[nodiscard]] Subscription OnPauseEvent(std::function<void(bool)> fn) { return OnGamePaused.Connect(Id(), std::move(fn)); }
  [[nodiscard]] Subscription OnFocusEvent(std::function<void(bool)> fn) { return OnGameFocusChanged.Connect(Id(), std::move(fn)); }
  [[nodiscard]] Subscription OnQuitEvent(std::function<void()> fn) { return OnGameQuit.Connect(Id(), std::move(fn)); }
  /// Only the application going to (true) and coming back from (false) the background, not the game's pause.
  [[nodiscard]] Subscription OnBackgroundEvent(std::function<void(bool)> fn) {
    return OnApplicationBackground.Connect(Id(), std::move(fn));
  }
  /// The app calls these from its window events.
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  void OnApplicationQuit();

  // Engine hooks.
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void RunDelays();
  void DrainMainThreadQueue();

  CallbackList<void()> tickActions;
  CallbackList<void()> lateTickActions;
  CallbackList<void()> fixedTickActions;
  std::mutex mainThreadLock;
  std::vector<std::function<void()>> mainThreadQueue;  // guarded by mainThreadLock
  std::atomic<bool> isMainThreadQueueEmpty{true};
  std::vector<std::function<void()>> mainThreadBuffer;  // main thread only
  std::vector<DelayHandle> activeDelays;
  std::vector<DelayHandle> pendingDelays;
  bool walkingDelays = false;
  CallbackList<void(bool)> OnGamePaused;
  CallbackList<void()> OnGameQuit;
  CallbackList<void(bool)> OnGameFocusChanged;
  CallbackList<void(bool)> OnApplicationBackground;
  bool isPaused = false;
};

}  // namespace game
