#include "framework/runner/GlobalRunner.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "framework/runner/App.h"

namespace game {
namespace {
constexpr auto kLogTick = [](const char* what) { spdlog::error("[GlobalRunner] tick callback threw: {}", what); };
constexpr auto kLogLate = [](const char* what) { spdlog::error("[GlobalRunner] late-tick callback threw: {}", what); };
constexpr auto kLogFixed = [](const char* what) { spdlog::error("[GlobalRunner] fixed-tick callback threw: {}", what); };
constexpr auto kLogNotify = [](const char* what) { spdlog::error("[GlobalRunner] notification listener threw: {}", what); };

void RunGuarded(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    spdlog::error("[GlobalRunner] {} threw: {}", what, e.what());
  } catch (...) {
    spdlog::error("[GlobalRunner] {} threw", what);
  }
}
}  // namespace

GlobalRunner::GlobalRunner() {
  mainThreadQueue.reserve(64);
  mainThreadBuffer.reserve(64);
  activeDelays.reserve(64);
  pendingDelays.reserve(64);
}

GlobalRunner::~GlobalRunner() { App::Detach(this); }

void GlobalRunner::ReserveTicks(size_t n) {
  tickActions.Reserve(n);
  lateTickActions.Reserve(n);
  fixedTickActions.Reserve(n);
}

// ---- delays ----

DelayHandle GlobalRunner::Delay(float seconds, std::function<void()> onFinished, bool ignoreTimeScale) {
  DelayHandle h = DelayHandle::Seconds(seconds, std::move(onFinished), ignoreTimeScale);
  RegisterDelay(h);
  return h;
}

DelayHandle GlobalRunner::Delay(int32_t frameCount, std::function<void()> onFinished) {
  DelayHandle h = DelayHandle::Frames(frameCount, std::move(onFinished));
  RegisterDelay(h);
  return h;
}

void GlobalRunner::RegisterDelay(DelayHandle handle) {
  if (!handle) return;
  pendingDelays.push_back(std::move(handle));
}

void GlobalRunner::CancelAllDelays() {
  for (DelayHandle& h : activeDelays) h.Cancel();
  // Pending handles are cancelled too, so their holders see IsDone instead of a delay that never ends.
  for (DelayHandle& h : pendingDelays) h.Cancel();
  pendingDelays.clear();
  // During the delay pass the sweep after the walk drops the cancelled handles.
  if (!walkingDelays) activeDelays.clear();
}

void GlobalRunner::PauseAllDelays() {
  for (DelayHandle& h : activeDelays) h.Pause();
}

void GlobalRunner::ResumeAllDelays() {
  for (DelayHandle& h : activeDelays) h.Resume();
}

void GlobalRunner::RunDelays() {
  if (!pendingDelays.empty()) {
    activeDelays.insert(activeDelays.end(), pendingDelays.begin(), pendingDelays.end());
    pendingDelays.clear();
  }
  if (activeDelays.empty()) return;
  const float scaled = engine::Time::deltaTime();
  const float unscaled = engine::Time::unscaledDeltaTime();
  walkingDelays = true;
  // Callbacks register new delays into pendingDelays, so activeDelays keeps its size during the walk.
  for (size_t i = 0, n = activeDelays.size(); i < n; ++i) {
    DelayHandle& h = activeDelays[i];
    if (h.Count(scaled, unscaled)) {
      // Hold the state: the callback may cancel everything, including its own handle.
      std::shared_ptr<DelayHandle::State> state = h.s_;
      RunGuarded(state->onFinished, "delay callback");
    }
  }
  walkingDelays = false;
  std::erase_if(activeDelays, [](const DelayHandle& h) { return h.IsDone(); });
}

// ---- pause ----

void GlobalRunner::PauseGame(bool affectTimeScale) {
  if (isPaused) return;
  isPaused = true;
  if (affectTimeScale) engine::Time::SetTimeScale(0);
  OnGamePaused.ForEach(false, kLogNotify, true);
}

void GlobalRunner::ResumeGame(bool affectTimeScale) {
  if (!isPaused) return;
  isPaused = false;
  if (affectTimeScale) engine::Time::SetTimeScale(1);
  OnGamePaused.ForEach(false, kLogNotify, false);
}

// ---- main thread ----

void GlobalRunner::ExecuteOnMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mainThreadLock);
  mainThreadQueue.push_back(std::move(fn));
  isMainThreadQueueEmpty.store(false, std::memory_order_release);
}

void GlobalRunner::DrainMainThreadQueue() {
  if (isMainThreadQueueEmpty.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(mainThreadLock);
    mainThreadBuffer.clear();
    // Swapping keeps both vectors' capacity, so a warmed-up drain allocates nothing.
    mainThreadBuffer.swap(mainThreadQueue);
    isMainThreadQueueEmpty.store(true, std::memory_order_release);
  }
  // Callbacks queued while these run wait for the next frame.
  for (auto& fn : mainThreadBuffer) RunGuarded(fn, "main-thread callback");
  mainThreadBuffer.clear();
}

// ---- notifications ----

void GlobalRunner::OnApplicationPause(bool paused) {
  OnGamePaused.ForEach(false, kLogNotify, paused);
  OnApplicationBackground.ForEach(false, kLogNotify, paused);
}
void GlobalRunner::OnApplicationFocus(bool focused) { OnGameFocusChanged.ForEach(false, kLogNotify, focused); }
void GlobalRunner::OnApplicationQuit() { OnGameQuit.ForEach(false, kLogNotify); }

// ---- engine hooks ----

void GlobalRunner::Update() {
  if (!isPaused) {
    tickActions.ForEach(false, kLogTick);
    RunDelays();
  }
  // Drained while paused too: ad and purchase answers reach the screens that paused the game this way.
  DrainMainThreadQueue();
}

void GlobalRunner::LateUpdate() {
  if (!isPaused) lateTickActions.ForEach(false, kLogLate);
}

void GlobalRunner::FixedUpdate() {
  if (!isPaused) fixedTickActions.ForEach(false, kLogFixed);
}

void GlobalRunner::OnDestroy() {
  CancelAllDelays();
  App::Detach(this);
}

}  // namespace game
