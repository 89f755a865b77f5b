/*
 * Declares the common base, which owns the done flag, and the concrete steps built on it. A step
 * keeps its scene settings in public fields, which its Reflect registers, and what a run needs in
 * private members. Object and asset references may be empty, and each step decides for itself
 * whether that means finishing, skipping or staying undone.
 */
#pragma once
// Scripted action steps: small components a scene strings together into a character's script.
// Execute starts a step's work (on tweens, delayed calls and animation callbacks) and returns at
// once; the step sets IsDone when its work ends (a step with isDoneDefault counts as done as soon
// as it starts); Stop cancels what it runs. Action groups poll IsDone once per frame; traps run
// steps singly without waiting. Steps never call each other.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/CharacterBase.h"

namespace game {

// An override of Execute that reports completion calls this version first and sets the flag
// afterwards; the other way round, the reset would wipe out the result.
class CharacterCustomAction : public engine::Component {
 public:
  // Read only when Execute runs: before the first run IsDone is false even if this is true. The
  // work itself still goes on in full.
  bool isDoneDefault = false;

  virtual ~CharacterCustomAction() = default;
  virtual bool IsDone() const { return isDone_; }
  void SetIsDone(bool value) { isDone_ = value; }

  virtual void Execute() { isDone_ = isDoneDefault; }
  // None of the overrides below changes the done flag, so a stopped step keeps reporting what it
  // did before.
  virtual void Stop() {}

  static void Reflect(engine::TypeBuilder<CharacterCustomAction>& t);

 protected:
  bool isDone_ = false;
};

class ActiveObjectAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> target;
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<ActiveObjectAction>& t);
};

// Has no Stop of its own, so the target stays inactive when a script is stopped.
class DeactivateObjectAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> target;
  void Execute() override;
  static void Reflect(engine::TypeBuilder<DeactivateObjectAction>& t);
};

class DeactivateObjectsAction : public CharacterCustomAction {
 public:
  std::vector<engine::ObjectRef<engine::GameObject>> targets;
  void Execute() override;
  static void Reflect(engine::TypeBuilder<DeactivateObjectsAction>& t);
};

class PlaySoundAction : public CharacterCustomAction {
 public:
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundData;
  void Execute() override;
  static void Reflect(engine::TypeBuilder<PlaySoundAction>& t);
};

class DelayAction : public CharacterCustomAction {
 public:
  // Seconds.
  float delay = 1;
  void Execute() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<DelayAction>& t);

 private:
  // One handle per run that may still be waiting, kept so that OnDestroy can kill them all.
  std::vector<engine::TweenHandle> waits_;
};

class ScaleDownAction : public CharacterCustomAction {
 public:
  float duration = 0.2f;
  // Left empty, the step shrinks its own object.
  engine::ObjectRef<engine::GameObject> target;
  void Execute() override;
  void Start() override;
  static void Reflect(engine::TypeBuilder<ScaleDownAction>& t);

 private:
  // The object settled on by Start; later changes to target have no effect on it.
  engine::Ref<engine::GameObject> target_;
  bool fixed_ = false;
};

// Counts as done when the character first reports the clip complete, even if the clip loops.
class SpineAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<CharacterBase> character;
  AnimationData actionAnimData;
  void Execute() override;
  static void Reflect(engine::TypeBuilder<SpineAction>& t);
};

class RotateAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> rotateTarget;
  float targetRotation = 0;  // degrees about the screen's normal, taken literally
  float rotateDuration = 1;
  engine::Vec2 scale{};
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<RotateAction>& t);

 private:
  engine::TweenHandle rotateTween;
};

class MoveToTargetAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> target;
  engine::ObjectRef<engine::GameObject> mover;
  // Chooses which setting counts: speed when true, moveDuration when false.
  bool useSpeed = false;
  float moveDuration = 1;
  float speed = 500;  // pixels per second
  engine::Ease easeType = engine::Ease::OutQuad;
  // Raised as the move starts, and only if soundStart is set as well.
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundStart;

  /// The move's length in seconds for the current positions.
  float Duration() const;
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<MoveToTargetAction>& t);

 private:
  // Empty until a move has begun and again after Stop, which makes a Stop without a move harmless.
  engine::Ref<engine::GameObject> movedPlacement;
};

// Sends the mover to its target at a pace derived from the level's time, so that the distance at
// setup would take the whole level.
class MoveBackAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> mover;
  engine::ObjectRef<engine::GameObject> target;
  engine::AssetRef<IntGameEvent> levelSetupTime;

  float Speed() const { return speed_; }
  void Execute() override;
  void Stop() override;
  void Awake() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<MoveBackAction>& t);

 private:
  void OnSetupTime(const int32_t& time);
  engine::TweenHandle moveSequence_;
  // The starting value serves until a usable level time arrives. It becomes 0 when the mover stood
  // on its target at that moment.
  float speed_ = 100;  // pixels per second
  // Held from Awake to OnDestroy, since the listener is bound to this object.
  Subscription setupSub_;
};

class MoveAndDeactivate : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> target;
  float moveDuration = 1;
  engine::Ease easeType = engine::Ease::OutQuad;
  // Seconds between arriving and starting to shrink, not the time until the object is disabled.
  float delayBeforeDisable = 0.2f;
  void Execute() override;
  static void Reflect(engine::TypeBuilder<MoveAndDeactivate>& t);
};

// Swaps the target for the effect at once, then works the door; only the door's part takes time
// and can be stopped.
class DeadByDoor : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> target;
  engine::ObjectRef<engine::GameObject> fx;
  engine::ObjectRef<engine::GameObject> door;
  float doorRotationTo = 90;
  engine::Vec2 offsetMove{};
  float delayTime = 0;
  // Applies to the turn and to the slide in turn, so the door is in motion for twice this long.
  float rotationTime = 0.5f;
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<DeadByDoor>& t);

 private:
  engine::Sequence tween_;
};

}  // namespace game
