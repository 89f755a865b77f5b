#pragma once
// Animation actions: shared assets that animate whichever target they are given. Being assets,
// one instance serves every configuration naming it, so what a run holds (its tween, its delayed
// end, the start point) is kept per target.
//   VibrateAnimationAction  shakes the target along x for `totalTime` (unscaled), then puts it back
#include <cstdint>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/entity/EntityAsset.h"

namespace game {

class AnimationAction : public EntityAsset {
 public:
  void SetTarget(engine::GameObject* target) { target_ = engine::Ref<engine::GameObject>(target); }
  engine::GameObject* Target() const { return target_.Get(); }
  virtual void SetIsPlaying(bool value) = 0;
  virtual bool IsPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;

 private:
  engine::Ref<engine::GameObject> target_;
};

class VibrateAnimationAction : public AnimationAction {
 public:
  float distane = 50;
  float duration = 0.25f;
  float totalTime = 1;

  void SetIsPlaying(bool value) override;
  bool IsPlaying() const override;
  void Play() override;
  void Stop() override;

  static void Reflect(engine::TypeBuilder<VibrateAnimationAction>& t);

 private:
  struct Run {
    engine::Ref<engine::GameObject> target;
    engine::TweenHandle tween;
    engine::TweenHandle end;
    engine::Vec2 start{};
    bool playing = false;
  };
  Run* Current();
  void Finish(Run& run);
  std::map<uint64_t, Run> runs_;  // by the target's packed id
};

}  // namespace game
