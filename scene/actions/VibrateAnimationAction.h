#pragma once
// Animation actions (scene/actions/AnimationAction.h) animate whichever target they are given;
// one instance serves every configuration naming it, so what a run holds (its tween, its delayed
// end, the start point) is kept per target.
//   VibrateAnimationAction  shakes the target along x for `totalTime` (unscaled), then puts it back
#include <cstdint>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "scene/actions/AnimationAction.h"

namespace game {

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
