/*
 * Drives the event's screens: the home button, the introduction, the missions, the points shop and
 * the purchase offer. A tap on the home button leads to the introduction until the season is
 * started, then to the missions, and to the shop alone in the closing phase. Buttons open popups
 * through coroutines on the popup manager and subscribe to the popup only after the wait, when it
 * can be fetched from the manager. A shop row takes the points itself and raises an event, and the
 * shop popup answers it by granting the reward. NoelManager::Check refreshes the home screen's
 * buttons as the phase changes.
 */
#include "events/noel/NoelScreens.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "shell/popups/RowTemplate.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"

namespace game {

namespace {
constexpr const char* kNoelFeature = "noel";

// An unset scene reference is accepted and skipped, so callers pass optional objects without
// testing them.
void ShowNoelObject(const engine::ObjectRef<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

}  // namespace

// ---- NoelButton ----

bool NoelButton::IsActiveInHierachy() const {
  NoelData* d = noelData.Get();
  return ButtonFeatureUI::IsActiveInHierachy() && d && (d->IsPlaying() || d->IsClosing());
}

// Playing wins at the exact end moment, when both phases can hold, so the countdown and the
// finished label are not shown together.
void NoelButton::ShowLooks() {
  NoelData* d = noelData.Get();
  const bool playing = d && d->IsPlaying();
  const bool closing = d && !playing && d->IsClosing();
  ShowNoelObject(broad, playing || closing);
  if (TimerUI* timer = timerUI.Get()) timer->gameObject()->SetActive(playing);
  ShowNoelObject(timeFinished, closing);
}

void NoelButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  UpdateNotify();
  NoelData* d = noelData.Get();
  // The time left is computed afresh on each enable, because DoDisable clears the countdown.
  if (TimerUI* timer = timerUI.Get(); timer && d && d->IsPlaying()) timer->SetUp(d->TimeRemain());
  ShowLooks();
  OnRefreshUI();
}

void NoelButton::DoDisable() {
  ButtonFeatureUI::DoDisable();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void NoelButton::RefreshUI() {
  NoelData* d = noelData.Get();
  TimerUI* timer = timerUI.Get();
  // The countdown starts when the event begins while the home screen is open.
  const bool wasShown = timer && timer->gameObject()->activeSelf();
  ButtonFeatureUI::RefreshUI();
  ShowLooks();
  // wasShown was read before ShowLooks, which turns the timer on while the event plays. Read
  // afterwards it would already be true on the first refresh of the event, and the countdown would
  // not be set up. On later refreshes it is true, so a running countdown is left alone.
  if (timer && d && d->IsPlaying() && !wasShown) timer->SetUp(d->TimeRemain());
  UpdateNotify();
}

void NoelButton::UpdateNotify() {
  NoelData* d = noelData.Get();
  ShowNoelObject(notify, d && d->IsCanClaim());
}

// The !IsPlaying() test matters only at the exact end moment, when both phases can hold: a player
// who has not started is then still offered the introduction.
void NoelButton::OnClick() {
  NoelData* d = noelData.Get();
  if (!d) return;
  // Once the event has ended the introduction can no longer start it: the shop opens either way.
  if (d->IsStarted() || (d->IsClosing() && !d->IsPlaying())) {
    Show();
    return;
  }
  if (PopupManagerBase* m = RequireManager()) engine::StartRoutine(this, OpenStart(m));
}

engine::Routine NoelButton::OpenStart(PopupManagerBase* manager) {
  // The wait may outlast the manager, so it is held through a Ref and asked for again afterwards
  // instead of using the raw pointer.
  engine::Ref<PopupManagerBase> ref(manager);
  co_await manager->Show<NoelStartPopup>(true, true, {}, PopupShowOption::DoNothing);
  PopupManagerBase* m = ref.Get();
  if (!m) co_return;
  // Connected anew on each opening, because NoelStartPopup::Close empties the listener list.
  if (NoelStartPopup* p = m->GetPopup<NoelStartPopup>())
    startSubscription_ = p->OnStartEvent.Connect(p->Id(), [this] { Show(); });
}

void NoelButton::Show() {
  if (PopupManagerBase* m = RequireManager()) engine::StartRoutine(this, OpenMain(m));
}

engine::Routine NoelButton::OpenMain(PopupManagerBase* manager) {
  engine::Ref<PopupManagerBase> ref(manager);
  // The phase is read here and not handed over by OnClick, since Show is also reached from the
  // introduction's start listener, possibly much later than the tap.
  NoelData* d = noelData.Get();
  if (d && d->IsClosing() && !d->IsPlaying()) {
    co_await manager->Show<NoelShopPopup>(true, true, {}, PopupShowOption::DoNothing);
    co_return;
  }
  co_await manager->Show<NoelPopup>(true, true, {}, PopupShowOption::DoNothing);
  PopupManagerBase* m = ref.Get();
  if (!m) co_return;
  // Claims made in the mission popup can change the answer of IsCanClaim, so the badge is worked
  // out again when it closes.
  if (NoelPopup* p = m->GetPopup<NoelPopup>()) closedSubscription_ = p->OnClosed.Listen([this] { UpdateNotify(); });
}

void NoelButton::Reflect(engine::TypeBuilder<NoelButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("noelData", &NoelButton::noelData)
      .Field("broad", &NoelButton::broad)
      .Field("notify", &NoelButton::notify)
      .Field("timerUI", &NoelButton::timerUI)
      .Field("timeFinished", &NoelButton::timeFinished);
  t.Method("OnClick", &NoelButton::OnClick);
}

// ---- NoelStartPopup ----

void NoelStartPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The flag holds true once the popup has been shown, so false means this is the first time. It
  // is set before the event is tracked, and later openings skip the block.
  if (BoolVariable* first = isFirstShowFeature.Get(); first && !first->GetValue()) {
    first->SetValue(true);
    if (auto* a = trackingFeatureFirstShowAnalytics.Get()) a->TrackEvent(std::string(kNoelFeature), std::string("menu"));
  }
  if (TimerUI* timer = timerUI.Get(); timer && noelData) timer->SetUp(noelData->TimeRemain());
}

void NoelStartPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void NoelStartPopup::OnStart() {
  // Marked before the listeners run, so the screen they open already finds the season started.
  if (NoelData* d = noelData.Get()) d->Started();
  // Close first: the mission popup opens on the same manager, which shows one popup at a time.
  CallbackList<void()> start = OnStartEvent;
  // Close empties OnStartEvent, which is why the listeners were copied first; calling the member's
  // list after this line would reach nobody.
  Close();
  start.ForEach(false, [](const char* what) { spdlog::error("[NoelStartPopup] start listener: {}", what); });
}

// Dropping the listeners here means that closing the introduction without starting opens nothing
// afterwards.
void NoelStartPopup::Close() {
  OnStartEvent.Clear();
  PopupUI::Close();
}

void NoelStartPopup::Reflect(engine::TypeBuilder<NoelStartPopup>& t) {
  t.Base<PopupUI>();
  t.Field("noelData", &NoelStartPopup::noelData)
      .Field("timerUI", &NoelStartPopup::timerUI)
      .Field("trackingFeatureFirstShowAnalytics", &NoelStartPopup::trackingFeatureFirstShowAnalytics)
      .Field("isFirstShowFeature", &NoelStartPopup::isFirstShowFeature);
  t.Method("OnStart", &NoelStartPopup::OnStart).Method("Close", &NoelStartPopup::Close);
}

// ---- NoelPopup ----

void NoelPopup::BeforeShow(const std::any& data) {
  MissionPopup::BeforeShow(data);
  // Numbers the openings: a stored 4 becomes 5, and 5 is both saved and tracked. CloseFeature
  // reads the same variable without raising it, so an opening and its closing carry the same
  // number. Without the variable both report 0.
  int32_t index = 0;
  if (IntVariable* open = featureOpenIndex.Get()) {
    index = open->GetValue() + 1;
    open->SetValue(index);
  }
  if (auto* a = trackingFeatureOpenAnalytics.Get()) a->TrackEvent(std::string(kNoelFeature), std::string("menu"), double(index));
  if (FeatureOpenEvent* e = featureOpenEvent.Get()) e->Raise(FeatureOpenInfo{kNoelFeature, featureDurationPlay.Get()});
}

void NoelPopup::CloseFeature(EFeatureCloseType closeType) {
  const double index = featureOpenIndex ? double(featureOpenIndex->GetValue()) : 0.0;
  // Scaled by 1000 and cut to a whole number through int64_t, not rounded: 12.3456 is tracked as
  // 12345.
  const double duration = featureDurationPlay ? double(int64_t(double(featureDurationPlay->GetValue()) * 1000.0)) : 0.0;
  if (auto* a = trackingFeatureCloseAnalytics.Get())
    a->TrackEvent(std::string(kNoelFeature), index, std::string(engine::EnumName(closeType)), duration);
  if (FeatureCloseEvent* e = featureCloseEvent.Get()) e->Raise(FeatureCloseInfo{kNoelFeature});
  // Closing comes last, after the number and duration have been read and both the tracking call
  // and the close event have gone out.
  Close();
}

void NoelPopup::Reflect(engine::TypeBuilder<NoelPopup>& t) {
  t.Base<MissionPopup>();
  t.Field("featureOpenIndex", &NoelPopup::featureOpenIndex)
      .Field("featureDurationPlay", &NoelPopup::featureDurationPlay)
      .Field("trackingFeatureOpenAnalytics", &NoelPopup::trackingFeatureOpenAnalytics)
      .Field("featureOpenEvent", &NoelPopup::featureOpenEvent)
      .Field("trackingFeatureCloseAnalytics", &NoelPopup::trackingFeatureCloseAnalytics)
      .Field("featureCloseEvent", &NoelPopup::featureCloseEvent);
  t.Method("Hide", &NoelPopup::Hide);
}

// ---- NoelShopButton ----

void NoelShopButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  UpdateNotify();
}

// Unlike the home button's badge, this one looks at the shop alone: it is lit when some item has
// turns left and the points cover it.
void NoelShopButton::UpdateNotify() {
  NoelRewardSource* s = source.Get();
  ShowNoelObject(notify, s && s->IsCanClaim());
}

void NoelShopButton::OnClick() {
  if (PopupManagerBase* m = RequireManager()) engine::StartRoutine(this, Open(m));
}

engine::Routine NoelShopButton::Open(PopupManagerBase* manager) {
  engine::Ref<PopupManagerBase> ref(manager);
  co_await manager->Show<NoelShopPopup>(true, true, {}, PopupShowOption::DoNothing);
  PopupManagerBase* m = ref.Get();
  if (!m) co_return;
  // Purchases lower the points and use up turns, so the badge is worked out again when the shop
  // closes. One member holds the subscription, so the next opening puts the new one in its place.
  if (NoelShopPopup* p = m->GetPopup<NoelShopPopup>()) closedSubscription_ = p->OnClosed.Listen([this] { UpdateNotify(); });
}

void NoelShopButton::Reflect(engine::TypeBuilder<NoelShopButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("source", &NoelShopButton::source).Field("notify", &NoelShopButton::notify);
  t.Method("OnClick", &NoelShopButton::OnClick);
}

// ---- NoelShopElementUI ----

bool NoelShopElementUI::IsEnoughPoint() const {
  IntVariable* p = point.Get();
  return data_ && p && p->Value() >= data_->Price();
}

void NoelShopElementUI::Initialize() {
  SceneEntity::Initialize();
  // Rows that share the point variable refresh together: a purchase in one row can leave another
  // unaffordable, and its button has to follow.
  if (IntVariable* p = point.Get()) pointSubscription_ = p->Listen([this](const int32_t&) { RefreshUI(); });
}

void NoelShopElementUI::CleanUp() {
  SceneEntity::CleanUp();
  // The listener captures this row, so it is dropped here, before the row can go away.
  pointSubscription_ = {};
}

// Only stores the item; drawing waits for UpdateUI. The reward list is emptied first, so setting a
// row up again does not show the previous item's reward beside the new one.
void NoelShopElementUI::Setup(NoelRewardData* item) {
  data_ = item;
  listReward_.clear();
  if (item && item->Reward()) listReward_.push_back(item->Reward());
}

// Draws the parts fixed by the item, such as price and sale tag, then leaves the button and the
// count to RefreshUI. That split lets a change of points redraw only what can change with it.
void NoelShopElementUI::UpdateUI() {
  NoelRewardData* d = data_.Get();
  if (!d) return;
  if (RewardGroupUI* g = rewardGroupUI.Get()) g->SetUp(listReward_, nullptr);
  if (engine::Text* t = txtPrice.Get()) t->SetText(FormatText(stringTextPriceFormat, {std::to_string(d->Price())}));
  ShowNoelObject(tagSaleOff, d->IsSaleOff());
  if (d->IsSaleOff()) ShowFormattedText(txtSaleOff.Get(), stringTextSaleOffFormat, {std::to_string(d->SaleOffCount())});
  RefreshUI();
}

void NoelShopElementUI::RefreshUI() {
  if (!data_) return;
  if (ButtonActiveUI* b = buyActiveUI.Get()) b->UpdateUI(IsCanBuy());
  UpdateProcessUI();
}

// With 1 purchase out of 4 the bar is filled to 0.25 and the text format receives "1" and "4".
void NoelShopElementUI::UpdateProcessUI() {
  NoelRewardData* d = data_.Get();
  if (!d) return;
  if (engine::Image* bar = processValue.Get()) bar->fillAmount = d->Progress();
  if (engine::Text* t = txtBuyCount.Get())
    t->SetText(FormatText(stringTextBuyCountFormat, {std::to_string(d->BuyCount()), std::to_string(d->BuyMax())}));
}

void NoelShopElementUI::Buy() {
  NoelRewardData* d = data_.Get();
  if (!d) return;
  // Paid before the grant: a second tap in the same frame finds the turn or the points gone.
  RewardData* reward = NoelRewardSource::Pay(point.Get(), d);
  // A null reward means Pay has taken nothing, so the row only explains the refusal and redraws.
  if (!reward) {
    SendMessage();
    RefreshUI();
    return;
  }
  if (RewardGroupUI* g = rewardGroupUI.Get()) g->CreateResource();
  const std::vector<RewardData*> rewards{reward};
  // The points and the turn are already spent here. The listener, connected by NoelShopPopup,
  // hands out the reward.
  OnBuyRewardEvent.ForEach(false, [](const char* what) { spdlog::error("[NoelShopElementUI] buy listener: {}", what); }, rewards);
  // Pay lowers the points before it raises the count, so a refresh set off by the points can still
  // show the old count. This one shows the new count.
  RefreshUI();
}

void NoelShopElementUI::SendMessage() {
  StringGameEvent* e = onShowMessageEvent.Get();
  if (!e) return;
  // The turns message goes first: when IsHaveTurnBuy() is false it is shown even if the points are
  // short as well.
  e->Raise(IsHaveTurnBuy() ? textNotEnoughMessage : textNotTurnBuyMessage);
}

void NoelShopElementUI::Reflect(engine::TypeBuilder<NoelShopElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("point", &NoelShopElementUI::point)
      .Field("rewardGroupUI", &NoelShopElementUI::rewardGroupUI)
      .Field("txtPrice", &NoelShopElementUI::txtPrice)
      .Field("stringTextPriceFormat", &NoelShopElementUI::stringTextPriceFormat)
      .Field("processValue", &NoelShopElementUI::processValue)
      .Field("txtBuyCount", &NoelShopElementUI::txtBuyCount)
      .Field("stringTextBuyCountFormat", &NoelShopElementUI::stringTextBuyCountFormat)
      .Field("buyActiveUI", &NoelShopElementUI::buyActiveUI)
      .Field("tagSaleOff", &NoelShopElementUI::tagSaleOff)
      .Field("txtSaleOff", &NoelShopElementUI::txtSaleOff)
      .Field("stringTextSaleOffFormat", &NoelShopElementUI::stringTextSaleOffFormat)
      .Field("onShowMessageEvent", &NoelShopElementUI::onShowMessageEvent)
      .Field("textNotEnoughMessage", &NoelShopElementUI::textNotEnoughMessage)
      .Field("textNotTurnBuyMessage", &NoelShopElementUI::textNotTurnBuyMessage);
  t.Method("Buy", &NoelShopElementUI::Buy).Method("SendMessage", &NoelShopElementUI::SendMessage);
}

// ---- NoelShopPopup ----

void NoelShopPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Rows are built on the first showing and kept for later ones. If a reference is missing the
  // list stays empty, so the next showing tries again.
  if (listItem_.empty()) {
    engine::GameObject* parent = content.Get();
    NoelShopElementUI* templ = rowTemplate.Get();
    NoelRewardSource* s = source.Get();
    if (parent && templ && s) {
      ClearRows(parent, templ->gameObject());
      for (NoelRewardData* item : s->GetAllData()) {
        auto* ui = CloneRow<NoelShopElementUI>(templ->gameObject(), parent);
        if (!ui) continue;
        // The item is set before the row enters the list, because the UpdateUI call at the end
        // draws every listed row and a row without an item draws nothing.
        ui->Setup(item);
        rowSubscriptions_.push_back(
            ui->OnBuyRewardEvent.Connect(ui->Id(), [this](const std::vector<RewardData*>& r) { OnBuyReward(r); }));
        listItem_.emplace_back(ui);
      }
    } else {
      spdlog::error("[NoelShopPopup] {} has no source, row content or template", placement);
    }
  }
  // Runs on each showing, also for rows built earlier, since points and purchase counts may have
  // changed while the popup was closed.
  UpdateUI();
}

void NoelShopPopup::UpdateUI() {
  for (const auto& r : listItem_)
    if (NoelShopElementUI* row = r.Get()) row->UpdateUI();
}

// Reached from a row's Buy after payment, so this must only grant: checking or taking the price
// again would charge twice.
void NoelShopPopup::OnBuyReward(const std::vector<RewardData*>& rewards) {
  if (RewardManager* m = rewardManager.Get())
    m->Collect(rewards, EResourceReason::exchange, placement, nullptr);
  else
    spdlog::error("[NoelShopPopup] no reward manager: a paid item is not granted");
}

void NoelShopPopup::CleanUp() {
  PopupUI::CleanUp();
  // The row listeners capture this popup, so they are let go together with it.
  rowSubscriptions_.clear();
}

void NoelShopPopup::Reflect(engine::TypeBuilder<NoelShopPopup>& t) {
  t.Base<PopupUI>();
  t.Field("source", &NoelShopPopup::source)
      .Field("content", &NoelShopPopup::content)
      .Field("rowTemplate", &NoelShopPopup::rowTemplate)
      .Field("rewardManager", &NoelShopPopup::rewardManager);
  t.Method("Close", &NoelShopPopup::Close);
}

// ---- NoelIAPButton ----

bool NoelIAPButton::IsActive() const {
  BoolVariable* removed = isIAPRemove.Get();
  return !(removed && removed->Value());
}

bool NoelIAPButton::IsActiveInHierachy() const { return ButtonFeatureUI::IsActiveInHierachy() && IsActive(); }

void NoelIAPButton::Initialize() {
  ButtonFeatureUI::Initialize();
  // Draws the present value once, since the listener below is there for later changes.
  RefreshUI();
  if (BoolVariable* removed = isIAPRemove.Get())
    removeSubscription_ = removed->Listen([this](const bool&) { RefreshUI(); });
}

void NoelIAPButton::CleanUp() {
  ButtonFeatureUI::CleanUp();
  removeSubscription_ = {};
}

void NoelIAPButton::RefreshUI() {
  ButtonFeatureUI::RefreshUI();
  ShowNoelObject(broad, IsActive());
}

void NoelIAPButton::OnClick() {
  if (PopupManagerBase* m = RequireManager()) engine::StartRoutine(this, Open(m));
}

engine::Routine NoelIAPButton::Open(PopupManagerBase* manager) {
  engine::Ref<PopupManagerBase> ref(manager);
  // The name is wrapped in a std::string on purpose: NoelIAPPopup::BeforeShow looks for exactly
  // that type in the std::any, and a plain const char* would not be found.
  co_await manager->Show<NoelIAPPopup>(true, true, std::string(engine::EnumName(placement)), PopupShowOption::DoNothing);
  PopupManagerBase* m = ref.Get();
  if (!m) co_return;
  // A purchase in the popup may have set the removed flag, so the button is redrawn once it
  // closes.
  if (NoelIAPPopup* p = m->GetPopup<NoelIAPPopup>()) closedSubscription_ = p->OnClosed.Listen([this] { RefreshUI(); });
}

void NoelIAPButton::Reflect(engine::TypeBuilder<NoelIAPButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("broad", &NoelIAPButton::broad).Field("isIAPRemove", &NoelIAPButton::isIAPRemove).Field("placement", &NoelIAPButton::placement);
  t.Method("OnClick", &NoelIAPButton::OnClick);
}

// ---- NoelIAPButtonInMenu ----

bool NoelIAPButtonInMenu::IsActive() const {
  NoelData* d = noelData.Get();
  return NoelIAPButton::IsActive() && d && d->IsPlaying();
}

void NoelIAPButtonInMenu::DoEnable() {
  NoelIAPButton::DoEnable();
  NoelData* d = noelData.Get();
  if (TimerUI* timer = timerUI.Get(); timer && d && d->IsPlaying()) timer->SetUp(d->TimeRemain());
}

void NoelIAPButtonInMenu::DoDisable() {
  NoelIAPButton::DoDisable();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void NoelIAPButtonInMenu::CheckUI() {
  // Refreshed before the early return, so the button's look stays current even while another popup
  // is open.
  RefreshUI();
  NoelData* d = noelData.Get();
  BoolVariable* flag = isShowSaleOff.Get();
  // The offer opens by itself on a free home screen only: over another popup it waits (flag kept).
  PopupManagerBase* m = popupManager();
  if (!m || m->Current()) return;
  // IsSaleOff already requires a started season that is playing, so the offer cannot open ahead of
  // the introduction, and the base IsActive is enough for the rest.
  if (d && d->IsSaleOff() && NoelIAPButton::IsActive() && flag && flag->Value()) {
    // Lowered before the popup is opened, so the next Check finds it false and does not open the
    // offer a second time.
    flag->SetValue(false);
    OnClick();
  }
}

void NoelIAPButtonInMenu::Reflect(engine::TypeBuilder<NoelIAPButtonInMenu>& t) {
  t.Base<NoelIAPButton>();
  t.Field("noelData", &NoelIAPButtonInMenu::noelData)
      .Field("isShowSaleOff", &NoelIAPButtonInMenu::isShowSaleOff)
      .Field("timerUI", &NoelIAPButtonInMenu::timerUI);
}

// ---- NoelIAPPopup ----

void NoelIAPPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  const auto* where = std::any_cast<std::string>(&data);
  // The pointer form of any_cast gives null instead of throwing when the data is empty or of
  // another type; the card then reports this popup's own placement.
  if (IAPPackUI* card = iapPackUI.Get()) card->Setup(where ? *where : placement, true, nullptr);
}

void NoelIAPPopup::Reflect(engine::TypeBuilder<NoelIAPPopup>& t) {
  t.Base<PopupUI>();
  t.Field("iapPackUI", &NoelIAPPopup::iapPackUI);
  t.Method("Hide", &NoelIAPPopup::Hide);
}

// ---- NoelManager ----

void NoelManager::Awake() {
  FeatureUpdate::Awake();
  // Initializing the data here empties an earlier season's purchase counts before the shop can
  // show them. CleanUp below is its counterpart.
  if (NoelData* d = noelData.Get()) d->Initialize();
}

void NoelManager::CleanUp() {
  FeatureUpdate::CleanUp();
  if (NoelData* d = noelData.Get()) d->CleanUp();
}

// The phase is computed from the clock and raises no event of its own, so the buttons notice a
// change only when something refreshes them, as this does.
void NoelManager::Check() {
  if (NoelButton* b = noelButton.Get()) b->RefreshUI();
  if (NoelIAPButtonInMenu* b = noelIAPButton.Get()) b->CheckUI();
}

void NoelManager::Reflect(engine::TypeBuilder<NoelManager>& t) {
  t.Base<FeatureUpdate>();
  t.Field("noelData", &NoelManager::noelData).Field("noelButton", &NoelManager::noelButton).Field("noelIAPButton", &NoelManager::noelIAPButton);
}

// ---- NoelPointDisplay ----

void NoelPointDisplay::OnEnable() {
  TextDisplay::OnEnable();
  IntVariable* p = point.Get();
  if (!p) return;
  // The current value is set before listening, so the display starts from the right number and
  // later changes go through ChangeValue. Changes made while it was disabled are picked up here on
  // the next enable.
  Init(p->Value());
  pointSubscription_ = p->Listen([this](const int32_t& v) { ChangeValue(v); });
}

void NoelPointDisplay::OnDisable() {
  // Unsubscribed before the base is disabled, the reverse of OnEnable, so no change reaches a
  // display that is already shut down.
  pointSubscription_ = {};
  TextDisplay::OnDisable();
}

void NoelPointDisplay::Reflect(engine::TypeBuilder<NoelPointDisplay>& t) {
  t.Base<TextDisplay>();
  t.Field("point", &NoelPointDisplay::point);
}

// ---- SeasonElementSetup ----

bool SeasonElementSetup::IsPlaying() const {
  BoolVariable* v = isSeasonPlaying.Get();
  return v && v->Value();
}

void SeasonElementSetup::Initialize() {
  SceneEntity::Initialize();
  Setup();
}

// Reads the flag once and does not listen to it: after the variable changes, the target keeps its
// state until Setup is called again. An unset variable hides the target.
void SeasonElementSetup::Setup() { ShowNoelObject(target, IsPlaying()); }

void SeasonElementSetup::Reflect(engine::TypeBuilder<SeasonElementSetup>& t) {
  t.Base<SceneEntity>();
  t.Field("isSeasonPlaying", &SeasonElementSetup::isSeasonPlaying)
      .Field("target", &SeasonElementSetup::target);
}

}  // namespace game
