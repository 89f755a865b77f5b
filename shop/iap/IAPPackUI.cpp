/*
 * Drives a purchase card from display to purchase and back. Setup stores the placement and calls
 * OnShow, which can report the view and has UpdateUI fill in texts, rewards and sale parts and
 * finally show or hide the object. Buy raises a request with two callbacks; success leads through
 * ReportPurchase to OnPurchaseSucceeded, where Claim also ends after granting the pack itself.
 * Cards read their state from the pack at each UpdateUI, so a change in the pack shows only after
 * another call.
 */
#include "shop/iap/IAPPackUI.h"

#include <algorithm>
#include <climits>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "shell/services/RecordCodec.h"
#include "shop/ShopFormat.h"
#include "shop/iap/IAPPackGrants.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"

namespace engine {
// Has to stand before the first use that would instantiate the general template for this type; C++
// does not allow a specialisation to be declared after that.
template <>
struct Codec<game::IAPPackRewardData> : game::RecordCodec<game::IAPPackRewardData, Codec<game::IAPPackRewardData>> {
  using R = game::IAPPackRewardData;
  static auto Fields() {
    return std::make_tuple(game::F("rewardGroupUI", &R::rewardGroupUI), game::F("listReward", &R::listReward));
  }
};
}  // namespace engine

namespace game {

namespace {

void SetCardText(const engine::ObjectRef<engine::Text>& text, const std::string& value) { SetTextOf(text.Get(), value); }

void ShowPart(const engine::ObjectRef<engine::GameObject>& obj, bool shown) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

void IAPUI::RefreshUI() { gameObject()->SetActive(IsAvailable()); }

// Each linked pack that is set must be available too, so one unavailable link takes the whole card
// away; unset links are ignored.
bool IAPPackUI::IsAvailable() const {
  IAPPackData* pack = data.Get();
  if (!pack || !pack->IsAvailable()) return false;
  for (const auto& link : listPackLink)
    if (link && !link->IsAvailable()) return false;
  return true;
}

// A null pack keeps the one already in data, which is how IAPUIGroup refreshes its cards. The
// fields are stored first because OnShow reads them for the report.
void IAPPackUI::Setup(const std::string& placement, bool isLogWhenShow, IAPPackData* pack) {
  if (pack) data = pack;
  _placement = placement;
  _isLogWhenShow = isLogWhenShow;
  OnShow();
}

void IAPPackUI::OnShow() {
  _isClaimed = false;
  IAPPackData* pack = data.Get();
  // IsAvailable is false for a null pack, so the call below can dereference pack without a check
  // of its own.
  if (_isLogWhenShow && IsAvailable() && trackingIapShowAnalytics)
    trackingIapShowAnalytics->TrackEvent(_placement, std::string(ToName(showType)), pack->ProductId());
  UpdateUI();
}

void IAPPackUI::OnHide() {
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void IAPPackUI::DoDisable() {
  IAPUI::DoDisable();
  OnHide();
}

void IAPPackUI::UpdateUI() {
  IAPPackData* pack = data.Get();
  if (!pack) return;
  SetCardText(txtPrice, pack->PriceString());
  SetCardText(txtName, pack->DisplayName());
  // A product that is received while its pack is still available is one to claim, so the claim
  // group replaces the buy group and the two are never both switched on.
  const bool received = pack->IsProductReceived() && pack->IsAvailable();
  ShowPart(groupClaim, received);
  ShowPart(groupBuy, !received);

  _listRewardData.clear();
  for (const auto& r : pack->rewards)
    if (r) _listRewardData.push_back(r.Get());
  for (const IAPPackRewardData& row : listReward) {
    std::vector<RewardData*> shown;
    for (const auto& r : row.listReward)
      if (r) shown.push_back(r.Get());
    // The fallback looks at the row's own list, not at what is left after the filter: a row with
    // two unset references shows no rewards, while a row with no entries shows the pack's.
    if (row.listReward.empty()) shown = _listRewardData;
    if (RewardGroupUI* group = row.rewardGroupUI.Get()) group->SetUp(shown, nullptr);
  }

  const bool sale = pack->IsSaleOff();
  ShowPart(saleOffGroup, sale);
  ShowPart(saleOffTag, sale);
  if (TimerUI* timer = timerUI.Get()) timer->gameObject()->SetActive(sale);
  if (sale) {
    SetCardText(txtPriceOriginal, pack->PriceOriginalString());
    SetCardText(txtSaleOff, FormatNumbers(stringFormatTextSaleOff, {pack->SaleOffCount()}));
    if (TimerUI* timer = timerUI.Get()) {
      timer->SetUp(CountdownSeconds(pack->TimeSaleOffRemain()));
    }
  }
  // Comes last and has the final say: it applies the card's own IsAvailable, links included,
  // whereas the checks above ask the pack alone.
  RefreshUI();
}

void IAPPackUI::Buy() {
  IAPPackData* pack = data.Get();
  if (!pack) return;
  // The product is fixed at the press: a sale that ends before the store answers still sells,
  // and grants, the product the player saw.
  const std::string productId = pack->ProductId();
  if (trackingIapClickAnalytics) trackingIapClickAnalytics->TrackEvent(_placement, std::string(ToName(showType)), productId);
  if (!onBuyProductEvent) return;
  // Set before Raise, so an answer delivered inside that call clears it instead of being
  // overwritten afterwards.
  pendingProductId_ = productId;
  // The card may be gone when the answer comes; the callbacks then get null from this reference
  // and do nothing.
  engine::Ref<IAPPackUI> self(this);
  onBuyProductEvent->Raise(BuyIAPProductInfo{
      productId,
      [self, productId] {
        if (IAPPackUI* card = self.Get()) {
          card->pendingProductId_.clear();
          card->ReportPurchase(productId);
          card->OnPurchaseSucceeded();
        }
      },
      [self] {
        if (IAPPackUI* card = self.Get()) {
          card->pendingProductId_.clear();
          card->OnPurchaseFailed();
        }
      }});
}

// Finds the product by id rather than asking the pack for its current one: a purchase made just
// before a sale ended is reported with the sale product's price and currency. An id that matches
// neither product sends no report.
void IAPPackUI::ReportPurchase(const std::string& productId) {
  IAPPackData* pack = data.Get();
  IAPProduct* product = pack && pack->product && pack->product->productId == productId ? pack->product.Get()
                        : pack && pack->saleOffProduct && pack->saleOffProduct->productId == productId
                            ? pack->saleOffProduct.Get()
                            : nullptr;
  if (trackingIapPurchaseAnalytics && product)
    trackingIapPurchaseAnalytics->TrackEvent(_placement, std::string(ToName(showType)), productId, product->Price,
                                             product->CurrencyCode);
}

void IAPPackUI::Claim() {
  IAPPackData* pack = data.Get();
  if (!pack || !IsAvailable() || !pack->IsProductReceived()) return;
  // The store holds the entitlement but the game never recorded it: grant it once, with no
  // revenue report (no money changed hands now).
  _isClaimed = true;
  // The grant runs before OnPurchaseSucceeded because the popup raised from there is marked as
  // already granted.
  GrantPackContent(*pack, pack->ProductId(), rewardManager.Get(),
                   coinCreatePos.Get());
  OnPurchaseSucceeded();
}

void IAPPackUI::ShowClaimEffects() {
  for (const IAPPackRewardData& row : listReward)
    if (RewardGroupUI* group = row.rewardGroupUI.Get()) group->CreateResource();
  if (!onClaimRewardEvent) return;
  IAPPackData* pack = data.Get();
  ClaimRewardPopupData popup;
  for (RewardData* r : _listRewardData) popup.rewards.emplace_back(r);
  popup.reason = EResourceReason::purchase;
  popup.placement = pack ? std::string(ToName(pack->placement)) : std::string();
  popup.go = coinCreatePos.Get();
  popup.description = description;
  popup.icon = icon.Get();
  popup.granted = true;
  // The popup data lives on this function's stack, so a listener that needs it after Raise returns
  // has to copy it.
  onClaimRewardEvent->Raise(&popup);
}

void IAPPackUI::OnPurchaseSucceeded() {
  // The effects come first: UpdateUI rebuilds the reward list they read and may deactivate the
  // object.
  if (isCollectRewardEffect) ShowClaimEffects();
  _isClaimed = false;
  UpdateUI();
  onPurchaseSucceeded.Invoke();
}

void IAPUIGroup::DoEnable() {
  SceneEntity::DoEnable();
  SetupCards();
}

// Passing false and null means no view report and no change of pack, so repeated calls only
// refresh what the cards show.
void IAPUIGroup::SetupCards() {
  const std::string name(ToName(placement));
  for (const auto& card : iapPackUIs)
    if (IAPUI* ui = card.Get()) ui->Setup(name, false, nullptr);
}

void IAPPackUI::Reflect(engine::TypeBuilder<IAPPackUI>& t) {
  t.Base<IAPUI>();
  t.Field("data", &IAPPackUI::data)
      .Field("listPackLink", &IAPPackUI::listPackLink)
      .Field("txtName", &IAPPackUI::txtName)
      .Field("txtPrice", &IAPPackUI::txtPrice)
      .Field("groupBuy", &IAPPackUI::groupBuy)
      .Field("groupClaim", &IAPPackUI::groupClaim)
      .Field("onPurchaseSucceeded", &IAPPackUI::onPurchaseSucceeded)
      .Field("coinCreatePos", &IAPPackUI::coinCreatePos)
      .Field("rewardManager", &IAPPackUI::rewardManager)
      .Field("isCollectRewardEffect", &IAPPackUI::isCollectRewardEffect)
      .Field("onClaimRewardEvent", &IAPPackUI::onClaimRewardEvent)
      .Field("description", &IAPPackUI::description)
      .Field("icon", &IAPPackUI::icon)
      .Field("listReward", &IAPPackUI::listReward)
      .Field("onBuyProductEvent", &IAPPackUI::onBuyProductEvent)
      .Field("saleOffGroup", &IAPPackUI::saleOffGroup)
      .Field("saleOffTag", &IAPPackUI::saleOffTag)
      .Field("txtPriceOriginal", &IAPPackUI::txtPriceOriginal)
      .Field("txtSaleOff", &IAPPackUI::txtSaleOff)
      .Field("stringFormatTextSaleOff", &IAPPackUI::stringFormatTextSaleOff)
      .Field("timerUI", &IAPPackUI::timerUI)
      .Field("showType", &IAPPackUI::showType)
      .Field("trackingIapShowAnalytics", &IAPPackUI::trackingIapShowAnalytics)
      .Field("trackingIapClickAnalytics", &IAPPackUI::trackingIapClickAnalytics)
      .Field("trackingIapPurchaseAnalytics", &IAPPackUI::trackingIapPurchaseAnalytics);
  t.Method("Buy", &IAPPackUI::Buy).Method("Claim", &IAPPackUI::Claim);
}

void IAPUIGroup::Reflect(engine::TypeBuilder<IAPUIGroup>& t) {
  t.Base<SceneEntity>();
  t.Field("placement", &IAPUIGroup::placement).Field("iapPackUIs", &IAPUIGroup::iapPackUIs);
}

void IAPUI::Reflect(engine::TypeBuilder<IAPUI>& t) { t.Base<SceneEntity>(); }

}  // namespace game
