/*
 * Drives the decorating screen at three levels: BuildManagerUI loads the current room's view and
 * opens or closes it, BuildUI watches over that room's items, and BuildItemUI sells and shows one
 * item. A purchase spends stars, raises the stored level and then tells the room, which refreshes
 * the other buttons and checks whether all items are full. Completion travels up through callback
 * lists to the manager, which hides the close button and shows the congratulation after a delay.
 * The same completion may be announced several times, so the manager keeps a flag that drops
 * repeats. Views are rebuilt through BuildManagerUI::RefreshUI, which must subscribe before it
 * sets the view up.
 */
#include "home/build/BuildUI.h"

#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/runner/App.h"
#include "home/build/BuildData.h"
#include "home/build/BuildPopups.h"
#include "home/build/SpineCommon.h"
#include "ui/effects/ParticleEffect.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/debug/DebugObjects.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/GameSettings.h"
#include "framework/variables/MissionVariable.h"
#include "ui/wallet/UserData.h"

namespace game {

// Shared by the screen's own close and EarnStarPopup, which differ only in closeType. The close
// event is raised even when there is no tracking asset.
void TrackBuildingClose(TrackingFeatureCloseAnalytics* tracking, IntVariable* openIndex, FloatVariable* duration,
                        FeatureCloseEvent* closeEvent, const char* closeType) {
  if (tracking) {
    // The time is multiplied by 1000 and cut to a whole number: 1.2345 gives 1234, with no
    // rounding up. A missing variable reports 0.
    const double ms = double(int64_t((duration ? duration->GetValue() : 0.f) * 1000.0));
    tracking->TrackEvent("building", openIndex ? double(openIndex->GetValue()) : 0.0, closeType, ms);
  }
  if (closeEvent) closeEvent->Raise(FeatureCloseInfo{"building"});
}

// ---- BuildingButton ----

void BuildingButton::OnClick() {
  int32_t index = 1;
  if (featureOpenIndex) {
    // The counter is raised before it is reported, so a stored 4 is sent as 5. Without the
    // variable the index sent is 1 each time.
    index = featureOpenIndex->GetValue() + 1;
    featureOpenIndex->SetValue(index);
  }
  if (trackingFeatureOpenAnalytics) trackingFeatureOpenAnalytics->TrackEvent("building", "menu", double(index));
  if (featureOpenEvent) featureOpenEvent->Raise(FeatureOpenInfo{"building", featureDurationPlay.Get()});
  // Raised after the open has been counted and reported, so those steps come before anything the
  // screen does in response.
  if (showBuildEvent) showBuildEvent->Raise(true);
}

void BuildingButton::Reflect(engine::TypeBuilder<BuildingButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("showBuildEvent", &BuildingButton::showBuildEvent)
      .Field("trackingFeatureOpenAnalytics", &BuildingButton::trackingFeatureOpenAnalytics)
      .Field("featureOpenIndex", &BuildingButton::featureOpenIndex)
      .Field("featureDurationPlay", &BuildingButton::featureDurationPlay)
      .Field("featureOpenEvent", &BuildingButton::featureOpenEvent);
}

// ---- ButtonUpgrade ----

void ButtonUpgrade::SetUp(bool isInactive, bool isActive, engine::Sprite* iconAll, const std::string* textAll) {
  // A null icon or text means "leave as it is"; UpdateButton uses this to change the price without
  // touching the icon.
  if (iconAll) SetIconAll(iconAll);
  if (textAll) SetTextAll(*textAll);
  SetActive(isActive);
  SetInactive(isInactive);
}

void ButtonUpgrade::SetActive(bool isActive) {
  if (engine::GameObject* c = content.Get()) c->SetActive(isActive);
}

// The two faces are switched as a pair with opposite values, so setting one object by hand would
// leave both or neither visible. The content object above them is left to SetActive.
void ButtonUpgrade::SetInactive(bool isInactive) {
  if (engine::GameObject* a = goActive.Get()) a->SetActive(!isInactive);
  if (engine::GameObject* i = goInactive.Get()) i->SetActive(isInactive);
}

void ButtonUpgrade::SetActiveIcon(engine::Sprite* icon) { SetIcon(iconActive.Get(), icon); }
void ButtonUpgrade::SetInactiveIcon(engine::Sprite* icon) { SetIcon(iconInactive.Get(), icon); }
void ButtonUpgrade::SetIconAll(engine::Sprite* icon) {
  SetActiveIcon(icon);
  SetInactiveIcon(icon);
}
void ButtonUpgrade::SetActiveText(const std::string& text) { SetText(txtActive.Get(), text); }
void ButtonUpgrade::SetInactiveText(const std::string& text) { SetText(txtInactive.Get(), text); }
void ButtonUpgrade::SetTextAll(const std::string& text) {
  SetActiveText(text);
  SetInactiveText(text);
}

void ButtonUpgrade::SetIcon(engine::Image* image, engine::Sprite* icon) {
  if (!image) return;
  image->sprite = icon;
  image->preserveAspect = true;
}

void ButtonUpgrade::SetText(engine::Text* textComponent, const std::string& text) {
  if (textComponent) textComponent->SetText(text);
}

// Reads the content's own switch, not whether its parents are visible.
bool ButtonUpgrade::IsContentActive() const {
  const engine::GameObject* c = content.Get();
  return c && c->activeSelf();
}

bool ButtonUpgrade::IsInactiveFace() const {
  const engine::GameObject* i = goInactive.Get();
  return i && i->activeSelf();
}

void ButtonUpgrade::Reflect(engine::TypeBuilder<ButtonUpgrade>& t) {
  t.Field("content", &ButtonUpgrade::content)
      .Field("goActive", &ButtonUpgrade::goActive)
      .Field("iconActive", &ButtonUpgrade::iconActive)
      .Field("txtActive", &ButtonUpgrade::txtActive)
      .Field("goInactive", &ButtonUpgrade::goInactive)
      .Field("iconInactive", &ButtonUpgrade::iconInactive)
      .Field("txtInactive", &ButtonUpgrade::txtInactive);
}

// ---- BuildItemUI ----

namespace {
// An image without a sprite is hidden altogether, and a later call with an icon brings it back.
void ShowIcon(engine::Image* image, engine::Sprite* icon) {
  if (!image) return;
  image->gameObject()->SetActive(icon != nullptr);
  if (icon) ButtonUpgrade::SetIcon(image, icon);
}
void SetAll(const std::vector<engine::ObjectRef<engine::GameObject>>& list, bool active) {
  for (const auto& ref : list)
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}
}  // namespace

void BuildItemUI::Setup() {
  ButtonUpgrade* b = button.Get();
  // The effects follow the button's content object when there is one, else the button itself.
  engine::GameObject* at = b ? (b->content ? b->content.Get() : b->gameObject()) : nullptr;
  for (UIParticleEffect* fx : {fxStarBuild.Get(), fxStarBuildComplete.Get()}) {
    if (!fx || !at) continue;
    // Placed beside the content rather than under it, because the content is switched off during a
    // build and would take the effects with it. The parent is set before the position, since a
    // local position is measured from the parent.
    fx->gameObject()->SetParent(at->parent());
    fx->transform().SetLocalPosition(at->transform().localPosition());
  }
  RefreshUI(true);
}

// A slot without data counts as full, so it can't keep the room from completing; IsCanBuy is false
// for the same slot, so it is never offered either.
bool BuildItemUI::IsUnlocked() const { return !data || data->IsUnlocked(); }

bool BuildItemUI::IsCanBuy() const { return data && data->IsCanBuy(); }

void BuildItemUI::UpdateButton() {
  if (ButtonUpgrade* b = button.Get()) {
    const std::string price = std::to_string(data ? data->Price() : 0);
    b->SetUp(false, true, nullptr, &price);
    // Overrides the "active" given to SetUp: the button needs a step left to buy, an open screen
    // and no build under way. CheckCanBuy then picks the face.
    b->SetActive(!IsUnlocked() && isShow_ && !building_);
  }
  CheckCanBuy();
}

void BuildItemUI::CheckCanBuy() {
  // Exactly enough stars is enough: with a price of 3, holding 3 gives the active face and holding
  // 2 the inactive one.
  if (ButtonUpgrade* b = button.Get()) b->SetInactive(!data || UserData::Star() < data->Price());
}

void BuildItemUI::Show(bool isShow) {
  // Remembered so that later calls to UpdateButton, such as the one after a build, keep the button
  // hidden while the screen is closed.
  isShow_ = isShow;
  UpdateButton();
}

// Brings button, lock lists, model and icon in line with the stored level. isForceReload decides
// only whether a looping animation is started again; without it the model keeps playing what it
// plays.
void BuildItemUI::RefreshUI(bool isForceReload) {
  UpdateButton();
  const bool full = IsUnlocked();
  SetAll(listShowWhenLock, !full);
  SetAll(listShowWhenUnlock, full);
  if (!data) return;
  engine::SkeletonGraphic* m = model.Get();
  const bool animated = data->IsAnimation();
  // The model is shown for an animated look and also for one that only has a skin; in the second
  // case the icon may show beside it.
  if (m) m->gameObject()->SetActive(animated || data->IsHaveSkin());
  if (m && data->IsHaveSkin()) SpineCommon::SetSkin(m, data->SkinName());
  if (!animated) {
    ShowIcon(iconUI.Get(), data->Icon());
  } else {
    if (engine::Image* icon = iconUI.Get()) icon->gameObject()->SetActive(false);
    if (isForceReload && m) SpineCommon::PlayOnly(m, data->AnimationName(), true, 0);
  }
}

// Buys one step. It returns true once the stars are spent, though the build may still be playing;
// building_ stays set until OnBuildComplete and blocks another purchase of this item.
bool BuildItemUI::TryUpgrade() {
  if (!data || data->IsUnlocked() || building_) return false;
  // Read before Unlock, because Price follows the level and would give the next step's price
  // afterwards.
  const int32_t price = data->Price();
  if (!UserData::TrySpendStar(price)) {
    spdlog::info("[BuildItemUI] '{}' costs {} stars, {} held; the step is not bought", data->id, price, UserData::Star());
    CheckCanBuy();
    return false;
  }
  if (buildRoomMission) buildRoomMission->Add(1);
  // Set ahead of Unlock and the start event, so a refresh caused by a listener can't bring the
  // button back during the build.
  building_ = true;
  if (ButtonUpgrade* b = button.Get()) b->SetActive(false);
  if (trackingResourceSpendAnalytics)
    trackingResourceSpendAnalytics->TrackEvent("currency", "star", price, "use", "building");
  // The new level is stored before the start event. For the last missing step the room therefore
  // already counts as complete when BuildUI hears of the start.
  data->Unlock();
  engine::SkeletonGraphic* m = model.Get();
  if (engine::Image* icon = iconUI.Get(); icon && m) icon->gameObject()->SetActive(false);
  if (m) m->gameObject()->SetActive(true);
  PlaySound(soundStartBuild.Get());
  PlayFx(fxStarBuild.Get());
  OnStartBuildEvent.ForEach(false, [](const char* what) { spdlog::error("[BuildItemUI] a build listener threw: {}", what); });
  // Without a model or an unlock animation there is nothing to wait for, so the build ends within
  // this call.
  if (!data->IsPlayAnimationWhenUnlock() || data->AnimationUnlock().empty() || !m) {
    OnBuildComplete();
    return true;
  }
  SpineCommon::PlayOnly(m, data->AnimationUnlock(), false, 0);
  engine::Ref<BuildItemUI> self(this);
  SpineCommon::OnComplete(
      m,
      [self] {
        // The item may be gone when the animation ends, for example after the room view was
        // replaced; the Ref is then empty and nothing happens.
        if (BuildItemUI* item = self.Get()) item->OnBuildComplete();
      },
      0);
  return true;
}

void BuildItemUI::OnBuildComplete() {
  // Cleared before RefreshUI, which would otherwise keep the button hidden although another step
  // can be bought.
  building_ = false;
  PlaySound(soundBuildComplete.Get());
  PlayFx(fxStarBuildComplete.Get());
  engine::SkeletonGraphic* m = model.Get();
  // The look's animation is started again only when the model's startingAnimation is a different
  // one, or when the model or data is missing.
  const bool reload = !m || !data || m->startingAnimation != data->AnimationName();
  RefreshUI(reload);
  OnBuildCompleteEvent.ForEach(false, [](const char* what) { spdlog::error("[BuildItemUI] a build listener threw: {}", what); });
}

void BuildItemUI::PlaySound(SoundData* sound) {
  if (playSfxEvent && sound) playSfxEvent->Raise(sound);
}

void BuildItemUI::PlayFx(UIParticleEffect* fx) {
  if (fx) fx->Play();
}

PopupManagerBase* BuildItemUI::PopupManager() const { return PopupManagerRegister::Get("Menu"); }

void BuildItemUI::EarnSource() {
  if (PopupManagerBase* m = PopupManager()) m->Show<EarnStarPopup>(true, true, {}, PopupShowOption::DoNothing);
}

// Puts the item into its waiting state for a preview and stores nothing. isShow_ stays false
// afterwards, so the button returns only with a later Show(true).
void BuildItemUI::OnPreView() {
  isShow_ = false;
  UpdateButton();
  if (!data) return;
  // The index is one less than the level: level 2 reads configs[1], and level 4 of 4 reads
  // configs[3].
  const BuildItemDataConfig& before = data->GetConfig(data->Level() - 1);
  const std::string start = before.animationName.empty() ? "<None>" : before.animationName;
  if (engine::SkeletonGraphic* m = model.Get()) {
    // Animation and skin are set ahead of Initialize(true), so that the rebuilt model starts from
    // them.
    if (data->IsAnimation()) m->startingAnimation = start;
    if (data->IsHaveSkin()) m->initialSkin = before.skinName;
    m->Initialize(true);
    m->gameObject()->SetActive(false);
  }
  SetAll(listShowWhenLock, true);
  SetAll(listShowWhenUnlock, false);
  ShowIcon(iconUI.Get(), data->OldICon());
}

// Replays the unlock animation for the preview without spending stars or changing the level, then
// lets RefreshUI restore the stored look. Both animation names are required, since the loop has to
// follow the unlock clip.
void BuildItemUI::View() {
  engine::SkeletonGraphic* m = model.Get();
  if (m) m->gameObject()->SetActive(true);
  if (engine::Image* icon = iconUI.Get(); icon && m) icon->gameObject()->SetActive(false);
  if (m && data && data->IsPlayAnimationWhenUnlock() && !data->AnimationName().empty() &&
      !data->AnimationUnlock().empty()) {
    SpineCommon::PlayOnly(m, data->AnimationUnlock(), false, 0);
    engine::Ref<BuildItemUI> self(this);
    SpineCommon::OnComplete(
        m,
        [self] {
          if (BuildItemUI* item = self.Get()) item->RefreshUI(true);
        },
        0);
    return;
  }
  RefreshUI(true);
}

void BuildItemUI::OnDestroy() {
  // The listeners are bound to a room object by raw pointer, so none may be left to call once the
  // item goes away.
  OnStartBuildEvent.Clear();
  OnBuildCompleteEvent.Clear();
  SceneEntity::OnDestroy();
}

void BuildItemUI::Reflect(engine::TypeBuilder<BuildItemUI>& t) {
  t.Base<SceneEntity>();
  t.Field("data", &BuildItemUI::data)
      .Field("iconUI", &BuildItemUI::iconUI)
      .Field("button", &BuildItemUI::button)
      .Field("model", &BuildItemUI::model)
      .Field("listShowWhenLock", &BuildItemUI::listShowWhenLock)
      .Field("listShowWhenUnlock", &BuildItemUI::listShowWhenUnlock)
      .Field("playSfxEvent", &BuildItemUI::playSfxEvent)
      .Field("soundStartBuild", &BuildItemUI::soundStartBuild)
      .Field("soundBuildComplete", &BuildItemUI::soundBuildComplete)
      .Field("fxStarBuild", &BuildItemUI::fxStarBuild)
      .Field("fxStarBuildComplete", &BuildItemUI::fxStarBuildComplete)
      .Field("trackingResourceSpendAnalytics", &BuildItemUI::trackingResourceSpendAnalytics)
      .Field("buildRoomMission", &BuildItemUI::buildRoomMission);
  t.Method("Upgrade", &BuildItemUI::Upgrade).Method("EarnSource", &BuildItemUI::EarnSource);
}

// ---- BuildUI ----

void BuildUI::SubscribeItems() {
  // ListenEvents and SetUp both call this and either may come first; without the flag each build
  // would be reported twice.
  if (itemsSubscribed_) return;
  itemsSubscribed_ = true;
  for (const auto& ref : listItem) {
    BuildItemUI* item = ref.Get();
    if (!item) continue;
    itemSubs_.push_back(item->OnStartBuildEvent.Add(Delegate<void()>::Bind<&BuildUI::OnItemBuild>(this)));
    itemSubs_.push_back(item->OnBuildCompleteEvent.Add(Delegate<void()>::Bind<&BuildUI::OnItemBuildComplete>(this)));
  }
}

void BuildUI::ListenEvents() {
  SceneEntity::ListenEvents();
  SubscribeItems();
  if (checkBuildCompleteEvent)
    checkSub_ = checkBuildCompleteEvent->AddListener(Delegate<void()>::Bind<&BuildUI::CheckComplete>(this));
}

void BuildUI::StopListenEvents() {
  // Only the outside check event is dropped here. The item subscriptions stay, and
  // itemsSubscribed_ keeps ListenEvents from adding them again.
  checkSub_.Reset();
  SceneEntity::StopListenEvents();
}

void BuildUI::SetUp() {
  SubscribeItems();
  // Every item is set up before RefreshUI, because that ends in CheckComplete and may announce the
  // room at once.
  for (const auto& ref : listItem)
    if (BuildItemUI* item = ref.Get()) item->Setup();
  RefreshUI();
}

void BuildUI::RefreshUI() {
  for (const auto& ref : listItem)
    if (BuildItemUI* item = ref.Get()) item->CheckCanBuy();
  CheckComplete();
}

// Missing entries are skipped, so a list with no items in it counts as complete.
bool BuildUI::IsComplete() const {
  for (const auto& ref : listItem)
    if (const BuildItemUI* item = ref.Get(); item && !item->IsUnlocked()) return false;
  return true;
}

bool BuildUI::IsCanUpgrade() const {
  if (IsCompleteAll()) return false;
  for (const auto& ref : listItem)
    if (const BuildItemUI* item = ref.Get(); item && item->IsCanBuy()) return true;
  return false;
}

void BuildUI::CheckComplete() {
  if (IsComplete())
    OnRoomComplete.ForEach(false, [](const char* what) { spdlog::error("[BuildUI] a completion listener threw: {}", what); });
}

void BuildUI::CheckPreComplete() {
  if (IsComplete())
    OnRoomPreComplete.ForEach(false, [](const char* what) { spdlog::error("[BuildUI] a completion listener threw: {}", what); });
}

void BuildUI::OnItemBuild() {
  // Stars were just spent, so the other items' buttons are checked again. RefreshUI also runs
  // CheckComplete, so for the last step the completion listeners are called before the
  // pre-completion ones.
  RefreshUI();
  CheckPreComplete();
}

void BuildUI::OnItemBuildComplete() {
  if (onUpdateProgressBuildingEvent) onUpdateProgressBuildingEvent->Raise();
  CheckComplete();
}

void BuildUI::Show(bool isShow) {
  for (const auto& ref : listItem)
    if (BuildItemUI* item = ref.Get()) item->Show(isShow);
}

void BuildUI::CancelPreview() {
  for (DelayHandle& h : delayHandles) h.Cancel();
  delayHandles.clear();
}

// Replays the room item by item: all items go to their waiting state first, then one is revealed
// per timer. With timeNextView at 0.5, three items appear after 0, 0.5 and 1 seconds.
void BuildUI::View(float timeNextView) {
  CancelPreview();
  previewFired_ = 0;
  for (const auto& ref : listItem)
    if (BuildItemUI* item = ref.Get()) item->OnPreView();
  engine::Ref<BuildUI> self(this);
  for (size_t i = 0; i < listItem.size(); ++i) {
    delayHandles.push_back(App::Delay(float(i) * timeNextView, [self] {
      BuildUI* view = self.Get();
      if (!view) return;
      // The callbacks don't carry an index; the count of timers fired so far picks the item. This
      // is why a new View cancels the old timers and sets the count to 0, and why the index is
      // checked against the list.
      const size_t k = size_t(view->previewFired_++);
      if (k < view->listItem.size())
        if (BuildItemUI* item = view->listItem[k].Get()) item->View();
    }));
  }
}

void BuildUI::UpgradeAll() {
  for (const auto& ref : listItem) {
    // Tested before each item, so the pass stops as soon as the room is full.
    if (IsComplete()) return;
    BuildItemUI* item = ref.Get();
    if (item && !item->IsUnlocked()) item->Upgrade();
  }
}

// Points the tutorial at the first item in list order whose next step the stars cover; null when
// there is none.
engine::GameObject* BuildUI::ItemTutorial() const {
  for (const auto& ref : listItem)
    if (BuildItemUI* item = ref.Get(); item && item->IsCanBuy()) return item->gameObject();
  return nullptr;
}

void BuildUI::DoDisable() {
  CancelPreview();
  SceneEntity::DoDisable();
}

void BuildUI::Reflect(engine::TypeBuilder<BuildUI>& t) {
  t.Base<SceneEntity>();
  t.Field("listItem", &BuildUI::listItem)
      .Field("checkBuildCompleteEvent", &BuildUI::checkBuildCompleteEvent)
      .Field("onUpdateProgressBuildingEvent", &BuildUI::onUpdateProgressBuildingEvent);
  t.Method("CheckComplete", &BuildUI::CheckComplete).Method("UpgradeAll", &BuildUI::UpgradeAll);
}

// ---- BuildManagerUI ----

PopupManagerBase* BuildManagerUI::PopupManager() const { return PopupManagerRegister::Get(popupType); }

// These subscriptions last until CleanUp and not just while the object is enabled, so the event
// that opens the screen is still heard after a DoDisable. They hold a plain this, so CleanUp has
// to drop them.
void BuildManagerUI::Awake() {
  SceneEntity::Awake();
  if (showBuildEvent) showSub_ = showBuildEvent->Listen([this](bool isShow) { Show(isShow); });
  if (refreshBuildEvent) refreshSub_ = refreshBuildEvent->AddListener(Delegate<void()>::Bind<&BuildManagerUI::RefreshUI>(this));
  starSub_ = UserData::OnStarChanged.Add(Delegate<void()>::Bind<&BuildManagerUI::UpdateNoti>(this));
}

void BuildManagerUI::CleanUp() {
  showSub_.Reset();
  refreshSub_.Reset();
  starSub_.Reset();
  SceneEntity::CleanUp();
}

void BuildManagerUI::Initialize() {
  SceneEntity::Initialize();
  initialized_ = true;
  if (isRefreshOnStart) RefreshUI();
}

void BuildManagerUI::DoEnable() {
  SceneEntity::DoEnable();
  // A completion cancelled by an earlier disable starts again.
  if (initialized_)
    if (BuildUI* view = buildUI_.Get()) view->CheckComplete();
}

void BuildManagerUI::DoDisable() {
  // Closing comes first, so an open screen still raises its move-back event.
  Show(false);
  delayNextBuild_.Cancel();
  delayNextBuild_ = {};
  // Without this reset the check in DoEnable would be dropped as a repeat, and a finished room
  // whose timer was cancelled above would not be congratulated.
  isComplete_ = false;
  SceneEntity::DoDisable();
}

// Replaces the room view with one for the current room and leaves the screen closed. The statistic
// is updated even without a container; without a room the old view is still removed.
void BuildManagerUI::RefreshUI() {
  if (!managerData) return;
  if (roomCompleteStat) roomCompleteStat->SetValue(managerData->BuildCompletedCount());
  engine::GameObject* parent = container.Get();
  if (!parent) return;
  // The old view's subscriptions go before the view itself is cleared away.
  completeSub_.Reset();
  preCompleteSub_.Reset();
  Extensions::Clear(parent->transform());
  buildUI_ = nullptr;
  // Flag and timer belong to the old room; a timer left running would congratulate the player over
  // the new one.
  isComplete_ = false;
  delayNextBuild_.Cancel();
  BuildData* room = managerData->BuildDataCurrent();
  if (!room) return;
  engine::GameObject* made = engine::SceneLoader::Instantiate(room->ViewTemplate(), parent->scene(), parent);
  BuildUI* view = made ? made->GetComponent<BuildUI>() : nullptr;
  if (!view) {
    spdlog::error("[BuildManagerUI] room '{}': its view '{}' has no BuildUI", room->id, room->ViewTemplate());
    // buildUI_ is still null here, so Show and UpdateNoti do nothing until a later refresh
    // succeeds.
    return;
  }
  buildUI_ = view;
  // Both subscriptions must exist before SetUp, which ends in a completion check: a room finished
  // earlier with its gift still unpaid is announced right there.
  completeSub_ = view->OnRoomComplete.Add(Delegate<void()>::Bind<&BuildManagerUI::OnRoomComplete>(this));
  preCompleteSub_ = view->OnRoomPreComplete.Add(Delegate<void()>::Bind<&BuildManagerUI::OnRoomPreComplete>(this));
  view->SetUp();
  UpdateNoti();
  Show(false);
}

void BuildManagerUI::Show(bool isShow) {
  BuildUI* view = buildUI_.Get();
  if (!view) return;
  view->Show(isShow);
  if (engine::GameObject* close = buttonClose.Get()) close->SetActive(isShow);
  if (engine::GameObject* debug = btnDebug.Get()) debug->SetActive(isShow && GameSettingsStatic::IsDebug());
  // The move events are raised only on a real change. RefreshUI and DoDisable call Show(false) on
  // a screen that may be closed already, and that must not raise a second move-back.
  const bool was = isOpen_;
  isOpen_ = isShow;
  if (isShow) {
    if (moveUIEvent && !was) moveUIEvent->Raise();
  } else {
    UpdateNoti();
    if (moveBackUIEvent && was) moveBackUIEvent->Raise();
  }
}

void BuildManagerUI::Close() {
  // The close is reported before the screen is hidden and its move-back event raised.
  TrackingFeatureClose();
  Show(false);
}

void BuildManagerUI::UpdateNoti() {
  engine::GameObject* dot = noti.Get();
  BuildUI* view = buildUI_.Get();
  // Without a view the dot keeps its last state.
  if (dot && view) dot->SetActive(view->IsCanUpgrade());
}

void BuildManagerUI::TrackingFeatureClose() {
  TrackBuildingClose(trackingFeatureCloseAnalytics.Get(), featureOpenIndex.Get(), featureDurationPlay.Get(),
                     featureCloseEvent.Get(), "none");
}

// Takes the close button away as soon as the last step starts, so the screen can't be closed with
// it before the congratulation. A room whose gift is paid keeps the button.
void BuildManagerUI::OnRoomPreComplete() {
  BuildData* room = managerData ? managerData->BuildDataCurrent() : nullptr;
  if (room && !room->IsRewardClaimed())
    if (engine::GameObject* close = buttonClose.Get()) close->SetActive(false);
}

void BuildManagerUI::OnRoomComplete() {
  if (isComplete_) return;
  BuildData* room = managerData ? managerData->BuildDataCurrent() : nullptr;
  if (!room || room->IsRewardClaimed()) return;  // the last room, whose gift is paid, stays as it is
  // Set before the timer starts, so further announcements of the same completion neither report a
  // second close nor start a second timer.
  isComplete_ = true;
  TrackingFeatureClose();
  engine::Ref<BuildManagerUI> self(this);
  delayNextBuild_ = App::Delay(timeDelayShowComplete, [self] {
    if (BuildManagerUI* m = self.Get()) engine::StartRoutine(m, m->ShowCongratulation());
  });
}

engine::Routine BuildManagerUI::ShowCongratulation() {
  PopupManagerBase* manager = PopupManager();
  if (manager) {
    // The failure is caught so that isComplete_ is still cleared below; an exception leaving the
    // routine would keep the flag set and block later announcements.
    try {
      co_await manager->Show<BuildingCongratulationPopup>(true, true, {}, PopupShowOption::DoNothing);
    } catch (const std::exception& e) {
      spdlog::error("[BuildManagerUI] the congratulation did not open: {}", e.what());
    }
  }
  // Cleared with or without a popup manager, so a later check can offer the congratulation again
  // while the gift is unpaid.
  isComplete_ = false;
}

void BuildManagerUI::UpgradeAll() {
  // The debug button is hidden on use; the next Show(true) brings it back when the debug setting
  // is on.
  if (engine::GameObject* debug = btnDebug.Get()) debug->SetActive(false);
  if (BuildUI* view = buildUI_.Get()) view->UpgradeAll();
}

void BuildManagerUI::Reflect(engine::TypeBuilder<BuildManagerUI>& t) {
  t.Base<SceneEntity>();
  t.Field("popupType", &BuildManagerUI::popupType)
      .Field("managerData", &BuildManagerUI::managerData)
      .Field("container", &BuildManagerUI::container)
      .Field("buttonClose", &BuildManagerUI::buttonClose)
      .Field("noti", &BuildManagerUI::noti)
      .Field("timeDelayShowComplete", &BuildManagerUI::timeDelayShowComplete)
      .Field("isRefreshOnStart", &BuildManagerUI::isRefreshOnStart)
      .Field("moveBackUIEvent", &BuildManagerUI::moveBackUIEvent)
      .Field("moveUIEvent", &BuildManagerUI::moveUIEvent)
      .Field("showBuildEvent", &BuildManagerUI::showBuildEvent)
      .Field("refreshBuildEvent", &BuildManagerUI::refreshBuildEvent)
      .Field("roomCompleteStat", &BuildManagerUI::roomCompleteStat)
      .Field("trackingFeatureCloseAnalytics", &BuildManagerUI::trackingFeatureCloseAnalytics)
      .Field("featureOpenIndex", &BuildManagerUI::featureOpenIndex)
      .Field("featureDurationPlay", &BuildManagerUI::featureDurationPlay)
      .Field("featureCloseEvent", &BuildManagerUI::featureCloseEvent)
      .Field("btnDebug", &BuildManagerUI::btnDebug);
  // Makes these methods reachable by name, so a renamed method needs its text here to keep
  // matching whatever refers to it.
  t.Method("RefreshUI", &BuildManagerUI::RefreshUI)
      .Method("OnShow", &BuildManagerUI::OnShow)
      .Method("Close", &BuildManagerUI::Close)
      .Method("UpgradeAll", &BuildManagerUI::UpgradeAll);
}

}  // namespace game
