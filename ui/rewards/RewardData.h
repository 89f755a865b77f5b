#pragma once
// Reward kinds and the reward records. Every reward the game hands out is one RewardData of one
// ERewardType; most are assets set up in content/rewards/, code builds the rest with the
// (type, count) constructors. A reward grants itself by its kind (`Grant`, ui/rewards/RewardGrant.h):
// the grant of most kinds reads only the kind and the count, and the two classes that carry more
// (RewardBoosterData in board/boosters, RewardSkinData in shop/skins) grant with it; the other
// fields are for display.
#include <cstdint>
#include <string>

#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"

namespace game {

struct RewardGrant;

enum class ERewardType : int32_t {
  None = 0,
  Coin = 1,
  Heart = 2,
  Booster = 3,
  Heart_Immortal = 4,
  Star = 5,
  Piece = 6,
  Key = 7,
  Bonus_Bank = 8,
  Piggy_Coin = 9,
  Skin_Character = 10,
  Skin_Brick = 11,
  Noel_Point = 12,
  Diamond_Point = 13,
  Hint_Tool = 14,
};

/// `count` formatted with `format` ("{0}" is the count); nothing when the format is malformed
/// (an unmatched brace, a placeholder other than {0}).
bool TryFormatCount(const std::string& format, int32_t count, std::string& out);

class RewardData : public EntityAsset {
 public:
  RewardData() = default;
  RewardData(ERewardType type, int32_t count) : type(type), count(count) {}

  ERewardType type = ERewardType::None;
  std::string rewardName;
  std::string desc;
  engine::AssetRef<engine::Sprite> icon;
  int32_t count = 0;
  std::string stringFormatValue = "{0}";
  bool isNotShowText = false;

  ERewardType Type() const { return type; }
  engine::Sprite* Icon() const { return icon.Get(); }
  const std::string& RewardName() const { return rewardName; }
  const std::string& Desc() const { return desc; }
  int32_t Count() const { return count; }
  bool IsShowText() const { return !isNotShowText; }
  void SetIcon(engine::Sprite* sprite) { icon = sprite; }

  /// The shown amount: `count` through `stringFormatValue`, or through "{0}" when that is malformed.
  virtual std::string CountString() const;
  /// Hands the reward to the system that owns its kind: the grant registered for `type`
  /// (RewardKinds); nothing for a kind without one.
  virtual void Grant(const RewardGrant& grant) const;

  static void Reflect(engine::TypeBuilder<RewardData>& t);
};

class RewardCoinData : public RewardData {
 public:
  using RewardData::RewardData;
  static void Reflect(engine::TypeBuilder<RewardCoinData>& t) { t.Base<RewardData>(); }
};

class RewardHeartData : public RewardData {
 public:
  using RewardData::RewardData;
  static void Reflect(engine::TypeBuilder<RewardHeartData>& t) { t.Base<RewardData>(); }
};

class RewardStarData : public RewardData {
 public:
  using RewardData::RewardData;
  static void Reflect(engine::TypeBuilder<RewardStarData>& t) { t.Base<RewardData>(); }
};

class RewardPieceData : public RewardData {
 public:
  using RewardData::RewardData;
  static void Reflect(engine::TypeBuilder<RewardPieceData>& t) { t.Base<RewardData>(); }
};

class RewardNoelPointData : public RewardData {
 public:
  using RewardData::RewardData;
  static void Reflect(engine::TypeBuilder<RewardNoelPointData>& t) { t.Base<RewardData>(); }
};

/// Unlimited hearts: `count` is the length in seconds; the shown amount is `countView`.
class RewardHeartImmortalData : public RewardData {
 public:
  using RewardData::RewardData;

  int32_t countView = 1;

  /// `countView` through `stringFormatValue` (no fall-back format).
  std::string CountString() const override;

  static void Reflect(engine::TypeBuilder<RewardHeartImmortalData>& t);
};

}  // namespace game
