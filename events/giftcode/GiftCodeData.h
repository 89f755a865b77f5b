#pragma once
// Gift codes: a configured list plus a list delivered as one JSON text through remote
// configuration. A known code that is not used up grants its rewards through the claim-reward
// event; redemptions are counted in the store under "<code>_receive_count".
//
// The remote text is outside input: it is read strictly, entry by entry (a bad entry is skipped
// and its index logged, never its text), codes are upper-cased and kept to letters and digits, and
// every reward is checked (kind, count, skin, booster, an icon named among the built-in reward
// icons). The configured codes are known whatever the remote text holds; the remote list is merged
// again whenever its text changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"
#include "ui/rewards/RewardData.h"

namespace game {

class SkinSource;

class GiftCodeData : public EntityAsset {
 public:
  GiftCodeData() = default;
  GiftCodeData(std::string code, bool isMultiRedeem, int32_t receiveCountMax, std::vector<RewardData*> rewards);

  std::string code;
  bool isMultiRedeem = false;
  int32_t receiveCountMax = 1;
  std::vector<engine::AssetRef<RewardData>> listReward;

  const std::string& Code() const { return code; }
  std::vector<RewardData*> ListReward() const;
  int32_t ReceiveCount() const;
  void SetReceiveCount(int32_t value);
  /// `receiveCountMax` when multi-redeem, else 1.
  int32_t ReceiveLimit() const { return isMultiRedeem ? receiveCountMax : 1; }
  bool IsCanReceive() const { return ReceiveCount() < ReceiveLimit(); }
  void Receive() { SetReceiveCount(ReceiveCount() + 1); }

  std::string ReceiveCountKey() const { return code + "_receive_count"; }
  static void Reflect(engine::TypeBuilder<GiftCodeData>& t);
};

/// The remote text's records.
struct RewardJson {
  int32_t type = 0;
  int32_t count = 0;
  std::string icon;
  std::string id;
};
struct GiftCodeJson {
  std::string code;
  bool isMultiRedeem = false;
  int32_t receiveCountMax = 1;
  std::vector<RewardJson> listReward;
};
struct GiftCodeSourceJson {
  std::vector<GiftCodeJson> listData;
};

class GiftCodeSource : public EntityAsset {
 public:
  /// Filled by remote configuration.
  engine::AssetRef<StringVariable> giftCodeRemote;
  /// The skins a skin reward may name.
  engine::AssetRef<SkinSource> listSkinBrick;
  engine::AssetRef<SkinSource> listSkinCharacter;
  std::vector<engine::AssetRef<GiftCodeData>> listData;
  /// The built-in reward icons a remote reward may name (by the last part of the asset key).
  std::vector<engine::AssetRef<engine::Sprite>> rewardIcons;
  /// The most characters a code may have (the entry field's limit).
  int32_t codeLengthMax = 12;
  /// The largest count one remote reward may give.
  int32_t rewardCountMax = 100000;
  /// The largest `receiveCountMax` a remote code may have.
  int32_t receiveCountMaxBound = 1000;

  void DoEnable() override;

  /// The configured codes, then the remote ones (merged again when the remote text has changed).
  const std::vector<GiftCodeData*>& GetData();
  /// The first code equal to `code`, or nullptr.
  GiftCodeData* Get(const std::string& code);
  /// The codes of a remote text; bad entries are skipped and logged by index.
  std::vector<GiftCodeData*> LoadFromJson(const std::string& text);
  /// The reward of a checked record, or nullptr (`why` says what was wrong).
  RewardData* CreateReward(const RewardJson& json, std::string& why);

  /// `text` upper-cased with everything but letters and digits dropped.
  static std::string NormalizeCode(const std::string& text);

  static void Reflect(engine::TypeBuilder<GiftCodeSource>& t);

 private:
  engine::Sprite* FindIcon(const std::string& name) const;
  std::vector<GiftCodeData*> listMerged_;
  std::optional<std::string> mergedText_;
  std::vector<std::unique_ptr<engine::Asset>> owned_;
};

}  // namespace game
