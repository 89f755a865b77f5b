// Registers the shop's packs, cards, shop views and offers, pass, bonus bank, piggy bank and skins,
// and the rewards they take.
#include "engine/reflect/Registry.h"
#include "shop/iap/IAPPackData.h"
#include "shop/iap/IAPPackGrants.h"
#include "shop/iap/IAPPackUI.h"
#include "shop/offers/OfferPacks.h"
#include "shop/offers/OfferScreens.h"
#include "shop/pass/BattlePassData.h"
#include "shop/piggy/PiggyBankData.h"
#include "shop/piggy/PiggyScreens.h"
#include "shop/skins/RewardSkinData.h"
#include "shop/skins/SkinConfigs.h"
#include "shop/skins/SkinData.h"
#include "shop/skins/SkinScreens.h"
#include "shop/store/ShopViews.h"

namespace game {

void RegisterPassRewards(engine::Registry& r);
void RegisterPassDataTypes(engine::Registry& r);
void RegisterPassScreenTypes(engine::Registry& r);
void RegisterPiggyRewards(engine::Registry& r);

namespace {

// The analytics value sets that shop data names (placements, show types), by their report names.
template <class E>
void RegisterTrackingEnum(int32_t count) {
  auto& table = engine::EnumTable<E>::names;
  table.clear();
  for (int32_t i = 0; i < count; ++i) table.emplace_back(std::string(ToName(E(i))), E(i));
}

}  // namespace

void RegisterShopTypes(engine::Registry& r) {
  RegisterTrackingEnum<EPlacement>(kPlacementCount);
  RegisterTrackingEnum<EIapShowType>(2);
  RegisterPassDataTypes(r);
  RegisterPassScreenTypes(r);
  r.Asset<PiggyGoalData>("PiggyGoalData");
  r.Asset<PiggyBankData>("PiggyBankData");
  r.Enum<ESkinBuyType>({{"none", ESkinBuyType::none}, {"watch_ad", ESkinBuyType::watch_ad},
                        {"gift_code", ESkinBuyType::gift_code}});
  r.Asset<SkinData>("SkinData");
  r.Asset<KingSkinData>("KingSkinData");
  r.Asset<BrickSkinData>("BrickSkinData");
  r.Asset<SkinSource>("SkinSource");
  r.Asset<KingSkinSource>("KingSkinSource");
  r.Asset<BrickSkinSource>("BrickSkinSource");
  r.Asset<SkinConfig>("SkinConfig");
  r.Asset<SpineSkinConfig>("SpineSkinConfig");
  r.Asset<SpritesSkinConfig>("SpritesSkinConfig");
  r.Component<SkinSetup>("SkinSetup");
  r.Component<SpineSkinSetup>("SpineSkinSetup");
  r.Component<KingSkinSetup>("KingSkinSetup");
  r.Component<BrickSkinSetup>("BrickSkinSetup");
  r.Component<SpriteSkinSetup>("SpriteSkinSetup");
  r.Component<SkinElementUIBase>("SkinElementUIBase");
  r.Component<SkinElementUI>("SkinElementUI");
  r.Component<KingSkinElementUI>("KingSkinElementUI");
  r.Component<BrickSkinElementUI>("BrickSkinElementUI");
  r.Component<SkinBroadUI>("SkinBroadUI");
  r.Component<SkinPopup>("SkinPopup");
  r.Component<SkinView>("SkinView");
  r.Component<SkinButton>("SkinButton");
  r.Asset<IAPPackData>("IAPPackData");
  r.Component<IAPPackGrants>("IAPPackGrants");
  r.Component<IAPUI>("IAPUI");
  r.Component<IAPPackUI>("IAPPackUI");
  r.Component<IAPUIGroup>("IAPUIGroup");
  r.Component<ShopView>("ShopView");
  r.Component<IAPPopup>("IAPPopup");
  r.Component<PackPageView>("PackPageView");
  r.Component<BattlePassPackPageView>("BattlePassPackPageView");
  r.Component<IAPPageView>("IAPPageView");
  r.Component<PackTime>("PackTime");
  r.Component<IAPRemoveAdPackUI>("IAPRemoveAdPackUI");
  r.Asset<PackShowData>("PackShowData");
  r.Asset<TimedPackData>("TimedPackData");
  r.Asset<NewYearPackData>("NewYearPackData");
  r.Asset<StarterPackData>("StarterPackData");
  r.Asset<ValentineData>("ValentineData");
  r.Asset<WorldCupPackData>("WorldCupPackData");
  r.Asset<RemoveAdData>("RemoveAdData");
  r.Component<PackShowButtonGroup>("PackShowButtonGroup");
  r.Component<OfferPackButton>("OfferPackButton");
  r.Component<NewYearPackButton>("NewYearPackButton");
  r.Component<StarterPackButton>("StarterPackButton");
  r.Component<ValentineButton>("ValentineButton");
  r.Component<WorldCupPackButton>("WorldCupPackButton");
  r.Component<OfferPackPopup>("OfferPackPopup");
  r.Component<NewYearPackPopup>("NewYearPackPopup");
  r.Component<StarterPackPopup>("StarterPackPopup");
  r.Component<ValentinePopup>("ValentinePopup");
  r.Component<WorldCupPackPopup>("WorldCupPackPopup");
  r.Component<RemoveAdButton>("RemoveAdButton");
  r.Component<RemoveAdPopup>("RemoveAdPopup");
  r.Component<PiggyTutorialUI>("PiggyTutorialUI");
  r.Component<PiggyBankButton>("PiggyBankButton");
  r.Component<PiggyBankPopup>("PiggyBankPopup");
  r.Component<BuyPiggyBankPopup>("BuyPiggyBankPopup");
  RegisterPassRewards(r);
  RegisterPiggyRewards(r);
  RegisterSkinRewards(r);
}

}  // namespace game
