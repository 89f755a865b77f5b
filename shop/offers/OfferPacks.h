#pragma once
// The dated and timed offers: each keeps its own countdown in the store, started the first time
// its home button is enabled while the offer may run. PackShowData is the show rule other screens
// ask (PackShowButtonGroup shows the button of the first running offer); TimedPackData holds the
// countdown and the calendar window the four offers share. A countdown never shows more than its
// duration, so a clock set back does not lengthen it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class RewardData;

class PackShowData : public EntityAsset {
 public:
  virtual bool IsCanShow() const = 0;
  static void Reflect(engine::TypeBuilder<PackShowData>& t);
};

class TimedPackData : public PackShowData {
 public:
  std::string openDateTime;
  std::string closeDateTime;
  int32_t duration = 86400;
  engine::AssetRef<BoolVariable> isRemove;

  virtual std::string TimeEndKey() const { return id + "_time_end"; }
  virtual std::string FirstOpenKey() const { return id + "_first_open"; }
  DateTime TimeEnd() const;
  void SetTimeEnd(const DateTime& t) const;
  bool IsFirstShowed() const;
  void SetIsFirstShowed(bool value) const;
  /// Whole seconds to the end, truncated; negative once past (and before the first start).
  virtual int64_t TimeRemain() const;
  DateTime TimeCurrent() const;
  /// Starts the countdown once.
  void Init() const;
  bool IsOpen() const;
  bool IsClosed() const;
  /// Inside the calendar window.
  virtual bool IsAvailable() const { return IsOpen() && !IsClosed(); }
  bool IsCanShow() const override;

  static void Reflect(engine::TypeBuilder<TimedPackData>& t);

 protected:
  /// The end a first start stores.
  virtual DateTime FirstEnd() const;
};

class NewYearPackData : public TimedPackData {
 public:
  engine::AssetRef<BoolVariable> isIapConfigWhenUserPurchased;
  engine::AssetRef<IntVariable> userPurchaseCount;

  /// The card for players who never paid, when remote configuration asks for it.
  bool IsRemoteConfigWhenUserPurchase() const;
  static void Reflect(engine::TypeBuilder<NewYearPackData>& t);
};

class StarterPackData : public TimedPackData {
 public:
  std::string TimeEndKey() const override { return "starter_pack_time_end"; }
  std::string FirstOpenKey() const override { return "starter_pack_first_open"; }
  /// The starter pack has no calendar window.
  bool IsAvailable() const override { return true; }
  static void Reflect(engine::TypeBuilder<StarterPackData>& t);
};

class WorldCupPackData : public TimedPackData {
 public:
  bool configDuration = false;
  int64_t TimeRemain() const override;
  static void Reflect(engine::TypeBuilder<WorldCupPackData>& t);

 protected:
  DateTime FirstEnd() const override;
};

/// The event pack whose purchase unlocks a free reward; it ends for good once that is claimed.
class ValentineData : public TimedPackData {
 public:
  engine::AssetRef<BoolVariable> isBuyIapPack;
  std::vector<engine::AssetRef<RewardData>> coinRewards;
  std::vector<engine::AssetRef<RewardData>> rewards;

  std::string ClaimKey() const { return id + "_is_claim_reward"; }
  bool IsClaimReward() const;
  void SetIsClaimReward(bool value) const;
  bool IsActive() const { return IsFirstShowed() && TimeRemain() > 0 && !IsClaimReward(); }
  bool IsIAPBuy() const { return isBuyIapPack && isBuyIapPack->GetValue(); }
  void PurchaseIAP() const;
  void ClaimReward() const { SetIsClaimReward(true); }
  const std::vector<engine::AssetRef<RewardData>>& CoinRewards() const { return coinRewards; }
  const std::vector<engine::AssetRef<RewardData>>& Rewards() const { return rewards; }
  bool IsCanShow() const override { return IsActive(); }
  static void Reflect(engine::TypeBuilder<ValentineData>& t);
};

/// The remove-ads offer's show rule: while remove-ads is not bought.
class RemoveAdData : public PackShowData {
 public:
  engine::AssetRef<BoolVariable> isRemove;
  bool IsCanShow() const override { return !isRemove || !isRemove->GetValue(); }
  static void Reflect(engine::TypeBuilder<RemoveAdData>& t);
};

struct PackShowButtonGroupData {
  engine::AssetRef<PackShowData> pack;
  engine::ObjectRef<engine::GameObject> button;
};

/// Shows the button of the first running offer of its list, or its default button.
class PackShowButtonGroup : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> buttonDefault;
  std::vector<PackShowButtonGroupData> listData;

  void DoEnable() override;
  void RefreshUI();
  static void Reflect(engine::TypeBuilder<PackShowButtonGroup>& t);
};

}  // namespace game
