#pragma once
// The extra game modes: each an ordinary level mode with its own numbering and progress, playable
// once unlocked (from the start by configuration, for every mode by a purchase flag, or by a
// number of rewarded ads). Ad unlocks last until the daily reset, which relocks every mode to its
// configured start and zeroes the ad counts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "level/modes/GameMode.h"

namespace game {

enum class EUnlockType : int32_t { none = 0, watch_ad = 1 };

class EndlessAdventureData : public EntityAsset {
 public:
  std::string modeName;
  engine::AssetRef<engine::Sprite> icon;
  std::string description;
  /// Shown when the locked mode is tapped.
  std::string descriptionLock;
  bool isUnlockDefault = false;
  /// A purchase that unlocks every mode while set.
  engine::AssetRef<BoolVariable> isIapBuy;
  EUnlockType unlockType = EUnlockType::none;
  int32_t watchAdCount = 3;
  engine::AssetRef<GameModeData> modeData;

  /// Told after the mode was unlocked.
  CallbackList<void()> OnUnlockEvent;

  const std::string& ModeName() const { return modeName; }
  engine::Sprite* Icon() const { return icon.Get(); }
  const std::string& Description() const { return description; }
  const std::string& DescriptionLock() const { return descriptionLock; }
  int32_t WatchAdCount() const { return watchAdCount; }
  EUnlockType UnlockType() const { return unlockType; }
  GameModeData* ModeData() const { return modeData.Get(); }

  bool IsUnlocked() const;
  void SetUnlocked(bool value);
  int32_t WatchAdCountCurrent() const;
  void SetWatchAdCountCurrent(int32_t value);
  void Unlock();
  /// One rewarded ad watched; unlocks at `watchAdCount`.
  void Watch();
  /// Back to the configured start: unlocked as `isUnlockDefault`, no ads counted.
  void ResetAll();

  std::string UnlockedKey() const { return id + "_unlocked"; }
  std::string WatchAdCountKey() const { return id + "_watch_ad_count_current"; }
  static void Reflect(engine::TypeBuilder<EndlessAdventureData>& t);
};

class EndlessAdventureSource : public EntityAsset {
 public:
  /// The daily reset flag, set by the time checker at local midnight.
  engine::AssetRef<BoolVariable> isReset;
  std::vector<engine::AssetRef<EndlessAdventureData>> listData;

  /// Runs the daily reset when its flag is set (clearing the flag).
  void Initialize() override;
  void ResetAll();
  EndlessAdventureData* GetDataById(const std::string& modeId) const;
  std::vector<EndlessAdventureData*> GetAllData() const;

  static void Reflect(engine::TypeBuilder<EndlessAdventureSource>& t);
};

}  // namespace game
