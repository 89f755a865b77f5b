/*
 * Requests objects through events and places the ones that come back. Initialize schedules the
 * first batch, Tick adds timed requests, and both go through RequestOne, which raises the rent
 * request; OnRentResponse then positions the instance and counts it. Two counters tie this
 * together: pending requests decide which answers are taken, and placed objects are held against
 * the limit. Disabling stops creation, asks for everything back and clears both.
 */
#include "engine/reflect/Registry.h"
#include "scene/spawn/Spawn.h"

#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/runner/App.h"

namespace game {

void Spawn::Reflect(engine::TypeBuilder<Spawn>& t) {
  t.Base<SceneEntity>();
  t.Field("isPlayWhenStart", &Spawn::isPlayWhenStart)
      .Field("root", &Spawn::root)
      .Field("listObject", &Spawn::listObject)
      .Field("countCreateOnStart", &Spawn::countCreateOnStart)
      .Field("countCreateMax", &Spawn::countCreateMax)
      .Field("randMin", &Spawn::randMin)
      .Field("randMax", &Spawn::randMax)
      .Field("timeCreate", &Spawn::timeCreate)
      .Field("sfxPlayEvent", &Spawn::sfxPlayEvent)
      .Field("sfxStopEvent", &Spawn::sfxStopEvent)
      .Field("soundStart", &Spawn::soundStart)
      .Field("onCreateEvent", &Spawn::onCreateEvent)
      .Field("onFullEvent", &Spawn::onFullEvent)
      .Field("onRentRequest", &Spawn::onRentRequest)
      .Field("onRentResponse", &Spawn::onRentResponse)
      .Field("onReturnAllEvent", &Spawn::onReturnAllEvent)
      .Field("maxItem", &Spawn::maxItem);
  t.Method("Create", &Spawn::Create)
      .Method("Play", &Spawn::Play)
      .Method("Stop", &Spawn::Stop)
      .Method("ReturnAll", &Spawn::ReturnAll);
}

void Spawn::Awake() {
  SceneEntity::Awake();
  count_ = 0;
  isCreate_ = false;
  pendingRequests_ = 0;
  if (IntVariable* v = maxItem.Get()) v->SetValue(countCreateMax);
  if (!root) root.Set(gameObject()->CreateChild("SpawnRoot"));
}

void Spawn::ListenEvents() {
  if (IntGameEvent* e = onCreateEvent.Get()) KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&Spawn::OnCreateEvent>(this)));
  if (SceneObjectGameEvent* e = onRentResponse.Get())
    KeepUntilDisable(e->AddListener(SceneObjectGameEvent::TypedCallback::Bind<&Spawn::OnRentResponse>(this)));
}


void Spawn::Initialize() {
  // Cancelling first keeps a repeated Initialize from leaving two batches scheduled. The callback
  // captures this, so DoDisable cancels it as well.
  startDelay_.Cancel();
  startDelay_ = App::Delay(0.05f, [this] {
    if (sfxPlayEvent && soundStart) sfxPlayEvent->Raise(soundStart.Get());
    Create(countCreateOnStart);
    if (isPlayWhenStart) isCreate_ = true;
  });
}

void Spawn::Create(int32_t count) {
  if (listObject.empty()) return;
  // A request for more than any scene holds (a bad file or event) would stall the frame.
  constexpr int32_t kMaxBatch = 10000;
  if (count > kMaxBatch) {
    spdlog::warn("[Spawn] '{}' asked for {} objects at once; making {}", gameObject()->Path(), count, kMaxBatch);
    count = kMaxBatch;
  }
  // A zero or negative count requests nothing.
  for (int32_t i = 0; i < count; ++i) RequestOne();
}

void Spawn::RequestOne() {
  if (listObject.empty()) return;
  // The limit is checked against placed objects, not pending ones, and a limit of 0 or less means
  // none. If answers arrive within the Raise, Create(1200) from zero with a limit of 1000 places
  // 1000, and the other 200 calls each raise the full event here.
  if (countCreateMax > 0 && count_ >= countCreateMax) {
    if (onFullEvent) onFullEvent->Raise();
    return;
  }
  const int index = engine::Random::Range(0, int(listObject.size()));
  engine::GameObject* templ = listObject[size_t(index)].Get();
  // Count the request before raising it: a keeper may answer inside the Raise, and OnRentResponse
  // discards an answer when nothing is pending.
  ++pendingRequests_;
  if (onRentRequest) onRentRequest->Raise(templ);
}

void Spawn::OnRentResponse(engine::GameObject* const& instance) {
  if (pendingRequests_ <= 0) return;  // an answer to another requester
  // A null answer still uses up its request, but is neither placed nor counted.
  --pendingRequests_;
  if (!instance) return;
  engine::Vec2 at = root ? root->transform().position() : transform().position();
  at.y += engine::Random::Range(randMin, randMax);
  instance->transform().SetPosition(at);
  ++count_;
  if (countCreateMax >= 1 && count_ >= countCreateMax && onFullEvent) onFullEvent->Raise();
}

// Stop leaves the accumulated time in place, so Play resumes a partly elapsed interval. With
// timeCreate 0.15 and frames of 0.1 s, a request goes out every second frame, 0.2 s apart.
void Spawn::Tick() {
  if (!isCreate_) return;
  timeCache_ += engine::Time::deltaTime();
  if (timeCache_ < timeCreate) return;
  timeCache_ = 0;  // the remainder is dropped: at most one timed request per frame
  RequestOne();
}

void Spawn::Play() { isCreate_ = true; }
void Spawn::Stop() { isCreate_ = false; }

// This and DoDisable are where a running stream's count goes back to zero; single returns do not
// lower it. The limit therefore caps objects placed since the last reset, not those alive now.
void Spawn::ReturnAll() {
  if (onReturnAllEvent) onReturnAllEvent->Raise();
  count_ = 0;
  pendingRequests_ = 0;
}

// The delayed batch and the pending count are cleared before the return event is raised, so no
// late batch starts and late answers are ignored.
void Spawn::DoDisable() {
  startDelay_.Cancel();
  pendingRequests_ = 0;
  isCreate_ = false;
  if (onReturnAllEvent) onReturnAllEvent->Raise();
  count_ = 0;
  // The listeners go in StopListenEvents, which the lifecycle runs right after this step.
  if (sfxStopEvent && soundStart) sfxStopEvent->Raise(soundStart.Get());
}

}  // namespace game
