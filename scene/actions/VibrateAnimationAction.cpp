#include "engine/reflect/Registry.h"
#include "scene/actions/VibrateAnimationAction.h"

#include "engine/tween/Ease.h"

namespace game {

void AnimationAction::Reflect(engine::TypeBuilder<AnimationAction>& t) {
  t.Base<EntityAsset>();
  t.Method("Play", &AnimationAction::Play).Method("Stop", &AnimationAction::Stop);
}

void VibrateAnimationAction::Reflect(engine::TypeBuilder<VibrateAnimationAction>& t) {
  t.Base<AnimationAction>();
  t.Field("distane", &VibrateAnimationAction::distane)
      .Field("duration", &VibrateAnimationAction::duration)
      .Field("totalTime", &VibrateAnimationAction::totalTime);
}

VibrateAnimationAction::Run* VibrateAnimationAction::Current() {
  engine::GameObject* t = Target();
  if (!t) return nullptr;
  // Runs of targets that are gone are dropped as they are met.
  for (auto it = runs_.begin(); it != runs_.end();) it = it->second.target ? std::next(it) : runs_.erase(it);
  Run& run = runs_[t->Id().Packed()];
  run.target = engine::Ref<engine::GameObject>(t);
  return &run;
}

void VibrateAnimationAction::SetIsPlaying(bool value) {
  if (Run* r = Current()) r->playing = value;
}

bool VibrateAnimationAction::IsPlaying() const {
  engine::GameObject* t = Target();
  if (!t) return false;
  auto it = runs_.find(t->Id().Packed());
  return it != runs_.end() && it->second.playing;
}

void VibrateAnimationAction::Finish(Run& run) {
  run.tween.Kill();
  run.end.Kill();
  if (engine::GameObject* o = run.target.Get()) o->transform().SetPosition(run.start);
  run.playing = false;
}

void VibrateAnimationAction::Play() {
  Run* run = Current();
  if (!run) return;
  engine::GameObject* o = run->target.Get();
  // A new shake replaces a running one: its end call is killed (it would end this one early),
  // and the start stays the one recorded before the target was displaced.
  run->tween.Kill();
  run->end.Kill();
  if (!run->playing) run->start = o->transform().position();
  run->playing = true;
  o->transform().SetPosition(run->start);
  const engine::Vec2 s = run->start;
  run->tween = engine::Tween::Move(o->transform(), {s.x + distane, s.y}, duration)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo);
  const uint64_t key = o->Id().Packed();
  run->end = engine::Tween::DelayedCall(o, totalTime, [this, key] {
               auto it = runs_.find(key);
               if (it != runs_.end()) Finish(it->second);
             }).SetUpdate(true);
}

void VibrateAnimationAction::Stop() {
  engine::GameObject* t = Target();
  if (!t) return;
  auto it = runs_.find(t->Id().Packed());
  if (it == runs_.end()) return;
  // Stopping ends the run as its end call would have: the target is back at its start.
  if (it->second.playing) Finish(it->second);
}

}  // namespace game
