#pragma once
// Skins: SkinData is one character (king) or brick skin with its stored unlock flag
// ("<skinId>_unlocked") and, for a skin won by rewarded ads, its watch count; SkinSource is the list
// of one kind with its default and the player's current choice ("<sourceId>_current_profile_id").
// The current skin is always an unlocked skin of the list: a stored id of a skin that is unknown or
// locked reads as the default, which the source then stores once (the repair never re-enters).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"

namespace game {

enum class ESkinBuyType { none = 0, watch_ad = 1, gift_code = 2 };

class SkinData : public EntityAsset {
 public:
  std::string skinName;
  engine::AssetRef<engine::Sprite> icon;
  std::string description;
  std::string descriptionLock;
  bool isUnlockDefault = false;
  ESkinBuyType buyType = ESkinBuyType::none;
  int32_t watchAdCount = 3;
  /// Told after every Unlock.
  CallbackList<void()> OnUnlockEvent;

  const std::string& SkinName() const { return skinName; }
  engine::Sprite* Icon() const { return icon.Get(); }
  const std::string& Description() const { return description; }
  const std::string& DescriptionLock() const { return descriptionLock; }
  int32_t WatchAdCount() const { return watchAdCount; }
  ESkinBuyType BuyType() const { return buyType; }

  bool IsUnlocked() const;
  void SetIsUnlocked(bool value) const;
  int32_t WatchAdCountCurrent() const;
  void SetWatchAdCountCurrent(int32_t value) const;
  void Unlock();
  /// One rewarded ad watched to its end for this skin; the last one needed unlocks it (once).
  void Watch();

  static void Reflect(engine::TypeBuilder<SkinData>& t);
};

class KingSkinData : public SkinData {
 public:
  static void Reflect(engine::TypeBuilder<KingSkinData>& t);
};

class BrickSkinData : public SkinData {
 public:
  static void Reflect(engine::TypeBuilder<BrickSkinData>& t);
};

class SkinSource : public EntityAsset {
 public:
  engine::AssetRef<SkinData> defaultData;
  std::vector<engine::AssetRef<SkinData>> listData;
  /// Told the new current skin id after every SetCurrent.
  CallbackList<void(const std::string&)> OnChanged;

  /// The first skin of the list with that id, or nullptr.
  SkinData* GetDataById(const std::string& skinId) const;
  SkinData* GetDataByIndex(int index) const;
  /// The current skin: the stored one when it is an unlocked skin of the list, else the default
  /// (unlocked and stored, once). nullptr only for a source without skins.
  SkinData* GetCurrentData();
  SkinData* Current() { return GetCurrentData(); }
  /// Unlocked skins first, then locked watch-ad skins, then the rest, each group in list order.
  std::vector<SkinData*> GetAllData() const;
  std::string IdCurrent() const;
  /// Makes an unlocked skin of the list current and tells the listeners; false (nothing changed)
  /// for an unknown or locked id.
  bool SetCurrent(const std::string& skinId);

  /// The store key of the current skin's id (made once per asset id).
  const std::string& CurrentKey() const;
  /// Checks the list and the default (set and listed, else the first entry), each logged.
  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<SkinSource>& t);

 private:
  /// The stored current id, or the default's, without a copy while the stored value is text.
  const std::string& CurrentIdRef(std::string& scratch) const;
  bool repairing_ = false;
  mutable std::string currentKey_, currentKeyOf_;
};

class KingSkinSource : public SkinSource {
 public:
  static void Reflect(engine::TypeBuilder<KingSkinSource>& t);
};

class BrickSkinSource : public SkinSource {
 public:
  static void Reflect(engine::TypeBuilder<BrickSkinSource>& t);
};

}  // namespace game
