#pragma once
// The community-page button: it opens the community group's page and, the first time, pays a coin
// bonus for joining (remembered under "<id>_is_joined"). Links go through the system's link opener
// (http and https only, handed over as one argument, never through a shell).
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonFeatureUI.h"

namespace engine {
class Text;
}

namespace game {

class RewardManager;

class FaceBookData : public EntityAsset {
 public:
  std::string fanPageUrl;
  std::string groupUrl;
  int32_t coinBonusWhenJoinGroup = 0;

  bool IsJoined() const;
  void SetIsJoined(bool value);
  /// Marks the group as joined.
  void Join() { SetIsJoined(true); }
  const std::string& FanPageUrl() const { return fanPageUrl; }
  const std::string& GroupUrl() const { return groupUrl; }
  int32_t CoinBonusWhenJoinGroup() const { return coinBonusWhenJoinGroup < 0 ? 0 : coinBonusWhenJoinGroup; }

  static void Reflect(engine::TypeBuilder<FaceBookData>& t);
};

class FaceBookGroup : public SceneEntity {
 public:
  engine::AssetRef<FaceBookData> data;

  void GotoPage();
  void GotoGroup();
  /// Hands an http(s) link to the system's opener; false (logged) when refused.
  static bool OpenLink(const std::string& url);

  static void Reflect(engine::TypeBuilder<FaceBookGroup>& t);
};

class FaceBookButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<FaceBookData> data;
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<engine::Text> txtCoin;
  std::string stringTextCoinFormat = "+{0}";
  engine::AssetRef<RewardManager> rewardManager;
  EPlacement placement = EPlacement::fb_button;

  void DoEnable() override;
  /// Opens the group; the first time also pays the bonus.
  void OnClick() override;
  /// The badge shows while the bonus is still to be had.
  void RefreshUI() override;

  static void Reflect(engine::TypeBuilder<FaceBookButton>& t);
};

}  // namespace game
