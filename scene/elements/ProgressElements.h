#pragma once
// Progress elements of the level scene:
//   ElementPoint         a row of sprites switched one after another as the points near the target
//   ElementTime          a row switched as the countdown runs down (the last one on the loss)
//   ElementUpgrade       a progress circle with a percentage that fills one step per token
//   ElementUpgradeGroup  turns every level point into a token flown to the first element not full
// Sprites only ever move from their starting state to the switched state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "scene/core/SceneEvents.h"
#include "scene/render/SceneDrawables.h"

namespace game {

/// A row of sprites under `group`, each shown or hidden, switched at most once.
class SpriteRow {
 public:
  void Collect(engine::GameObject* group, bool startShown);
  int Count() const { return int(sprites_.size()); }
  /// Switches every sprite of index < n still in its starting state; `onSwitch(index)` for each.
  void SwitchFirst(int n, const std::function<void(int)>& onSwitch = {});
  void Switch(int index);
  bool IsSwitched(int index) const;

 private:
  std::vector<engine::Ref<engine::GameObject>> sprites_;
  std::vector<bool> switched_;
  bool startShown_ = true;
};

class ElementPoint : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> pointVariable;
  engine::AssetRef<IntVariable> pointTargetVariable;
  engine::ObjectRef<engine::GameObject> group;
  bool isUp = true;

  /// Recomputes the steps for a new target.
  void OnSetup(int32_t value);
  bool IsSwitched(int index) const { return row_.IsSwitched(index); }
  float PointsPerSprite() const { return pointNextToChange_; }

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<ElementPoint>& t);

 private:
  void OnPoint(const int32_t& p);
  float pointMax_ = 0;
  float pointNextToChange_ = 0;
  int turn_ = 0;
  bool isStatus_ = false;
  SpriteRow row_;
  Subscription pointSub_;
};

class ElementTime : public SceneEntity {
 public:
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> onTimeCountDownUpdateEvent;
  engine::ObjectRef<engine::GameObject> group;
  bool isUp = true;

  virtual void OnStatusChanged(int index) { (void)index; }
  /// The loss has played out: the last sprite switches.
  virtual void OnLevelLoseFinish();
  bool IsSwitched(int index) const { return row_.IsSwitched(index); }
  int SpriteCount() const { return turn_; }

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ElementTime>& t);

 protected:
  void OnSetupTime(const int32_t& seconds);
  void OnCountDown(const int32_t& secondsLeft);
  float timeMax_ = 0;
  float timeNextToChange_ = 0;
  int turn_ = 0;
  bool isStatus_ = false;
  SpriteRow row_;
};

class ElementUpgrade : public SceneEntity {
 public:
  int32_t max = 20;
  engine::ObjectRef<engine::GameObject> group;
  engine::ObjectRef<FillSprite> circle;
  engine::ObjectRef<WorldText> txtPercent;
  std::string stringFormatTextPercent = "{0}%";

  bool IsFull() const { return count_ == max; }
  int32_t Count() const { return count_; }
  engine::Vec2 Pos() const;
  void Upgrade(int32_t count);
  virtual void UpdateProcess();
  virtual void OnFull();

  void Initialize() override;

  static void Reflect(engine::TypeBuilder<ElementUpgrade>& t);

 protected:
  int32_t count_ = 0;
};

class ElementSpritesUpgrade : public ElementUpgrade {
 public:
  engine::ObjectRef<engine::SpriteRenderer> model;
  engine::AssetRef<engine::Sprite> oldSprite;
  engine::AssetRef<engine::Sprite> newSprite;

  void UpdateProcess() override;
  void OnFull() override;

  static void Reflect(engine::TypeBuilder<ElementSpritesUpgrade>& t);
};

class ElementSpineUpgrade : public ElementUpgrade {
 public:
  engine::ObjectRef<engine::GameObject> model;
  static void Reflect(engine::TypeBuilder<ElementSpineUpgrade>& t);
};

class ElementUpgradeToken : public SceneEntity {
 public:
  void Move(engine::Vec2 pos, float timeMove, engine::Ease ease, std::function<void()> actionMoveComplete);
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<ElementUpgradeToken>& t);

 private:
  engine::TweenHandle move_;
};

class ElementUpgradeGroup : public SceneEntity {
 public:
  std::vector<engine::ObjectRef<ElementUpgrade>> elements;
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;
  engine::ObjectRef<engine::GameObject> token;
  engine::ObjectRef<engine::GameObject> root;
  float timeMove = 1;
  engine::Ease easeMove = engine::Ease::OutQuad;

  /// The first element that is not full, or none.
  ElementUpgrade* Current() const;
  void OnAddLevelPoint(engine::Vec2 pos);

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<ElementUpgradeGroup>& t);

 private:
  void OnPoint(const engine::Vec2& pos) { OnAddLevelPoint(pos); }
  std::vector<engine::Ref<engine::GameObject>> flying_;
};

}  // namespace game
