#pragma once
// The piggy bank: won coins saved from the player's unlock level on (`piggyPoint`), climbing a list
// of goals (PiggyGoalData, ascending). Once a goal is reached the bank can be bought for real money
// and pays the coins of the highest goal reached; at the last goal it is full and a countdown
// starts, after which an unbought bank is emptied. Each goal's product pays that goal's coins
// through the grant IAPPackGrants registers for it, so the goal paid is the one the confirmed
// product names, whatever the bank holds when the store answers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"
#include "framework/entity/IUnlocker.h"

namespace game {

class IAPPackData;

class PiggyGoalData : public EntityAsset {
 public:
  int32_t coinQuantity = 0;
  engine::AssetRef<engine::Sprite> icon;
  std::string colorTint;
  engine::AssetRef<IAPPackData> iAPPackData;

  /// The goal pack's price text.
  std::string Priece() const;
  static void Reflect(engine::TypeBuilder<PiggyGoalData>& t);
};

class PiggyBankData : public EntityAsset, public IUnlocker {
 public:
  static constexpr const char* kTimeEndKey = "piggy_bank_time_end";
  static constexpr const char* kFirstOpenKey = "piggy_bank_first_open";

  int32_t duration = 86400;
  std::vector<engine::AssetRef<PiggyGoalData>> listData;
  engine::AssetRef<IntVariable> piggyPoint;
  engine::AssetRef<BoolVariable> isUnlocked;
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;

  /// `levelCurrent` >= `levelUnlock` (false while either is not set).
  bool IsLevelEnoughToUnlock() const;
  int32_t LevelUnlock() const override { return levelUnlock ? levelUnlock->GetValue() : 0; }
  bool IsUnlock() const override { return isUnlocked && isUnlocked->GetValue(); }
  void Unlock() override {
    if (isUnlocked) isUnlocked->SetValue(true);
  }
  /// Adds the coins of a won level once the player's level unlocks the bank; nothing for a zero or
  /// negative amount.
  void AddPoint(int32_t point);
  const std::vector<engine::AssetRef<PiggyGoalData>>& ListData() const { return listData; }
  int32_t SavedCoins() const { return piggyPoint ? piggyPoint->GetValue() : 0; }

  DateTime TimeEnd() const;
  void SetTimeEnd(const DateTime& t) const;
  bool IsFirstShowed() const;
  void SetIsFirstShowed(bool value) const;
  /// Whole seconds to the end of the full-bank countdown, never more than `duration`.
  int64_t TimeRemain() const;
  /// Starts the full-bank countdown once.
  void Init() const;
  void ResetTimer() const;

  PiggyGoalData* GetFinishPiggyGoal() const;
  /// The last goal reached, or the first goal while none is.
  PiggyGoalData* GetCurrentPiggyGoal() const;
  /// The last goal reached, or none while none is (the popup's rule).
  PiggyGoalData* GetReachedPiggyGoal() const;
  PiggyGoalData* GetNextPiggyGoal() const;
  bool IsCanBuy() const;
  bool IsFull() const;
  /// The goal whose pack sells `productId`, or none.
  PiggyGoalData* GoalOfProduct(const std::string& productId) const;

  /// Empties the bank (after a purchase, or when an unbought full bank's time is up); refused
  /// while a purchase of the bank is open, so a countdown ending meanwhile cannot empty it.
  bool Empty(bool afterPurchase = false);
  /// Set while the popup's purchase request waits for the store.
  bool purchaseOpen = false;

  /// Refuses goals it cannot use (no quantity, out of order), each logged with "[Piggy]".
  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<PiggyBankData>& t);
};

/// The goal bar's value for `current` saved coins: goals at equal distances, goal i at (i+1)/n of
/// the bar, whose maximum is the last goal's quantity.
float CalculateDisplayValue(const std::vector<int32_t>& quantities, float current);
/// "#RRGGBB"-style text from an author's colour ("0xF80", "F80;", " #F80 "); empty when blank.
std::string NormalizeColorText(const std::string& text);
/// An HTML colour code: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nothing otherwise.
std::optional<engine::Color> ParseHtmlColor(const std::string& text);

}  // namespace game
