#pragma once
// Boosters: one BoosterData asset per kind with a stored stock (key: id + "_count"), per-level uses,
// a cooldown on the game clock and its texts per remote variant; BoosterSources, the list of them.
// A use spends the stock and sends a request (BoosterUsingInfo) to the running level, which either
// accepts it (and later reports the effect applied through onUsed) or rejects it; a rejected or
// unanswered request gives the stock and the level use back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "ui/rewards/EarnReport.h"

namespace game {

enum class EBoosterType : int32_t { None = 0, Bomb = 1, Time = 2, Swap = 3 };

class BoosterData;

/// The level's answer to one booster request.
enum class EBoosterAnswer : int32_t { None = 0, Accepted = 1, Rejected = 2, Done = 3 };

/// One use request, from the booster to the level. The level calls Accept (and onUsed once the
/// effect is applied) or Reject; each callback runs at most once.
struct BoosterUsingInfo {
  BoosterData* boosterData = nullptr;
  std::function<void()> onUsed;
  std::function<void()> onRejected;
  std::shared_ptr<EBoosterAnswer> answer;

  EBoosterAnswer Answer() const { return answer ? *answer : EBoosterAnswer::None; }
  void Accept() const {
    if (answer && *answer == EBoosterAnswer::None) *answer = EBoosterAnswer::Accepted;
  }
  /// Rejects a request not yet accepted, or withdraws an accepted one whose effect never came.
  void Reject() const;
  /// The effect has been applied.
  void Used() const;
};

class BoosterUsingEvent : public GameEventBase<BoosterUsingInfo> {};

class BoosterData : public EntityAsset {
 public:
  EBoosterType type = EBoosterType::None;
  /// Text key of the name shown in the introduction popup.
  std::string displayName;
  engine::AssetRef<engine::Sprite> icon;
  engine::AssetRef<engine::Sprite> tutorialIcon;
  /// Stock before the first change.
  int32_t countDefault = 3;
  /// The player's current level number.
  engine::AssetRef<IntVariable> levelCurrent;
  /// Mirror of the stock, written on every change.
  engine::AssetRef<IntVariable> amount;
  int32_t countMaxToPlayInLevel = 3;
  int32_t price = 300;
  /// Cooldown after a use, in seconds of game time; 0 or less means none.
  int32_t timeCountdown = 0;
  /// The remote variant picking the entry of the four lists below.
  engine::AssetRef<IntVariable> remoteCount;
  std::vector<int32_t> levelUnlocks;
  std::vector<std::string> descs;
  std::vector<std::string> descUses;
  std::vector<std::string> levelNames;
  std::string descWarringWhenNotHaveTurn;
  std::string descWarringWhenUsing;
  std::string descTurnRemain = "turn {0}";
  engine::AssetRef<BoosterUsingEvent> boosterUsing;
  engine::AssetRef<GameEvent> onStartUse;
  engine::AssetRef<GameEvent> onUseComplete;
  /// Prefab of the bomb's blast.
  std::string effect;
  EResourceName resourceName = EResourceName::bomb;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpendAnalytics;
  /// Called after every stock change.
  CallbackList<void()> OnChangedValue;

  /// The stored stock (key: id + "_count").
  int32_t Count() const;
  bool IsFirstShow() const;
  void SetIsFirstShow(bool value);
  int32_t LevelUnlock() const;
  bool IsUnlocked() const;
  std::string Desc() const;
  std::string DescUse() const;
  /// The variant's unlock label with the unlock level in place of its placeholder.
  std::string LevelName() const;
  /// The variant's unlock label as a text key, to be translated with the unlock level.
  std::string LevelNameKey() const;
  /// Format arguments of the description.
  virtual std::vector<std::string> GetObjects() const { return {}; }
  bool IsHaveTurnToPlay() const { return countToPlayInLevel_ < countMaxToPlayInLevel; }
  int32_t DescCount() const { return countMaxToPlayInLevel - countToPlayInLevel_; }
  bool IsOut() const { return Count() <= 0; }
  bool IsCountDown() const;
  float TimeCountDownRemain() const;
  bool IsCanUse() const;
  bool IsUsing() const { return isUsing_; }
  int32_t CountToPlayInLevel() const { return countToPlayInLevel_; }

  /// Adds to the stock (saturating), mirrors it, notifies, then reports the earn (type booster).
  void AddCount(int32_t amount, const std::string& reason, const std::string& placement);
  /// Takes from the stock, mirrors it, notifies, then reports the spend (reason "use").
  void MinusCount(int32_t count, const std::string& placement);
  /// Spends one (unless free), calls onStartEvent, and sends the request to the level.
  /// onFinishEvent runs once the effect has been applied, onRejectedEvent when the level refused
  /// (the stock and the level use are back then). Returns false when the request was refused.
  virtual bool Use(std::function<void()> onStartEvent, std::function<void()> onFinishEvent, bool isFree,
                   const std::string& placement, std::function<void()> onRejectedEvent = {});
  virtual void OnFinishUse();
  /// The level start: no uses yet, none in progress, no cooldown.
  void ResetDataInLevel();

  static void Reflect(engine::TypeBuilder<BoosterData>& t);

 protected:
  template <class T>
  const T* Variant(const std::vector<T>& list) const;

  int32_t countToPlayInLevel_ = 0;
  double timeStartUse_ = -1e18;
  bool isUsing_ = false;

 private:
  /// The count's key in the store, made once per id (the hints and the buttons ask for it often).
  const std::string& CountKey() const {
    if (countKey_.empty() || countKeyOf_ != id) {
      countKeyOf_ = id;
      countKey_ = id + "_count";
    }
    return countKey_;
  }
  void Notify(int32_t stock);
  void Refund(bool isFree, const std::string& placement);
  mutable std::string countKey_, countKeyOf_;
};

class BombBoosterData : public BoosterData {
 public:
  static void Reflect(engine::TypeBuilder<BombBoosterData>& t) { t.Base<BoosterData>(); }
};
class SwapBoosterData : public BoosterData {
 public:
  static void Reflect(engine::TypeBuilder<SwapBoosterData>& t) { t.Base<BoosterData>(); }
};
class DelayBoosterData : public BoosterData {
 public:
  int32_t timeAddToLevel = 30;
  std::vector<std::string> GetObjects() const override { return {std::to_string(timeAddToLevel)}; }
  static void Reflect(engine::TypeBuilder<DelayBoosterData>& t);
};

class BoosterSources : public EntityAsset {
 public:
  std::vector<engine::AssetRef<BoosterData>> listData;

  /// The first booster of the list of that kind, or nullptr.
  BoosterData* GetData(EBoosterType type) const;

  static void Reflect(engine::TypeBuilder<BoosterSources>& t);
};

}  // namespace game
