#pragma once
// Avatars and frames: ProfileData is one entry with its stored unlock flag ("<id>_unlocked") and
// the moment from which it is offered; AvatarData can follow a character skin's unlock. A
// ProfileSource is the list of one kind, with its default entry and the player's current choice
// ("<sourceId>_current_profile_id"). UserStatData names one statistic the profile shows.
// Skins, avatars and frames share the key shapes, so their ids are unique across the three kinds
// (checked when the content loads: ProfileIds).
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"

namespace game {

class SkinData;
class SkinSource;

class ProfileData : public EntityAsset {
 public:
  engine::AssetRef<engine::Sprite> icon;
  engine::AssetRef<engine::Sprite> iconInShop;
  engine::AssetRef<engine::Sprite> iconLockInShop;
  std::string description;
  std::string descriptionLock;
  int32_t price = 0;
  bool isHaveEffect = false;
  /// The effect's prefab key.
  std::string effectTemplate;
  bool isUnlockDefault = false;
  bool isActiveByTime = false;
  std::string timeActive;
  static constexpr const char* _timeFormat = "yyyy-MM-dd HH:mm:ss";

  engine::Sprite* Icon() const { return icon.Get(); }
  engine::Sprite* IconInShop() const { return iconInShop.Get(); }
  engine::Sprite* IconLockInShop() const { return iconLockInShop ? iconLockInShop.Get() : iconInShop.Get(); }
  int32_t Price() const { return price; }
  const std::string& Description() const { return description; }
  const std::string& DescriptionLock() const { return descriptionLock; }
  bool IsHaveEffect() const { return isHaveEffect; }
  const std::string& EffectTemplate() const { return effectTemplate; }

  virtual void SetIsUnlocked(bool value);
  virtual bool IsUnlocked() const;
  bool IsActive() const;
  void Unlock() { SetIsUnlocked(true); }
  /// Exactly "yyyy-MM-dd HH:mm:ss" as local time; the earliest date for anything else.
  static DateTime ParseDate(const std::string& text);

  static void Reflect(engine::TypeBuilder<ProfileData>& t);
};

class AvatarData : public ProfileData {
 public:
  bool isUnlockBySkin = false;
  engine::AssetRef<SkinData> skinData;

  void SetIsUnlocked(bool value) override;
  bool IsUnlocked() const override;
  static void Reflect(engine::TypeBuilder<AvatarData>& t);
};

class FrameData : public ProfileData {
 public:
  static void Reflect(engine::TypeBuilder<FrameData>& t);
};

class ProfileSource : public EntityAsset {
 public:
  engine::AssetRef<ProfileData> defaultData;
  std::vector<engine::AssetRef<ProfileData>> listData;
  CallbackList<void(const std::string&)> OnChanged;

  ProfileData* GetDataById(const std::string& id) const;
  /// The active entries, unlocked ones first, each group in list order.
  std::vector<ProfileData*> GetAllData() const;
  std::string IdCurrent() const;
  void SetIdCurrent(const std::string& id);
  ProfileData* Current() const { return GetDataById(IdCurrent()); }
  void SetCurrent(const std::string& id);
  std::string GetRandomId() const;
  [[nodiscard]] Subscription Subscribe(std::function<void(const std::string&)> fn);

  std::string CurrentKey() const { return id + "_current_profile_id"; }
  static void Reflect(engine::TypeBuilder<ProfileSource>& t);
};

class UserStatData : public EntityAsset {
 public:
  std::string statName;
  std::string desc;
  engine::AssetRef<IntVariable> statValue;

  const std::string& StatName() const { return statName; }
  const std::string& Desc() const { return desc; }
  IntVariable* StatValue() const { return statValue.Get(); }
  static void Reflect(engine::TypeBuilder<UserStatData>& t);
};

/// The check that skins, avatars and frames never share an id (they share "<id>_unlocked"): the ids
/// found more than once across the sources, each logged as an error.
std::vector<std::string> DuplicateUnlockIds(const std::vector<const SkinSource*>& skins,
                                            const std::vector<const ProfileSource*>& profiles);

}  // namespace game
