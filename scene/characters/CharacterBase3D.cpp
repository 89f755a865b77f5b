/*
 * Plays clips with sound on track 0 and reports when they finish. Both PlayAnimation forms end in
 * PlayOne, which starts the clip and arms a single wait; Tick watches that wait and calls its
 * callback. For a list, that callback advances to the next item until the last one calls the final
 * action. Stopping raises the list's generation, so callbacks of an abandoned list recognise
 * themselves as stale and return.
 */
#include "engine/reflect/Registry.h"
#include "scene/characters/CharacterBase3D.h"

#include <algorithm>

#include "engine/anim/SkeletonModel.h"

namespace game {

void CharacterBase3D::Reflect(engine::TypeBuilder<CharacterBase3D>& t) {
  t.Base<SceneEntity>();
  t.Field("a", &CharacterBase3D::a)
      .Field("clipPlayer", &CharacterBase3D::clipPlayer)
      .Field("playSoundEvent", &CharacterBase3D::playSoundEvent)
      .Field("stopSoundEvent", &CharacterBase3D::stopSoundEvent);
  t.Method("StopAllPlayingSounds", &CharacterBase3D::StopAllPlayingSounds);
}

void CharacterBase3D::Awake() {
  SceneEntity::Awake();
  // The player must be found before Clip runs below, as Clip does nothing without one.
  if (!clipPlayer) clipPlayer.Set(gameObject()->GetComponent<engine::SkeletonAnimation>());
  listSoundDataCache_.clear();
  if (!a.empty()) Clip(a, false, 0);
}

engine::TrackEntryHandle CharacterBase3D::Clip(const std::string& clip, bool loop, float fade) {
  engine::SkeletonAnimation* player = clipPlayer.Get();
  if (!player || !player->state()) return {};
  engine::TrackEntryHandle h = player->SetAnimation(0, clip, loop);
  // A negative fade is treated as no fade.
  if (engine::TrackEntry* e = h.Get()) e->mixDuration = std::max(fade, 0.0f);
  return h;
}

std::string CharacterBase3D::CurrentClip() const {
  engine::SkeletonAnimation* player = clipPlayer.Get();
  if (!player || !player->state()) return {};
  engine::TrackEntryHandle h = player->state()->GetCurrent(0);
  return h ? h->animation().name : std::string();
}

namespace {
float Normalized(const engine::TrackEntry& e) {
  // A clip without length counts as fully played, which also avoids dividing by zero.
  const float d = e.animation().duration;
  return d > 0 ? float(e.trackTime()) / d : 1.0f;
}
}  // namespace

float CharacterBase3D::NormalizedTime() const {
  engine::SkeletonAnimation* player = clipPlayer.Get();
  if (!player || !player->state()) return 0;
  engine::TrackEntryHandle h = player->state()->GetCurrent(0);
  return h ? Normalized(*h.Get()) : 0;
}

void CharacterBase3D::PlayOne(const AnimationData3D& animation, Action actionComplete, bool isCheckLoopComplete, float fadeDuration) {
  // Drops the previous wait without calling it, so an interrupted clip does not report completion.
  waitCompleteRoutine_ = {};
  if (animation.clip.empty()) {
    if (actionComplete) actionComplete();
    return;
  }
  // Read before the clip starts: ending the clip before may start another list, replacing the
  // one `animation` lies in.
  const bool loop = animation.isLoop;
  PlaySound(animation.sound.Get());
  engine::TrackEntryHandle h = Clip(animation.clip, loop, fadeDuration);
  if (!actionComplete) return;
  engine::TrackEntry* e = h.Get();
  // Completes at once when nothing could be started, or for a loop whose length the caller did not
  // ask to wait for.
  if (!e || (loop && !isCheckLoopComplete)) {
    actionComplete();
    return;
  }
  waitCompleteRoutine_.active = true;
  waitCompleteRoutine_.entry = h;
  // One full length from the present point: an entry starting at 0 gets mark 1, so a 2 second clip
  // completes after 2 seconds of track time.
  waitCompleteRoutine_.mark = Normalized(*e) + 1;
  waitCompleteRoutine_.done = std::move(actionComplete);
}

void CharacterBase3D::PlayAnimation(const AnimationData3D& animation, Action actionComplete, bool isCheckLoopComplete,
                                    float fadeDuration) {
  // An empty clip reports completion but leaves the running clip and list alone, unlike an empty
  // list, which stops them first.
  if (animation.clip.empty()) {
    if (actionComplete) actionComplete();
    return;
  }
  StopAllAnimationRoutines();
  PlayOne(animation, std::move(actionComplete), isCheckLoopComplete, fadeDuration);
}

void CharacterBase3D::PlayAnimation(const std::vector<AnimationData3D>& animations, Action actionStepComplete,
                                    Action actionComplete, bool isCheckLoopComplete, float fadeDuration) {
  StopAllAnimationRoutines();
  if (animations.empty()) {
    if (actionComplete) actionComplete();
    return;
  }
  List& l = playSequenceRoutine_;
  l.active = true;
  l.items = animations;
  l.step = std::move(actionStepComplete);
  l.done = std::move(actionComplete);
  l.checkLoop = isCheckLoopComplete;
  l.fade = fadeDuration;
  // Uses the generation just raised by StopAllAnimationRoutines. Items that complete at once are
  // passed within this call, so a list of unchecked loops ends up on its last one.
  PlayListItem(l.generation, 0);
}

void CharacterBase3D::PlayListItem(uint64_t generation, size_t index) {
  List& l = playSequenceRoutine_;
  if (!l.active || l.generation != generation) return;
  l.index = index;
  // The item is played from the list itself and the handler names only the list: nothing is
  // copied or stored anew per item.
  PlayOne(l.items[index], [this, generation] {
    List& list = playSequenceRoutine_;
    if (!list.active || list.generation != generation) return;
    // With three items the step callback runs twice, after items 0 and 1; after item 2 the final
    // action runs instead.
    if (list.index + 1 < list.items.size()) {
      if (list.step) {
        // Moved out before the call because the step may start other playback, which clears
        // list.step and would destroy the function while it runs. It is put back only if this list
        // is still current.
        Action step = std::move(list.step);
        list.step = nullptr;
        step();
        if (list.generation == generation && !list.step) list.step = std::move(step);
      }
      PlayListItem(generation, list.index + 1);
      return;
    }
    // Closed before the final action runs, so that action can start a new list without having it
    // switched off here.
    list.active = false;
    Action done = std::move(list.done);
    list.done = nullptr;
    if (done) done();
  }, l.checkLoop, l.fade);
}

void CharacterBase3D::Tick() {
  Wait& w = waitCompleteRoutine_;
  if (!w.active) return;
  engine::TrackEntry* e = w.entry.Get();
  // A missing entry means the clip has ended or was replaced, and counts as completion.
  if (e && Normalized(*e) < w.mark) return;
  Action done = std::move(w.done);
  // Cleared before the callback, which often arms the next wait through PlayOne; clearing
  // afterwards would wipe it.
  w = {};
  if (done) done();
}

void CharacterBase3D::StopAllAnimationRoutines() {
  waitCompleteRoutine_ = {};
  ++playSequenceRoutine_.generation;
  playSequenceRoutine_.active = false;
  playSequenceRoutine_.done = nullptr;
  playSequenceRoutine_.step = nullptr;
}

void CharacterBase3D::PlaySound(SoundData* sound) {
  if (!sound || !playSoundEvent) return;
  playSoundEvent->Raise(sound);
  // The sound is raised on each call but remembered once, so StopAllPlayingSounds raises one stop
  // for it.
  for (auto& s : listSoundDataCache_)
    if (s.Get() == sound) return;
  listSoundDataCache_.emplace_back(sound);
}

void CharacterBase3D::StopAllPlayingSounds() {
  for (auto& s : listSoundDataCache_)
    if (SoundData* d = s.Get(); d && stopSoundEvent) stopSoundEvent->Raise(d);
  listSoundDataCache_.clear();
}

void CharacterBase3D::DoDisable() {
  SceneEntity::DoDisable();
  StopAllPlayingSounds();
  // Must come before ClearTracks: a wait still armed would take its missing entry for a finished
  // clip and call its callback.
  StopAllAnimationRoutines();
  if (engine::SkeletonAnimation* p = clipPlayer.Get(); p && p->state()) p->ClearTracks();
}

}  // namespace game
