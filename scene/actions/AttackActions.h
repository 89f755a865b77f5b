#pragma once
// Attack steps: the scripted steps with which the scene's characters hit something.
//   DefaultAttackAction  after a wait, shows the effect and hides the target
//   LazerAttackAction    a beam drawn from a shoot point to a target, its head travelling along it
//   PoliceAttackAction   a new bullet flown along x to the target
//   ShootNormalAction    a pooled bullet flown at a target (done when it lands)
//   DesertUntilAction    down, move unseen, up and attack
//   ForestUntilAction    a strike object shown after a delay
//   LavaUntilAction      a camera shake after a delay
//   WinterUntilAction    a strike object flown at the target after a delay
// The first three are never done (a group waiting on them waits until stopped); the themed
// four run their delays on unscaled time.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "scene/actions/CharacterCustomAction.h"
#include "scene/camera/CameraProps.h"
#include "scene/render/SceneDrawables.h"

namespace game {

class DefaultAttackAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> player;
  engine::ObjectRef<engine::GameObject> vfx;
  float timeWait = 0.1f;
  void Execute() override;
  void Awake() override;
  static void Reflect(engine::TypeBuilder<DefaultAttackAction>& t);
};

class LazerAttackAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> shootPoint;
  engine::ObjectRef<engine::GameObject> player;
  engine::ObjectRef<engine::GameObject> targetPos;
  engine::ObjectRef<LineRenderer> beamLine;
  engine::ObjectRef<engine::GameObject> headEffect;
  engine::ObjectRef<engine::GameObject> bulletEffect;
  float timeWait = 0.1f;
  float moveDuration = 0.3f;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> bulletShootSound;
  void Execute() override;
  void Stop() override;
  void Awake() override;
  static void Reflect(engine::TypeBuilder<LazerAttackAction>& t);

 private:
  void Shoot();
  engine::TweenHandle attackRoutine;
  engine::TweenHandle bulletTween;
};

class PoliceAttackAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> bulletParent;
  engine::ObjectRef<engine::GameObject> bulletTemplate;
  engine::ObjectRef<engine::GameObject> bulletEffect;
  engine::ObjectRef<engine::GameObject> shootPoint;
  engine::ObjectRef<engine::GameObject> player;
  float timeWait = 0.1f;
  float moveDuration = 0.3f;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> bulletShootSound;
  engine::GameObject* CurrentBullet() const { return currentBullet.Get(); }
  void Execute() override;
  void Stop() override;
  void Awake() override;
  static void Reflect(engine::TypeBuilder<PoliceAttackAction>& t);

 private:
  void Shoot();
  engine::TweenHandle attackRoutine;
  engine::TweenHandle bulletTween;
  engine::Ref<engine::GameObject> currentBullet;
};

class ShootNormalAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> bulletTemplate;
  float bulletMoveDuration = 1;
  engine::ObjectRef<engine::GameObject> bulletStartPosition;
  engine::ObjectRef<engine::GameObject> bulletTarget;
  engine::ObjectRef<engine::GameObject> bulletFx;
  engine::AssetRef<SoundData> soundShoot;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  void Execute() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<ShootNormalAction>& t);

 private:
  std::vector<engine::TweenHandle> flights_;
};

class DesertUntilAction : public CharacterCustomAction {
 public:
  engine::ObjectRef<engine::GameObject> model;
  engine::ObjectRef<CharacterBase> character;
  AnimationData downAnimation;
  AnimationData upAnimation;
  AnimationData attackAnimation;
  engine::ObjectRef<engine::GameObject> targetMove;
  float timeMove = 0.5f;
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<DesertUntilAction>& t);

 private:
  void ComeUp();
  engine::TweenHandle moveTween_;
};

class ForestUntilAction : public CharacterCustomAction {
 public:
  float timeDelayAttack = 0.5f;
  engine::ObjectRef<engine::GameObject> attack;
  float timeAttack = 0.5f;
  void Execute() override;
  void Stop() override;
  void Start() override;
  static void Reflect(engine::TypeBuilder<ForestUntilAction>& t);

 private:
  engine::TweenHandle attackTween_;
};

class LavaUntilAction : public CharacterCustomAction {
 public:
  float delayTime = 1.5f;
  engine::AssetRef<CameraShakeEvent> onCameraShakeEvent;
  float duration = 0;
  float strength = 0;
  int32_t vibrato = 0;
  float randomness = 0;
  bool fadeOut = false;
  bool useUnscaledTime = false;
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<LavaUntilAction>& t);

 private:
  engine::TweenHandle tweenDelay_;
};

class WinterUntilAction : public CharacterCustomAction {
 public:
  float timeDelayAttack = 0.5f;
  engine::ObjectRef<engine::GameObject> attack;
  float timeMove = 0.5f;
  engine::ObjectRef<engine::GameObject> target;
  void Execute() override;
  void Stop() override;
  void Start() override;
  static void Reflect(engine::TypeBuilder<WinterUntilAction>& t);

 private:
  engine::TweenHandle attackTween_;
  engine::TweenHandle delay_;
};

}  // namespace game
