#include "engine/routine/Routine.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Schedulers alive now: a handle kept past its scheduler (engine shutdown) is inert.
std::vector<const RoutineScheduler*>& LiveSchedulers() {
  static std::vector<const RoutineScheduler*> live;
  return live;
}
bool IsLive(const RoutineScheduler* s) {
  auto& live = LiveSchedulers();
  return std::find(live.begin(), live.end(), s) != live.end();
}

// Routine frames by size class: class k holds frames of (k + 1) * kFrameStep bytes; larger frames
// use the heap. Sanitizer builds recycle too, so the allocation tests hold there as well.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 128;  // up to 8 KiB
struct FreeFrame {
  FreeFrame* next;
};
FreeFrame*& FreeFrames(std::size_t sizeClass) {
  // Per thread: a routine ends on the thread that started it (the main thread).
  thread_local FreeFrame* heads[kFrameClasses] = {};
  return heads[sizeClass];
}
// The class of a frame size; kFrameClasses for frames that are not kept.
std::size_t FrameClass(std::size_t size) {
  const std::size_t k = (size + kFrameStep - 1) / kFrameStep;
  return k > 0 && k <= kFrameClasses ? k - 1 : kFrameClasses;
}

}  // namespace

// ---- coroutine plumbing ----

void* RoutinePromise::operator new(std::size_t size) {
  const std::size_t k = FrameClass(size);
  if (k == kFrameClasses) return ::operator new(size);
  FreeFrame*& head = FreeFrames(k);
  if (FreeFrame* f = head) {
    head = f->next;
    return f;
  }
  return ::operator new((k + 1) * kFrameStep);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t k = FrameClass(size);
  if (k == kFrameClasses) return ::operator delete(frame);
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = FreeFrames(k);
  FreeFrames(k) = f;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
  RoutinePromise& p = h.promise();
  if (p.parent) {
    // Hand the chain back to the awaiting routine; it owns this frame and destroys it.
    if (p.entry) p.entry->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
  RoutinePromise& c = child.promise();
  c.parent = parent;
  c.entry = parent.promise().entry;
  if (c.entry) c.entry->leaf = child;
  return child;  // run the nested routine now, up to its first wait
}

void detail::LogCompletionSetTwice() { spdlog::warn("[Routine] CompletionSource result set twice; the second is ignored"); }

// ---- awaitables ----

WaitForSeconds::WaitForSeconds(float seconds) : until(Time::time() + seconds) {}
// A small tolerance: sums of float frame times land just short of a round target.
bool WaitForSeconds::Ready() const { return Time::time() >= until - 1e-6; }
WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds) : until(Time::unscaledTime() + seconds) {}
bool WaitForSecondsRealtime::Ready() const { return Time::unscaledTime() >= until - 1e-6; }
WaitFrames::WaitFrames(int n) : frame(Time::frameCount() + n) {}
bool WaitFrames::Ready() const { return Time::frameCount() >= frame; }

// ---- handle ----

void RoutineHandle::Stop() const {
  if (s_ && IsLive(s_)) s_->Stop(slot_, gen_);
}
bool RoutineHandle::IsRunning() const { return s_ && IsLive(s_) && s_->IsRunning(slot_, gen_); }

// ---- scheduler ----

RoutineScheduler::RoutineScheduler() {
  LiveSchedulers().push_back(this);
  slots_.reserve(64);
  order_.reserve(64);
  free_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
  std::erase(LiveSchedulers(), this);
}

RoutineScheduler* RoutineScheduler::Current() {
  Engine* e = Engine::Current();
  return e ? &e->routines() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Object* owner, Routine routine) {
  auto h = routine.Release();
  if (!h) {
    spdlog::warn("[Routine] Start called with an empty routine");
    return {};
  }
  if (h.done()) {
    h.destroy();
    spdlog::warn("[Routine] Start called with a routine that already ran");
    return {};
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.push_back(std::make_unique<RoutineEntry>());
  }
  RoutineEntry& e = *slots_[slot];
  e.root = e.leaf = h;
  e.owner = owner ? owner->Id() : ObjectId{};
  e.hasOwner = owner != nullptr;
  e.stopRequested = false;
  e.poll = nullptr;
  e.pollContext = nullptr;
  h.promise().entry = &e;
  order_.push_back(slot);
  RoutineHandle handle(this, slot, e.generation);
  Resume(e);
  return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  e.poll = nullptr;
  e.pollContext = nullptr;
  e.running = true;
  e.leaf.resume();
  e.running = false;
  if (e.root.done()) {
    if (auto err = e.root.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        spdlog::error("[Routine] routine ended by an exception: {}", ex.what());
      } catch (...) {
        spdlog::error("[Routine] routine ended by an unknown exception");
      }
    }
    Finish(e);
  } else if (e.stopRequested) {
    Finish(e);
  }
}

// Destroys the frame (and with it every nested frame and its locals) and frees the slot later.
void RoutineScheduler::Finish(RoutineEntry& e) {
  if (!e.root) return;
  auto h = std::exchange(e.root, {});
  e.leaf = {};
  e.poll = nullptr;
  e.pollContext = nullptr;
  ++e.generation;
  dirty_ = true;
  h.destroy();  // locals' destructors may start or stop routines; the slot is already inert
  if (walking_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  if (!dirty_) return;
  dirty_ = false;
  size_t w = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    uint32_t slot = order_[i];
    if (slots_[slot]->root) order_[w++] = slot;
    else free_.push_back(slot);
  }
  order_.resize(w);
}

void RoutineScheduler::Tick() {
  ++walking_;
  // Routines started during this walk ran their first step already; they wait for the next tick.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *slots_[order_[i]];
    if (!e.root) continue;
    if (e.hasOwner && Object::IsGone(e.owner)) {
      Finish(e);
      continue;
    }
    if (e.poll) {
      bool ready = false;
      try {
        ready = e.poll(e.pollContext);
      } catch (const std::exception& ex) {
        // A throwing condition ends that routine as an exception inside it would.
        spdlog::error("[Routine] wait condition threw: {}", ex.what());
        Finish(e);
        continue;
      }
      if (!ready) continue;
    }
    Resume(e);
  }
  --walking_;
  Sweep();
}

void RoutineScheduler::Stop(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return;
  RoutineEntry& e = *slots_[slot];
  if (!e.root || e.generation != generation) return;
  if (e.running) e.stopRequested = true;  // cannot destroy a running frame; ends at its next wait
  else Finish(e);
}

bool RoutineScheduler::IsRunning(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return false;
  const RoutineEntry& e = *slots_[slot];
  return e.root && e.generation == generation && !e.stopRequested;
}

void RoutineScheduler::StopAll(Object* owner) {
  if (!owner) return;
  ObjectId id = owner->Id();
  ++walking_;
  for (size_t i = 0; i < order_.size(); ++i) {
    RoutineEntry& e = *slots_[order_[i]];
    if (e.root && e.hasOwner && e.owner == id) Stop(order_[i], e.generation);
  }
  --walking_;
  Sweep();
}

void RoutineScheduler::StopAll() {
  // Index loop: destroying a frame may start new routines, which land at the end.
  ++walking_;
  for (size_t i = 0; i < order_.size(); ++i) {
    RoutineEntry& e = *slots_[order_[i]];
    if (e.root) Stop(order_[i], e.generation);
  }
  --walking_;
  Sweep();
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (uint32_t slot : order_)
    if (slots_[slot]->root && !slots_[slot]->stopRequested) ++n;
  return n;
}

RoutineHandle StartRoutine(Object* owner, Routine routine) {
  RoutineScheduler* s = RoutineScheduler::Current();
  if (!s) {
    spdlog::warn("[Routine] StartRoutine without a running engine");
    return {};
  }
  return s->Start(owner, std::move(routine));
}

void StopAllRoutines(Object* owner) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(owner);
}

}  // namespace engine
