#pragma once
// The animation wrapper characters talk to. AnimatorComponent holds the skeleton and animation
// state of one skeleton object and plays animations on it with a completion callback and named
// event callbacks. AnimatorSkeleton wraps a world skeleton (SkeletonAnimation), AnimatorSkeletonUI
// a UI one (SkeletonGraphic); either takes the skeleton object of its own game object when the
// field is unset.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace game {

class AnimatorComponent : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Skeleton* Skeleton() const { return skeleton; }
  engine::AnimationState* AnimationState() const { return animationState; }
  const std::string& AnimationName() const { return animationName; }

  /// Subscribes the named-event handler to the animation state (replacing an earlier one).
  virtual void Init();
  /// Builds the skeleton object again (re-reading its file when `reload`) and takes the new state.
  virtual void Initialize(bool reload) = 0;
  virtual void ChangeAnimationName(const std::string& name) = 0;
  virtual void FlipX(bool isFlipX) = 0;
  virtual void FlipY(bool isFlipY) = 0;

  /// Plays `name` on `track` at once at `speed` (the state's time scale, shared by every track).
  /// `actionComplete` runs when the animation completes: once, or at the end of every loop of a
  /// looping animation when `isCheckLoopComplete`.
  engine::TrackEntryHandle PlayAnimation(int trackIndex, const std::string& name, bool loop, float speed = 1,
                                         Action actionComplete = nullptr, bool isCheckLoopComplete = false);
  /// Queues `name` on `track` after the current animation, `timeDelay` seconds after it ends.
  engine::TrackEntryHandle AddAnimation(int trackIndex, const std::string& name, bool loop, float timeDelay = 0);

  /// Maps an animation event name to a callback, replacing an earlier mapping.
  void RegisterEvent(const std::string& eventName, Action actionEvent);
  void UnRegisterEvent(const std::string& eventName);
  void Clear() { cacheEvent.clear(); }

  /// Freezes every track (time scale 0).
  void StopAnimation();
  /// Clears every track.
  void Stop();

  static void Reflect(engine::TypeBuilder<AnimatorComponent>& t);

 protected:
  engine::Skeleton* skeleton = nullptr;
  engine::AnimationState* animationState = nullptr;
  std::string animationName;
  std::map<std::string, Action, std::less<>> cacheEvent;

 private:
  void OnEvent(const engine::EventKey& e);
  void OnComplete(engine::TrackEntry& entry);

  // The completion waited for on each track: the entry it belongs to (a newer play on the track
  // replaces it) and whether it runs at every loop. Kept here, not in the entry's handler, so a
  // character starting clips all level long makes no handler storage per clip.
  struct Completion {
    Action action;
    uint64_t entryId = 0;
    bool everyLoop = false;
  };
  std::vector<Completion> completions_;
};

class AnimatorSkeleton : public AnimatorComponent {
 public:
  engine::ObjectRef<engine::SkeletonAnimation> skeletonAnimation;

  engine::SkeletonAnimation* Target() const;
  void Init() override;
  void Initialize(bool reload) override;
  /// Plays `name` on track 0 with the object's starting loop flag and keeps it as its animation.
  void ChangeAnimationName(const std::string& name) override;
  void FlipX(bool isFlipX) override;
  void FlipY(bool isFlipY) override;

  static void Reflect(engine::TypeBuilder<AnimatorSkeleton>& t);
};

class AnimatorSkeletonUI : public AnimatorComponent {
 public:
  engine::ObjectRef<engine::SkeletonGraphic> skeletonGraphic;

  engine::SkeletonGraphic* Target() const;
  void Init() override;
  void Initialize(bool reload) override;
  /// Sets the object's starting animation (used at its next initialisation).
  void ChangeAnimationName(const std::string& name) override;
  void FlipX(bool isFlipX) override;
  void FlipY(bool isFlipY) override;

  static void Reflect(engine::TypeBuilder<AnimatorSkeletonUI>& t);
};

}  // namespace game
