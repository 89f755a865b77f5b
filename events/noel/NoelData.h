#pragma once
// The Christmas event's data: three dated moments (start, end, close) read strictly as
// "yyyy-MM-dd HH:mm:ss" local time on the events' clock, the event's own mission pool, the points
// shop whose items are bought a limited number of times with Christmas points, and the purchase
// offer. The started flag belongs to one season: it is stored with the season's start moment, so
// a later season (another start moment) begins not started, and the shop's purchase counts are
// emptied once per season.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "events/missions/MissionData.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"
#include "shop/iap/IAPPackData.h"
#include "ui/rewards/RewardData.h"

namespace game {

class NoelMissionData : public MissionData {
 public:
  static void Reflect(engine::TypeBuilder<NoelMissionData>& t) { t.Base<MissionData>(); }
};

class NoelMissionSource : public MissionSource {
 public:
  static void Reflect(engine::TypeBuilder<NoelMissionSource>& t) { t.Base<MissionSource>(); }
};

/// One item of the points shop.
class NoelRewardData : public EntityAsset {
 public:
  engine::AssetRef<RewardData> reward;
  int32_t price = 0;
  int32_t buyMax = 1;
  bool isSaleOff = false;
  /// The percentage on the sale tag (display only).
  int32_t saleOffCount = 0;

  RewardData* Reward() const { return reward.Get(); }
  int32_t Price() const { return price; }
  int32_t BuyMax() const { return buyMax; }
  bool IsSaleOff() const { return isSaleOff; }
  int32_t SaleOffCount() const { return saleOffCount; }

  int32_t BuyCount() const;
  void SetBuyCount(int32_t value);
  /// Purchases left: the count is below `buyMax` (never for a `buyMax` of 0 or less).
  bool IsCanBuy() const;
  void Buy() { SetBuyCount(BuyCount() + 1); }
  void ResetAll() { SetBuyCount(0); }
  /// Purchases made out of allowed, 0 to 1 (0 for a `buyMax` of 0 or less).
  float Progress() const;

  std::string BuyCountKey() const { return id + "_buy_count"; }
  static void Reflect(engine::TypeBuilder<NoelRewardData>& t);
};

class NoelRewardSource : public EntityAsset {
 public:
  engine::AssetRef<IntVariable> point;
  std::vector<engine::AssetRef<NoelRewardData>> listData;

  std::vector<NoelRewardData*> GetAllData() const;
  int32_t Point() const;
  /// Some item has purchases left and costs no more than the points.
  bool IsCanClaim() const;
  void ResetAll();
  /// Buys one `item` when it has purchases left and the points cover its price: the points and
  /// the count are taken first, then the reward is returned for the caller to grant. nullptr (and
  /// nothing taken) otherwise, so a burst of taps buys as often as the points and turns allow.
  RewardData* Buy(NoelRewardData* item) { return Pay(point.Get(), item); }
  /// Buy with the points held by `points`.
  static RewardData* Pay(IntVariable* points, NoelRewardData* item);

  static void Reflect(engine::TypeBuilder<NoelRewardSource>& t);
};

class NoelData : public EntityAsset {
 public:
  static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

  engine::AssetRef<NoelMissionSource> missionSource;
  engine::AssetRef<NoelRewardSource> rewardSource;
  engine::AssetRef<BoolVariable> isStarted;
  engine::AssetRef<IAPPackData> iapPackData;
  std::string timeStart;
  std::string timeEnd;
  std::string timeClose;

  void Initialize() override;
  void CleanUp() override;

  /// The local moment of a text in the exact form "yyyy-MM-dd HH:mm:ss"; the minimum for any other.
  static DateTime ParseDate(const std::string& text);
  DateTime TimeStart() const { return ParseDate(timeStart); }
  DateTime TimeEnd() const { return ParseDate(timeEnd); }
  DateTime TimeClose() const { return ParseDate(timeClose); }
  /// The events' clock (never earlier than a moment it has seen).
  static DateTime TimeCurrent();

  bool IsPlaying() const;
  bool IsClosing() const;
  bool IsClosed() const;
  /// Whole seconds to the end moment (negative after it).
  int32_t TimeRemain() const;

  /// The player entered this season through the introduction.
  bool IsStarted() const;
  /// Marks this season started and empties the shop's counts (once per season).
  void Started();
  void ResetAll();
  /// Not started yet, or a current mission of the pool can be claimed.
  bool IsCanClaim() const;
  /// Playing, started and the offer pack on sale.
  bool IsSaleOff() const;

  std::string StartedSeasonKey() const { return id + "_started_season"; }
  std::string ResetSeasonKey() const { return id + "_reset_season"; }
  static void Reflect(engine::TypeBuilder<NoelData>& t);

 private:
  /// Empties the shop's counts when this season has not emptied them yet.
  void ResetSeasonOnce();
};

}  // namespace game
