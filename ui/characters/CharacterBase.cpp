/*
 * Plays a character's animations together with their sounds, and steps through animation lists by
 * chaining each item's completion to the next play. Starting a list and disabling the character
 * both raise listRun_, and a list completion carries the number it was started under, so one from
 * an older list does nothing. Raised sounds are remembered so that disabling can stop them.
 */
#include "ui/characters/CharacterBase.h"

#include <algorithm>

#include "engine/reflect/Registry.h"

namespace game {

void CharacterBase::Awake() {
  SceneEntity::Awake();
  if (AnimatorComponent* a = animator.Get()) a->Init();
  playAnimationCount_ = 0;
  listSoundDataCache_.clear();
}

void CharacterBase::PlaySound(SoundData* sound) {
  if (!playSoundEvent || !sound) return;
  playSoundEvent->Raise(sound);
  // The event is raised on every call but the sound is stored once, so one played five times gets
  // a single stop event.
  const bool known = std::any_of(listSoundDataCache_.begin(), listSoundDataCache_.end(),
                                 [sound](const engine::Ref<SoundData>& s) { return s.Get() == sound; });
  if (!known) listSoundDataCache_.emplace_back(sound);
}

void CharacterBase::PlayAnimation(const AnimationData& animation, int trackIndex, Action actionComplete,
                                  bool isCheckLoopComplete) {
  // Comes before the animator check, so the sound is raised even for a character without an
  // animator.
  PlaySound(animation.Sound());
  AnimatorComponent* a = animator.Get();
  if (!a) return;
  a->PlayAnimation(trackIndex, animation.AnimationName(), animation.IsLoop(), 1, std::move(actionComplete),
                   isCheckLoopComplete);
}

void CharacterBase::PlayAnimation(const std::vector<AnimationData>& animationBases, int trackIndex,
                                  Action actionStepComplete, Action actionComplete, bool isCheckLoopComplete) {
  // Raised before the empty check, so an empty list also cancels the running one.
  const uint64_t run = ++listRun_;
  if (animationBases.empty()) {
    if (actionComplete) actionComplete();
    return;
  }
  list_ = animationBases;
  listStep_ = std::move(actionStepComplete);
  listDone_ = std::move(actionComplete);
  listTrack_ = trackIndex;
  listEveryLoop_ = isCheckLoopComplete;
  playAnimationCount_ = 0;
  PlayListItem(run);
}

void CharacterBase::PlayListItem(uint64_t run) {
  const AnimationData& item = list_[static_cast<size_t>(playAnimationCount_)];
  // The track and loop flag are the list's own: the handler holds only what names the list.
  PlayAnimation(item, listTrack_, [self = engine::Ref<CharacterBase>(this), run] {
    CharacterBase* c = self.Get();
    if (!c || c->listRun_ != run) return;  // gone, or replaced by a newer list
    // With three items the count goes 1, 2, 3: the step callback runs at 1 and 2, the final one at
    // 3.
    ++c->playAnimationCount_;
    if (static_cast<size_t>(c->playAnimationCount_) < c->list_.size()) {
      if (c->listStep_) {
        // Taken out while it runs (it may start another list, replacing it) and put back after.
        Action step = std::move(c->listStep_);
        c->listStep_ = nullptr;
        step();
        if (c->listRun_ != run) return;  // the step started another list
        c->listStep_ = std::move(step);
      }
      c->PlayListItem(run);
    } else {
      // Taken out so that it runs once: a looping last item with listEveryLoop_ set completes
      // again and then finds nothing to call.
      Action done = std::move(c->listDone_);
      c->listDone_ = nullptr;
      if (done) done();
    }
  }, listEveryLoop_);
}

void CharacterBase::OnDisable() {
  SceneEntity::OnDisable();
  if (stopSoundEvent)
    for (const engine::Ref<SoundData>& s : listSoundDataCache_)
      if (SoundData* sound = s.Get()) stopSoundEvent->Raise(sound);
  listSoundDataCache_.clear();
  ++listRun_;  // completions of a list cleared below are not waited for
  if (AnimatorComponent* a = animator.Get()) a->Stop();
}

void CharacterBase::SetAnimator(AnimatorComponent* value) {
  // The animator already held is not initialised again, and a replaced one is not stopped here.
  if (animator.Get() == value) return;
  animator.Set(value);
  if (value) value->Init();
}

void CharacterBase::Reflect(engine::TypeBuilder<CharacterBase>& t) {
  t.Base<SceneEntity>();
  t.Field("animator", &CharacterBase::animator)
      .Field("playSoundEvent", &CharacterBase::playSoundEvent)
      .Field("stopSoundEvent", &CharacterBase::stopSoundEvent);
}

}  // namespace game
