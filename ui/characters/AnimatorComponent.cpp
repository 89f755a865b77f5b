/*
 * Plays animations on a skeleton object and turns the engine's event and completion signals into
 * plain callbacks. Each wrapper's Init finds its target, takes the skeleton and animation state as
 * raw pointers and then runs the base Init, which hooks the event handler. It therefore has to run
 * before anything is played and again after the target is rebuilt. Completions are matched by
 * track and entry id, so a signal from a replaced entry is ignored.
 */
#include "ui/characters/AnimatorComponent.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonModel.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace game {

// Reads animationState, so a derived Init sets that pointer before calling this. The handler
// checks its Ref on every event, so one that arrives after the component is gone does nothing.
void AnimatorComponent::Init() {
  if (!animationState) return;
  // Assigning replaces any earlier handler, so the events are never delivered twice.
  animationState->onEvent = [self = engine::Ref<AnimatorComponent>(this)](engine::TrackEntry&, const engine::EventKey& e) {
    if (AnimatorComponent* a = self.Get()) a->OnEvent(e);
  };
}

void AnimatorComponent::OnEvent(const engine::EventKey& e) {
  if (!e.name) return;
  auto it = cacheEvent.find(*e.name);
  if (it == cacheEvent.end() || !it->second) return;
  Action action = it->second;  // the callback may unregister itself
  action();
}

engine::TrackEntryHandle AnimatorComponent::PlayAnimation(int trackIndex, const std::string& name, bool loop, float speed,
                                                          Action actionComplete, bool isCheckLoopComplete) {
  // Recorded before the check below, so AnimationName() gives the requested name even when nothing
  // could be played.
  animationName = name;
  if (!animationState || !skeleton) {
    spdlog::warn("[AnimatorComponent] '{}' has no skeleton to play '{}' on",
                 gameObject() ? gameObject()->Name() : std::string(), name);
    return {};
  }
  animationState->ClearTrack(trackIndex);
  animationState->timeScale = speed;
  engine::TrackEntryHandle handle = animationState->SetAnimation(trackIndex, name, loop);
  if (engine::TrackEntry* entry = handle.Get(); entry && actionComplete) {
    // Slots are indexed by track and grown on demand: a first completion on track 2 makes three
    // slots, with 0 and 1 left empty.
    if (completions_.size() <= size_t(trackIndex)) completions_.resize(size_t(trackIndex) + 1);
    Completion& c = completions_[size_t(trackIndex)];
    c.action = std::move(actionComplete);
    c.entryId = entry->id();
    c.everyLoop = isCheckLoopComplete;
    entry->onComplete = [self = engine::Ref<AnimatorComponent>(this)](engine::TrackEntry& e) {
      if (AnimatorComponent* a = self.Get()) a->OnComplete(e);
    };
  }
  // Clears what the previous animation posed, which would otherwise stay wherever the new one has
  // no keys. Applying and updating at once gives the new pose without waiting for the next update.
  skeleton->SetToSetupPose();
  animationState->Apply(*skeleton);
  skeleton->UpdateWorldTransform();
  return handle;
}

void AnimatorComponent::OnComplete(engine::TrackEntry& entry) {
  const size_t track = size_t(entry.track());
  if (track >= completions_.size()) return;
  Completion& c = completions_[track];
  if (c.entryId != entry.id() || !c.action) return;
  const uint64_t id = c.entryId;
  const bool everyLoop = c.everyLoop;
  // Taken out while it runs: the callback may play another animation here, replacing it.
  Action run = std::move(c.action);
  // A moved-from std::function has no specified content, so it is emptied explicitly. On a looping
  // animation, the later loops of a one-time completion then stop at the check above.
  c.action = nullptr;
  run();
  // A completion at every loop goes back unless the callback put another in its place.
  if (!everyLoop || track >= completions_.size()) return;
  // Looked up again because the callback may have grown the vector by playing on a higher track,
  // which would leave c dangling.
  Completion& again = completions_[track];
  if (again.entryId == id && !again.action) again.action = std::move(run);
}

engine::TrackEntryHandle AnimatorComponent::AddAnimation(int trackIndex, const std::string& name, bool loop,
                                                         float timeDelay) {
  if (!animationState) return {};
  // Registers no completion and leaves the time scale and animationName alone.
  return animationState->AddAnimation(trackIndex, name, loop, timeDelay);
}

void AnimatorComponent::RegisterEvent(const std::string& eventName, Action actionEvent) {
  cacheEvent[eventName] = std::move(actionEvent);
}

void AnimatorComponent::UnRegisterEvent(const std::string& eventName) {
  if (auto it = cacheEvent.find(eventName); it != cacheEvent.end()) cacheEvent.erase(it);
}

void AnimatorComponent::StopAnimation() {
  // The tracks and their completions stay, and the next PlayAnimation sets the time scale again,
  // which also gets the other tracks moving.
  if (animationState) animationState->timeScale = 0;
}

void AnimatorComponent::Stop() {
  if (animationState) animationState->ClearTracks();
}

void AnimatorComponent::Reflect(engine::TypeBuilder<AnimatorComponent>& t) {
  t.Method("StopAnimation", &AnimatorComponent::StopAnimation).Method("Stop", &AnimatorComponent::Stop);
}

// ---- world skeleton ----

engine::SkeletonAnimation* AnimatorSkeleton::Target() const {
  // The assigned object wins; otherwise the component is looked up on this game object at each
  // call, and the result may be null.
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) return s;
  return GetComponent<engine::SkeletonAnimation>();
}

void AnimatorSkeleton::Init() {
  engine::SkeletonAnimation* target = Target();
  // Without a target both pointers become null, and the play and stop methods then return early.
  skeleton = target ? target->skeleton() : nullptr;
  animationState = target ? target->state() : nullptr;
  AnimatorComponent::Init();
}

void AnimatorSkeleton::Initialize(bool reload) {
  if (engine::SkeletonAnimation* target = Target()) target->Initialize(reload);
  Init();  // the old skeleton and state are gone
}

void AnimatorSkeleton::ChangeAnimationName(const std::string& name) {
  engine::SkeletonAnimation* target = Target();
  if (!target) return;
  target->startingAnimation = name;
  animationName = name;
  // Goes straight to the target, so no completion is registered here. An empty name is stored but
  // not played.
  if (!name.empty() && target->state()) target->SetAnimation(0, name, target->startingLoop);
}

void AnimatorSkeleton::FlipX(bool isFlipX) {
  // Writes only the initial flag; a skeleton already built is not turned here.
  if (engine::SkeletonAnimation* target = Target()) target->initialFlipX = isFlipX;
}
void AnimatorSkeleton::FlipY(bool isFlipY) {
  if (engine::SkeletonAnimation* target = Target()) target->initialFlipY = isFlipY;
}

void AnimatorSkeleton::Reflect(engine::TypeBuilder<AnimatorSkeleton>& t) {
  t.Base<AnimatorComponent>();
  t.Field("skeletonAnimation", &AnimatorSkeleton::skeletonAnimation);
  t.Method("Initialize", &AnimatorSkeleton::Initialize)
      .Method("FlipX", &AnimatorSkeleton::FlipX)
      .Method("FlipY", &AnimatorSkeleton::FlipY);
}

// ---- UI skeleton ----

engine::SkeletonGraphic* AnimatorSkeletonUI::Target() const {
  if (engine::SkeletonGraphic* s = skeletonGraphic.Get()) return s;
  return GetComponent<engine::SkeletonGraphic>();
}

void AnimatorSkeletonUI::Init() {
  engine::SkeletonGraphic* target = Target();
  skeleton = target ? target->skeleton() : nullptr;
  animationState = target ? target->state() : nullptr;
  AnimatorComponent::Init();
}

void AnimatorSkeletonUI::Initialize(bool reload) {
  if (engine::SkeletonGraphic* target = Target()) target->Initialize(reload);
  Init();
}

void AnimatorSkeletonUI::ChangeAnimationName(const std::string& name) {
  // Unlike the world version, this plays nothing and leaves animationName alone, so
  // AnimationName() still gives the last name passed to PlayAnimation.
  if (engine::SkeletonGraphic* target = Target()) target->startingAnimation = name;
}

void AnimatorSkeletonUI::FlipX(bool isFlipX) {
  if (engine::SkeletonGraphic* target = Target()) target->initialFlipX = isFlipX;
}
void AnimatorSkeletonUI::FlipY(bool isFlipY) {
  if (engine::SkeletonGraphic* target = Target()) target->initialFlipY = isFlipY;
}

void AnimatorSkeletonUI::Reflect(engine::TypeBuilder<AnimatorSkeletonUI>& t) {
  t.Base<AnimatorComponent>();
  t.Field("skeletonGraphic", &AnimatorSkeletonUI::skeletonGraphic);
  t.Method("Initialize", &AnimatorSkeletonUI::Initialize)
      .Method("FlipX", &AnimatorSkeletonUI::FlipX)
      .Method("FlipY", &AnimatorSkeletonUI::FlipY);
}

}  // namespace game
