/*
 * Opens the community links and pays the one-time coin bonus. FaceBookButton reads the links and
 * the bonus from FaceBookData, opens the group through FaceBookGroup::OpenLink and hands the coins
 * to the reward manager. The joined flag in saved data decides both whether a tap pays and whether
 * the badge shows.
 */
#include "home/start/FaceBook.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "platform/device/Device.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"

namespace game {

// The key is built from the asset's id, so an id of "group" reads "group_is_joined". Changing the
// id loses the remembered state. Before saved data is ready the answer is false.
bool FaceBookData::IsJoined() const { return Data::IsInitialized() && Data::Get<bool>(id + "_is_joined", false); }

void FaceBookData::SetIsJoined(bool value) {
  if (Data::IsInitialized()) Data::Set<bool>(id + "_is_joined", value);
}

void FaceBookData::Reflect(engine::TypeBuilder<FaceBookData>& t) {
  t.Base<EntityAsset>();
  t.Field("fanPageUrl", &FaceBookData::fanPageUrl)
      .Field("groupUrl", &FaceBookData::groupUrl)
      .Field("coinBonusWhenJoinGroup", &FaceBookData::coinBonusWhenJoinGroup);
  t.Method("Join", &FaceBookData::Join);
}

void FaceBookGroup::GotoPage() {
  if (data) OpenLink(data->FanPageUrl());
}

void FaceBookGroup::GotoGroup() {
  if (data) OpenLink(data->GroupUrl());
}

bool FaceBookGroup::OpenLink(const std::string& url) {
  if (platform::LinkOpener::Open(url)) return true;
  spdlog::warn("[FaceBookGroup] the link '{}' was not opened (only http and https links are)", url);
  return false;
}

void FaceBookGroup::Reflect(engine::TypeBuilder<FaceBookGroup>& t) {
  t.Base<SceneEntity>();
  t.Field("data", &FaceBookGroup::data);
  t.Method("GotoPage", &FaceBookGroup::GotoPage).Method("GotoGroup", &FaceBookGroup::GotoGroup);
}

void FaceBookButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  if (engine::Text* text = txtCoin.Get()) {
    const int32_t bonus = data ? data->CoinBonusWhenJoinGroup() : 0;
    std::string shown;
    // If the format from the scene data cannot be used, the plain one takes over, so a bonus of 50
    // still reads "+50".
    if (!TryFormatCount(stringTextCoinFormat, bonus, shown)) TryFormatCount("+{0}", bonus, shown);
    text->SetText(shown);
  }
  RefreshUI();
}

void FaceBookButton::OnClick() {
  if (!data) return;
  FaceBookGroup::OpenLink(data->GroupUrl());
  if (!data->IsJoined()) {
    // The flag is written before the coins are collected, so later taps open the link without
    // paying again.
    data->SetIsJoined(true);
    if (rewardManager) {
      const RewardCoinData coins(ERewardType::Coin, data->CoinBonusWhenJoinGroup());
      rewardManager->Collect(&coins, EResourceReason::reward, std::string(ToName(placement)), gameObject());
    }
  }
  RefreshUI();
}

// Without data there is no bonus to offer, and the badge is hidden.
void FaceBookButton::RefreshUI() {
  if (engine::GameObject* badge = broad.Get()) badge->SetActive(data && !data->IsJoined());
}

void FaceBookButton::Reflect(engine::TypeBuilder<FaceBookButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("data", &FaceBookButton::data)
      .Field("broad", &FaceBookButton::broad)
      .Field("txtCoin", &FaceBookButton::txtCoin)
      .Field("stringTextCoinFormat", &FaceBookButton::stringTextCoinFormat)
      .Field("rewardManager", &FaceBookButton::rewardManager)
      .Field("placement", &FaceBookButton::placement);
}

}  // namespace game
