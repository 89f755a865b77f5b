#include "framework/runner/App.h"

#include <atomic>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace game {
namespace {
std::atomic<GlobalRunner*> gRunner{nullptr};
std::atomic<bool> gMissingLogged{false};
}  // namespace

GlobalRunner* App::Create(engine::World& world) {
  if (GlobalRunner* r = gRunner.load()) return r;
  engine::GameObject* obj = world.persistentScene()->CreateObject("GlobalRunner");
  obj->keepAcrossScenes = true;
  GlobalRunner* r = obj->AddComponent<GlobalRunner>();
  gRunner.store(r);
  gMissingLogged.store(false);
  return r;
}

GlobalRunner* App::Runner() {
  GlobalRunner* r = gRunner.load(std::memory_order_acquire);
  if (!r && !gMissingLogged.exchange(true)) spdlog::error("[App] no GlobalRunner: call App::Create before using App");
  return r;
}

bool App::HasRunner() { return gRunner.load() != nullptr; }

void App::Detach(GlobalRunner* runner) {
  GlobalRunner* expected = runner;
  gRunner.compare_exchange_strong(expected, nullptr);
}

void App::SubTick(Callback cb) {
  if (auto* r = Runner()) r->SubTick(cb);
}
void App::SubLateTick(Callback cb) {
  if (auto* r = Runner()) r->SubLateTick(cb);
}
void App::SubFixedTick(Callback cb) {
  if (auto* r = Runner()) r->SubFixedTick(cb);
}
void App::UnsubTick(Callback cb) {
  if (auto* r = Runner()) r->UnsubTick(cb);
}
void App::UnsubLateTick(Callback cb) {
  if (auto* r = Runner()) r->UnsubLateTick(cb);
}
void App::UnsubFixedTick(Callback cb) {
  if (auto* r = Runner()) r->UnsubFixedTick(cb);
}
Subscription App::SubTick(std::function<void()> fn) {
  auto* r = Runner();
  return r ? r->SubTick(std::move(fn)) : Subscription{};
}
Subscription App::SubLateTick(std::function<void()> fn) {
  auto* r = Runner();
  return r ? r->SubLateTick(std::move(fn)) : Subscription{};
}
Subscription App::SubFixedTick(std::function<void()> fn) {
  auto* r = Runner();
  return r ? r->SubFixedTick(std::move(fn)) : Subscription{};
}

DelayHandle App::Delay(float seconds, std::function<void()> onFinished, bool ignoreTimeScale) {
  auto* r = Runner();
  return r ? r->Delay(seconds, std::move(onFinished), ignoreTimeScale) : DelayHandle{};
}
DelayHandle App::Delay(int32_t frameCount, std::function<void()> onFinished) {
  auto* r = Runner();
  return r ? r->Delay(frameCount, std::move(onFinished)) : DelayHandle{};
}
engine::Routine App::DelayAsync(float seconds, std::function<void()> onFinished, bool ignoreTimeScale) {
  engine::CompletionSource<void> done;
  Delay(seconds, [done]() mutable { done.SetResult(); }, ignoreTimeScale);
  co_await done;
  if (onFinished) onFinished();
}

engine::Routine App::DelayAsync(int32_t frameCount, std::function<void()> onFinished) {
  engine::CompletionSource<void> done;
  Delay(frameCount, [done]() mutable { done.SetResult(); });
  co_await done;
  if (onFinished) onFinished();
}

engine::RoutineHandle App::StartRoutine(engine::Routine routine) {
  auto* r = Runner();
  if (!r || !routine.valid()) return {};
  return engine::StartRoutine(r, std::move(routine));
}

void App::StopRoutine(const engine::RoutineHandle& handle) {
  if (Runner()) handle.Stop();
}

void App::StopAllRoutines() {
  if (auto* r = Runner()) engine::StopAllRoutines(r);
}

void App::RegisterDelay(DelayHandle handle) {
  if (auto* r = Runner()) r->RegisterDelay(std::move(handle));
}
void App::CancelAllDelays() {
  if (auto* r = Runner()) r->CancelAllDelays();
}
void App::PauseAllDelays() {
  if (auto* r = Runner()) r->PauseAllDelays();
}
void App::ResumeAllDelays() {
  if (auto* r = Runner()) r->ResumeAllDelays();
}

void App::PauseGame(bool affectTimeScale) {
  if (auto* r = Runner()) r->PauseGame(affectTimeScale);
}
void App::ResumeGame(bool affectTimeScale) {
  if (auto* r = Runner()) r->ResumeGame(affectTimeScale);
}
bool App::IsGameCurrentlyPaused() {
  auto* r = Runner();
  return r && r->IsPaused();
}

void App::ExecuteOnMainThread(std::function<void()> fn) {
  if (auto* r = Runner()) r->ExecuteOnMainThread(std::move(fn));
}

Subscription App::OnPauseEvent(std::function<void(bool)> fn) {
  auto* r = Runner();
  return r ? r->OnPauseEvent(std::move(fn)) : Subscription{};
}
Subscription App::OnFocusEvent(std::function<void(bool)> fn) {
  auto* r = Runner();
  return r ? r->OnFocusEvent(std::move(fn)) : Subscription{};
}
Subscription App::OnQuitEvent(std::function<void()> fn) {
  auto* r = Runner();
  return r ? r->OnQuitEvent(std::move(fn)) : Subscription{};
}

Subscription App::OnBackgroundEvent(std::function<void(bool)> fn) {
  auto* r = Runner();
  return r ? r->OnBackgroundEvent(std::move(fn)) : Subscription{};
}

void App::NotifyApplicationPause(bool paused) {
  if (auto* r = Runner()) r->OnApplicationPause(paused);
}
void App::NotifyApplicationFocus(bool focused) {
  if (auto* r = Runner()) r->OnApplicationFocus(focused);
}
void App::NotifyApplicationQuit() {
  if (auto* r = Runner()) r->OnApplicationQuit();
}

}  // namespace game
