/*
 * Declares scene entities that keep their settings in public reflected fields and their running
 * state in private members. Counter props hold IntVariable references and act when the count
 * changes, event props take a world position per point, and the others are driven by time, status
 * changes or result calls. Initialize already reads many of the fields, so they have to be filled
 * before it runs. ScrollSprite is a plain component that draws itself, with its speed set by a
 * BackgroundScroll on the same object.
 */
#pragma once
// Progress-driven props: scene dressing that follows the points, the countdown and the result.
// None of them changes the level. Distances and speeds are in world pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/DelayHandle.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "scene/core/SceneEvents.h"
#include "scene/elements/ProgressElements.h"
#include "ui/effects/ParticleEffect.h"
#include "scene/render/SceneDrawables.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/CharacterBase.h"

namespace game {

// Keeps the full emission rate apart from the live one, so FireGroupFx can scale it again and
// again.
class FireFx : public SceneEntity {
 public:
  engine::ObjectRef<ParticleEffect> ps;
  /// Emission becomes the base rate times `ratio`.
  void SetRateOverTime(float ratio);
  float BaseRate() const { return rateOverTime_; }
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<FireFx>& t);

 private:
  // Stays at 1 when Initialize finds no effect.
  float rateOverTime_ = 1;
};

// Weakens its fires as the points near the target; empty entries in the list are skipped.
class FireGroupFx : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> pointVariable;
  engine::AssetRef<IntVariable> pointTargetVariable;
  std::vector<engine::ObjectRef<FireFx>> listFx;
  void OnPointChanged();
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<FireGroupFx>& t);
};

// Runs opposite to the fires: alpha goes from minAlpha at no points to maxAlpha at the target.
class IceAlpha : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> pointVariable;
  engine::AssetRef<IntVariable> pointTargetVariable;
  engine::ObjectRef<engine::SpriteRenderer> sprite;
  float minAlpha = 0;
  float maxAlpha = 1;
  void UpdateAlpha();
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<IceAlpha>& t);
};

// Fades by the clock alone, whatever the points are. BreakIce is a separate call and doesn't touch
// the timer.
class IceBreak : public SceneEntity {
 public:
  IceBreak() { tick = true; }
  engine::ObjectRef<engine::SpriteRenderer> sprite;
  // Seconds to go from minAlpha to maxAlpha.
  float duration = 60;
  float minAlpha = 0;
  float maxAlpha = 1;
  engine::ObjectRef<engine::GameObject> charactor;
  engine::ObjectRef<engine::GameObject> losePosition;
  void BreakIce();
  void Initialize() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<IceBreak>& t);

 private:
  // Seconds ticked so far. Nothing resets it, so the fade runs once per object.
  float elapsed_ = 0;
};

class ChainMove : public SceneEntity {
 public:
  engine::ObjectRef<engine::SpriteRenderer> model;
  /// The chain's drawn height grows by `distance`.
  void Move(float distance);
  static void Reflect(engine::TypeBuilder<ChainMove>& t);
};

// Lengthens one chain and shortens the other by the same step, while two objects move in opposite
// directions.
class ChainGroup : public SceneEntity {
 public:
  // Read in Initialize for its height, which is where targetMoveDown ends after the last point.
  engine::ObjectRef<engine::GameObject> target;
  engine::ObjectRef<ChainMove> chainMoveUp;
  engine::ObjectRef<ChainMove> chainMoveDown;
  engine::ObjectRef<engine::GameObject> targetMoveDown;
  engine::ObjectRef<engine::GameObject> targetMoveUp;
  engine::AssetRef<IntVariable> levelPointCount;
  engine::AssetRef<IntVariable> levelTargetPoint;
  void OnPointChange(int32_t count);
  float Distance() const { return distance_; }
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<ChainGroup>& t);

 private:
  void OnPoint(const int32_t& p) { OnPointChange(p); }
  // Signed height per point; 0 keeps the whole group still.
  float distance_ = 0;
};

// Places a pooled copy of the template at each point event. The class rents blocks but doesn't
// return them.
class LavaBlock : public SceneEntity {
 public:
  // Parent of the copies; this object takes its place when the field is empty.
  engine::ObjectRef<engine::GameObject> root;
  engine::ObjectRef<engine::GameObject> blockTemplate;
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;
  void OnAddLevelPoint(engine::Vec2 pos);
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<LavaBlock>& t);

 private:
  void OnPoint(const engine::Vec2& p) { OnAddLevelPoint(p); }
};

// Adds bodies to the block behaviour; they stay disabled from Initialize until OnLevelLose.
class PulleyLine : public LavaBlock {
 public:
  std::vector<engine::ObjectRef<engine::Rigidbody2D>> listRig;
  /// The level is lost: the parts fall under physics.
  void OnLevelLose();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<PulleyLine>& t);
};

// Answers points with a hit animation and a rising text from Initialize until OnLevelFinish, then
// plays the win animation and hides.
class ChestBonus : public CharacterBase {
 public:
  std::vector<AnimationData> idleAnimations;
  std::vector<AnimationData> takeDameAnimations;
  std::vector<AnimationData> winAnimations;
  std::string text = "+1";
  engine::ObjectRef<engine::GameObject> root;
  engine::ObjectRef<engine::GameObject> textTemplate;
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;

  void OnAddLevelPoint(engine::Vec2 pos);
  void Idle();
  void Win();
  void OnLevelFinish();
  bool IsPlaying() const { return isPlaying_; }

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<ChestBonus>& t);

 private:
  void OnPoint(const engine::Vec2& p) { OnAddLevelPoint(p); }
  bool isPlaying_ = false;
  // The pending hide, kept so that clean-up or a second finish can cancel it.
  DelayHandle delayHandle_;
  // Texts rented and not yet returned. An object may have died in the meantime, so test the Ref
  // before use.
  std::vector<engine::Ref<engine::GameObject>> shown_;
};

// Wraps a vector so that one status can start several effects at once.
struct ParticleList {
  std::vector<engine::ObjectRef<ParticleEffect>> list;
};

// Sinks slowly between statuses and jolts when the status changes. Jolt stops the drift, because
// both write the height.
class WoodElement : public ElementTime {
 public:
  // Signed height change by status index. An empty list turns off the effect changes as well as
  // the jolts.
  std::vector<float> statusMoveOffsets;
  // Entry 0 plays from Initialize and entry i + 1 from status i, so two offsets go with three
  // entries.
  std::vector<ParticleList> listFx;
  float statusMoveTime = 0.5f;
  engine::Ease statusMoveEase = engine::Ease::OutCubic;
  float driftSpeed = 10;
  bool driftEnabled = true;
  // Shapes the clock tween and not the sinking, which depends on driftSpeed and the frame time.
  engine::Ease driftEase = engine::Ease::Linear;
  bool useLocalPosition = true;
  engine::AssetRef<PlaySoundEvent> onPlaySoundEvent;
  engine::AssetRef<SoundData> soundFx;

  void OnStatusChanged(int index) override;
  void OnLevelLose();
  void OnLevelLoseFinish() override;
  size_t PlayingFxCount() const { return fxs_.size(); }
  bool IsDrifting() const { return driftTween_.IsActive(); }

  void Initialize() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<WoodElement>& t);

 private:
  void StartDrift();
  void StopDrift();
  void PlayFx(const ParticleList& fx);
  void Jolt(float offset);
  float Y() const;
  void SetY(float y);
  engine::TweenHandle statusTween_;
  engine::TweenHandle driftTween_;
  std::vector<engine::Ref<ParticleEffect>> fxs_;
  // The value the drift tween animates; no position is computed from it.
  float dummy_ = 0;
};

/// A sprite drawn with its texture scrolled along x (two wrapped pieces).
class ScrollSprite : public engine::Component, public engine::WorldDrawable {
 public:
  engine::AssetRef<engine::Sprite> sprite;
  engine::Vec2 size{1080, 400};
  engine::Color color = engine::Color::White();
  int sortingOrder = -10;
  /// Texture widths per second (the material's "_ScrollSpeedX").
  float _ScrollSpeedX = 0;
  float Offset() const { return offset_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) override;
  static void Reflect(engine::TypeBuilder<ScrollSprite>& t);

 private:
  // Share of the texture width scrolled so far, wrapped into 0 to 1.
  float offset_ = 0;
};

class BackgroundScroll : public SceneEntity {
 public:
  float scrollSpeed = 0.5f;
  void SetSpeed(float speed);
  void Pause();
  void Resume();
  bool IsPaused() const { return isPaused; }
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<BackgroundScroll>& t);

 private:
  engine::Ref<ScrollSprite> material_;
  // Reported through IsPaused; the standstill itself comes from the speed of 0.
  bool isPaused = false;
};

// Shows valueDefault from the start and takes timeFill seconds after the win to reach valueEnd.
class WallBlock : public SceneEntity {
 public:
  float valueDefault = 0;
  float valueEnd = 1;
  float timeFill = 0.75f;
  engine::ObjectRef<FillSprite> value;
  void OnLevelWin();
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<WallBlock>& t);

 private:
  engine::TweenHandle tweenFill_;
};

// Two objects stand for the two states, and the win swaps which one is active.
class Bottle : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> bottleNormal;
  engine::ObjectRef<engine::GameObject> bottleBreak;
  void OnLevelWin();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<Bottle>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
// Lets the nested record be read as an element of WoodElement::listFx, under the key "list". The
// specialization has to be declared before code that uses this codec, so it belongs in the header
// with the type.
template <>
struct Codec<game::ParticleList> : game::RecordCodec<game::ParticleList, Codec<game::ParticleList>> {
  using R = game::ParticleList;
  static auto Fields() { return std::make_tuple(game::F("list", &R::list)); }
};
}  // namespace engine
