/*
 * Shows one row per extra mode and starts the mode that is tapped. A row draws its lock and ad
 * counter from the mode's data and passes taps on an unlocked mode to the popup. The popup then
 * sets that mode, waits for its level to load and asks for the gameplay scene. Rows are built
 * once, so later changes reach them through refreshes: on enable, on an unlock and on a change of
 * the purchase flag.
 */
#include "events/modes/EndlessAdventurePopup.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "shell/popups/RowTemplate.h"
#include "shell/localization/TextFormat.h"

namespace game {

// ---- EndlessAdventureElementUI ----

void EndlessAdventureElementUI::SetUp(EndlessAdventureData* data) {
  // The link to the previous mode is cut first, or its unlock would go on refreshing this row.
  // With null data the row stays unbound and its other methods do nothing.
  Clear();
  data_ = data;
  if (!data) return;
  SetIcon(data->Icon());
  ShowFormattedText(txtName.Get(), data->ModeName(), {});
  ShowFormattedText(txtDescription.Get(), data->Description(), {});
  unlockSubscription_ = data->OnUnlockEvent.Connect(data->Id(), [this] { RefreshUI(); });
  RefreshUI();
}

void EndlessAdventureElementUI::SetIcon(engine::Sprite* sprite) {
  if (engine::Image* image = iconUI.Get(); image && sprite) {
    image->sprite = sprite;
    image->preserveAspect = true;
  }
}

void EndlessAdventureElementUI::RefreshUI() {
  EndlessAdventureData* d = data_.Get();
  if (!d) return;
  if (engine::GameObject* lock = lockUI.Get()) lock->SetActive(!d->IsUnlocked());
  UpdateWatchAdUI();
}

void EndlessAdventureElementUI::UpdateWatchAdUI() {
  EndlessAdventureData* d = data_.Get();
  if (!d) return;
  if (engine::GameObject* group = watchAdUI.Get())
    group->SetActive(!d->IsUnlocked() && d->UnlockType() == EUnlockType::watch_ad);
  UpdateWatchAdText();
}

void EndlessAdventureElementUI::UpdateWatchAdText() {
  EndlessAdventureData* d = data_.Get();
  engine::Text* text = txtWatchCount.Get();
  if (!d || !text) return;
  // With one of three ads watched, the format gets 1 for {0} and 3 for {1}.
  text->SetText(FormatText(stringWatchAdFormat,
                           {std::to_string(d->WatchAdCountCurrent()), std::to_string(d->WatchAdCount())}));
}

void EndlessAdventureElementUI::WatchAd() {
  RewardAd* ad = rewardAd.Get();
  EndlessAdventureData* d = data_.Get();
  if (!ad || !d || d->IsUnlocked()) return;
  // The reward can arrive after the row or the mode is gone, so both are held as Refs. A missing
  // row only skips the text update; the ad still counts for the mode.
  engine::Ref<EndlessAdventureElementUI> self(this);
  engine::Ref<EndlessAdventureData> mode(d);
  const std::string where = FormatText("{0}_{1}", {engine::EnumName(placement), d->ModeName()});
  ad->Show(
      where, nullptr,
      [self, mode] {
        EndlessAdventureData* m = mode.Get();
        if (!m || m->IsUnlocked()) return;  // a late reward for a mode unlocked meanwhile counts nothing
        // When this ad unlocks the mode, the unlock event refreshes the lock and the ad button
        // through the row's subscription, so only the count text is left to update here.
        m->Watch();
        if (EndlessAdventureElementUI* row = self.Get()) row->UpdateWatchAdText();
      },
      nullptr, this);
}

// An unlocked mode is handed to the listeners; a locked one only raises its lock text as a
// notification.
void EndlessAdventureElementUI::OnClick() {
  EndlessAdventureData* d = data_.Get();
  if (!d) return;
  if (d->IsUnlocked()) {
    OnClicked.ForEach(false, [](const char* what) { spdlog::error("[EndlessAdventureElementUI] click listener: {}", what); }, d);
    return;
  }
  if (StringGameEvent* e = notificationEvent.Get()) e->Raise(d->DescriptionLock());
}

// Drops only the unlock subscription. The row keeps its mode and can still be refreshed.
void EndlessAdventureElementUI::Clear() { unlockSubscription_ = {}; }

void EndlessAdventureElementUI::CleanUp() {
  SceneEntity::CleanUp();
  Clear();
}

void EndlessAdventureElementUI::Reflect(engine::TypeBuilder<EndlessAdventureElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("iconUI", &EndlessAdventureElementUI::iconUI)
      .Field("lockUI", &EndlessAdventureElementUI::lockUI)
      .Field("notificationEvent", &EndlessAdventureElementUI::notificationEvent)
      .Field("rewardAd", &EndlessAdventureElementUI::rewardAd)
      .Field("watchAdUI", &EndlessAdventureElementUI::watchAdUI)
      .Field("txtWatchCount", &EndlessAdventureElementUI::txtWatchCount)
      .Field("stringWatchAdFormat", &EndlessAdventureElementUI::stringWatchAdFormat)
      .Field("placement", &EndlessAdventureElementUI::placement)
      .Field("txtName", &EndlessAdventureElementUI::txtName)
      .Field("txtDescription", &EndlessAdventureElementUI::txtDescription);
  t.Method("WatchAd", &EndlessAdventureElementUI::WatchAd).Method("OnClick", &EndlessAdventureElementUI::OnClick);
}

// ---- EndlessAdventurePopup ----

void EndlessAdventurePopup::Awake() {
  PopupUI::Awake();
  // Rows from an earlier Awake are kept, not built a second time.
  if (listItem_.empty()) BuildRows();
  iapSubscription_ = {};
  // A change of the purchase flag alters what IsUnlocked returns but raises no unlock event on the
  // modes, so the popup listens for it and refreshes every row.
  if (BoolVariable* iap = isIapBuy.Get()) iapSubscription_ = iap->Listen([this](const bool&) { RefreshUI(); });
}

void EndlessAdventurePopup::BuildRows() {
  engine::GameObject* parent = content.Get();
  EndlessAdventureElementUI* templ = rowTemplate.Get();
  EndlessAdventureSource* s = source.Get();
  if (!parent || !templ || !s) {
    spdlog::error("[EndlessAdventurePopup] {} has no source, row content or template", placement);
    return;
  }
  ClearRows(parent, templ->gameObject());
  for (EndlessAdventureData* mode : s->GetAllData()) {
    auto* ui = CloneRow<EndlessAdventureElementUI>(templ->gameObject(), parent);
    if (!ui) continue;
    ui->SetUp(mode);
    // The subscriptions are kept in a list so that CleanUp can end them all together.
    rowSubscriptions_.push_back(ui->OnClicked.Connect(ui->Id(), [this](EndlessAdventureData* m) { OnItemClickedEvent(m); }));
    listItem_.emplace_back(ui);
  }
}

void EndlessAdventurePopup::DoEnable() {
  PopupUI::DoEnable();
  // A start left unfinished at the last showing is forgotten: taps work again, and its load event
  // can no longer open the gameplay scene.
  isLevelLoading_ = false;
  loadSubscription_ = {};
  // The daily reset must come before the refresh, because it relocks modes without telling the
  // rows.
  if (EndlessAdventureSource* s = source.Get()) s->Initialize();
  RefreshUI();
}

void EndlessAdventurePopup::RefreshUI() {
  for (const auto& r : listItem_)
    if (EndlessAdventureElementUI* row = r.Get()) row->RefreshUI();
}

void EndlessAdventurePopup::OnItemClickedEvent(EndlessAdventureData* mode) {
  // While a level is loading, further taps are dropped, so two quick taps cannot start two modes.
  // The unlock is tested again here, whatever the row has already checked.
  if (isLevelLoading_ || !mode || !mode->IsUnlocked()) return;
  GameModeSetup* setup = gameModeSetup.Get();
  GameModeData* target = mode->ModeData();
  if (!setup || !target) {
    spdlog::error("[EndlessAdventurePopup] mode {} cannot start: no mode setup or level mode", mode->id);
    return;
  }
  isLevelLoading_ = true;
  if (setup->GetCurrent() == target) {
    // Setting the current mode again loads nothing, so no load event would come: start at once.
    GoToGameplay();
    return;
  }
  // Listening starts before the mode is set, so a load that finishes inside SetMode is still
  // heard.
  if (GameEvent* loaded = onLevelLoadComplete.Get())
    loadSubscription_ = loaded->Listen([this] { OnLevelLoadComplete(); });
  setup->SetMode(target);
}

void EndlessAdventurePopup::OnLevelLoadComplete() {
  // One start waits for one load. Without dropping the subscription, every later level load would
  // ask for the gameplay scene again.
  loadSubscription_ = {};
  GoToGameplay();
}

void EndlessAdventurePopup::GoToGameplay() {
  // The flag is cleared before the scene event is raised, so its listeners find the popup no
  // longer loading.
  isLevelLoading_ = false;
  if (StringGameEvent* e = loadSceneEvent.Get()) e->Raise("gameplay");
}

void EndlessAdventurePopup::CleanUp() {
  PopupUI::CleanUp();
  // Cuts the links in both directions: the rows' clicks to this popup and the modes' unlock events
  // to the rows, then the purchase and load events.
  rowSubscriptions_.clear();
  for (const auto& r : listItem_)
    if (EndlessAdventureElementUI* row = r.Get()) row->Clear();
  iapSubscription_ = {};
  loadSubscription_ = {};
}

void EndlessAdventurePopup::Reflect(engine::TypeBuilder<EndlessAdventurePopup>& t) {
  t.Base<PopupUI>();
  t.Field("source", &EndlessAdventurePopup::source)
      .Field("rowTemplate", &EndlessAdventurePopup::rowTemplate)
      .Field("content", &EndlessAdventurePopup::content)
      .Field("isIapBuy", &EndlessAdventurePopup::isIapBuy)
      .Field("gameModeSetup", &EndlessAdventurePopup::gameModeSetup)
      .Field("loadSceneEvent", &EndlessAdventurePopup::loadSceneEvent)
      .Field("onLevelLoadComplete", &EndlessAdventurePopup::onLevelLoadComplete);
  t.Method("Hide", &EndlessAdventurePopup::Hide);
}

}  // namespace game
