#pragma once
// Clearable elements that act on the board or the scene when they complete:
//   Curtain / BombColor  covers board pieces (IBlocker) until its completion has played, then lifts
//   BombWall             breaks and disappears shortly after completing
//   Drill                bores along its row of rocks, breaking each as it reaches it
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/runner/DelayHandle.h"
#include "board/BoardEvents.h"
#include "scene/elements/ElementClearable.h"
#include "ui/effects/ParticleEffect.h"

namespace game {

class Curtain : public ElementClearableColor, public IBlocker {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<ParticleEffect> fxBreak;
  bool isClearBlockWhenBreak = false;
  engine::AssetRef<GameEvent> onBombStartUse;
  engine::AssetRef<GameEvent> onBombUseComplete;
  engine::AssetRef<GameEvent> onCheckBlockEvent;

  bool IsActive() const override { return count_ > 0 || !isFinished_; }
  bool IsClearWhenBreak() const override { return isClearBlockWhenBreak; }
  [[nodiscard]] Subscription OnBreak(std::function<void()> fn) override { return onBreak_.Connect(Id(), std::move(fn)); }

  /// The bomb booster is in use: the curtain's models go to the "Highlight" layer.
  void OnBombStartUse();
  /// The booster's use ended: they go back to their own layer.
  void OnBombUseComplete();
  void Finished() override;

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<Curtain>& t);

 private:
  void SetModelsLayer(const std::string& name);
  std::vector<engine::Ref<engine::GameObject>> listModel_;
  std::string layerName_ = "Default";
  std::string highlightLayer_ = "Highlight";
  DelayHandle checkDelay_;
  bool isFinished_ = false;
  CallbackList<void()> onBreak_;
};

class BombColor : public Curtain {
 public:
  static void Reflect(engine::TypeBuilder<BombColor>& t);
};

class BombWall : public ElementClearable {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<ParticleEffect> fxBreak;
  float timeDelay = 0.15f;

  void OnComplete() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<BombWall>& t);

 private:
  DelayHandle delay_;
};

class RockBreak : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> model;
  engine::ObjectRef<ParticleEffect> fxBreak;

  /// Hides the model and plays the effect.
  void Break();
  bool IsBroken() const { return broken_; }

  static void Reflect(engine::TypeBuilder<RockBreak>& t);

 private:
  bool broken_ = false;
};

class Drill : public ElementClearableColor {
 public:
  engine::ObjectRef<engine::GameObject> modelMove;
  engine::ObjectRef<engine::GameObject> rockParent;
  engine::ObjectRef<engine::GameObject> rockTemplate;
  int32_t rockCount = 3;
  /// Spacing of generated rocks along the local y axis, in pixels.
  float offset = 0;
  /// Distance of the path's end beyond the last rock, along the drill's up direction, in pixels.
  float offsetEndPoint = 800;
  float timeModelMove = 1;

  /// Rebuilds the rock row: `rockCount` rocks from the template under `rockParent`.
  void Setup();
  const std::vector<engine::Vec2>& Path() const { return path_; }
  const std::vector<engine::Ref<RockBreak>>& Rocks() const { return listRock_; }

  void OnComplete() override;
  void Initialize() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<Drill>& t);

 private:
  void BuildPath();
  std::vector<engine::Ref<RockBreak>> listRock_;
  std::vector<engine::Vec2> path_;
  engine::Sequence tween_;
};

}  // namespace game
