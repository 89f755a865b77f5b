#pragma once
// The heads-up counters. TextDisplay counts its number to a new value over a short unscaled
// tween; CoinDisplay and StarDisplay follow the wallet and name their icon as the landing point of
// the fly-to effects (raised on `onSetCoinMoveTo` when enabled, again at their first frame so that
// effects of the same scene, which listen from their start, hear it, and on Refresh).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"

namespace game {

class MissionVariable;

class TextDisplay : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> text;
  float timeChangeValue = 1;
  engine::Ease ease = engine::Ease::Linear;
  /// Called when a count-up settles.
  std::function<void()> ActionCompleted;
  int32_t valueCurrent = 0;

  engine::Text* Text() const { return text.Get(); }

  /// Shows `value` at once.
  virtual void Init(int32_t value);
  /// Counts from the settled value to `valueChange` (nothing when equal).
  void ChangeValue(int32_t valueChange);

  static void Reflect(engine::TypeBuilder<TextDisplay>& t);

 protected:
  void Show(int32_t value);

 private:
  struct CountUp {
    float value = 0;
    int32_t shown = 0;  // the whole number last shown
    engine::TweenHandle tween;
  };
  std::vector<CountUp> countUps_;
};

class CoinDisplay : public TextDisplay {
 public:
  /// The balance this counter last saw.
  engine::AssetRef<IntVariable> amount;
  /// All coins ever obtained (never below the balance).
  engine::AssetRef<IntVariable> goldObtainedStat;
  engine::AssetRef<GameObjectGameEvent> onSetCoinMoveTo;
  engine::ObjectRef<engine::GameObject> icon;
  engine::AssetRef<MissionVariable> collectCoinMission;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  /// Names the icon as the coin landing point again.
  void Refresh();

  static void Reflect(engine::TypeBuilder<CoinDisplay>& t);

 private:
  void OnCoinChanged();
  Subscription subscription_;
  int32_t seen_ = 0;  // the balance at the last notice, for a counter without `amount`
};

class StarDisplay : public TextDisplay {
 public:
  engine::AssetRef<IntVariable> amount;
  engine::AssetRef<GameObjectGameEvent> onSetCoinMoveTo;
  engine::ObjectRef<engine::GameObject> icon;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<StarDisplay>& t);

 private:
  void OnStarChanged();
  Subscription subscription_;
};

}  // namespace game
