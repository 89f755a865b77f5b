#pragma once
// The family of shared asset actions that move or shake a target while something plays: a bot's
// clip (`AnimationSoundConfig.animationAction`) or a scripted step. Being assets, one instance
// serves every configuration naming it; the target is set just before a run.
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The base does nothing: a clip naming it plays without an extra.
class AnimationAction : public EntityAsset {
 public:
  engine::ObjectRef<engine::GameObject> target;
  void SetTarget(engine::GameObject* t) { target.Set(t); }
  engine::GameObject* Target() const { return target.Get(); }
  virtual void SetIsPlaying(bool playing) { isPlaying_ = playing; }
  virtual bool IsPlaying() const { return isPlaying_; }
  virtual void Play() {}
  virtual void Stop() {}
  static void Reflect(engine::TypeBuilder<AnimationAction>& t);

 protected:
  bool isPlaying_ = false;
};

}  // namespace game
