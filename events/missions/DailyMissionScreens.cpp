/*
 * Shows the daily missions and the weekly chest bar and turns taps into claims. A claimed mission
 * passes through DailyMissionPopup::OnItemClaim to the weekly points, whose change event makes
 * DailyMissionWeeklyUI refresh its markers and fill. A chest tap travels from the marker's
 * OnClaimedEvent to OnClaimItem, where the track decides and RewardManager receives the content. A
 * generation number ties the markers to the week they were built in. MissionManager starts and
 * cleans up the pool and leads to other screens, while DailyMissionButton opens the popup and
 * updates the notification dot.
 */
#include "events/missions/DailyMissionScreens.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "events/clock/EventClock.h"
#include "shell/localization/TextFormat.h"

namespace game {
namespace {
// Sizes the image to its sprite at 100 pixels per unit: a 200 by 100 sprite with 200 pixels per
// unit is shown at 100 by 50. A value of 0 or less counts as 100, which keeps the division valid.
// Without a sprite the image stays as it was.
void ShowSprite(engine::Image* image, engine::Sprite* sprite) {
  if (!image || !sprite) return;
  image->sprite = sprite;
  if (auto* rect = image->GetComponent<engine::RectTransform>()) {
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    rect->SetSizeDelta(sprite->size() * (100.0f / ppu));
  }
}
}  // namespace

// ---- DailyMissionPopup ----

void DailyMissionPopup::Initialize() {
  MissionPopup::Initialize();
  // The inherited source has the general mission type; the cast gives access to the weekly points.
  // When it fails, missions can still be claimed but OnItemClaim adds nothing to the track.
  dailyMissionSource_ = dynamic_cast<DailyMissionSource*>(source.Get());
  if (!dailyMissionSource_) spdlog::error("[DailyMissionPopup] its source is not a daily pool; claims add no weekly points");
}

void DailyMissionPopup::BeforeShow(const std::any& data) {
  // Tries the cast again in case Initialize had no usable source yet.
  if (!dailyMissionSource_) dailyMissionSource_ = dynamic_cast<DailyMissionSource*>(source.Get());
  MissionPopup::BeforeShow(data);
  const std::string name(ToName(featureName));
  // The flag is set before the event goes out and stays set, so the first-show event is sent once
  // for as long as the variable keeps its value.
  if (BoolVariable* first = isFirstShowFeature.Get(); first && !first->GetValue()) {
    first->SetValue(true);
    if (auto* a = trackingFeatureFirstShowAnalytics.Get()) a->TrackEvent(name, std::string("menu"));
  }
  int32_t index = 0;
  if (IntVariable* open = featureOpenIndex.Get()) {
    // The open count is raised and stored before it is reported, so the first opening from 0
    // reports 1, and CloseFeature later reads the same number for its own event.
    index = open->GetValue() + 1;
    open->SetValue(index);
  }
  if (auto* a = trackingFeatureOpenAnalytics.Get()) a->TrackEvent(name, std::string("menu"), double(index));
  if (FeatureOpenEvent* e = featureOpenEvent.Get()) e->Raise(FeatureOpenInfo{name, featureDurationPlay.Get()});
}

// Reports the close and then closes. Code that wants the closing counted has to come through here,
// since Close alone is called last and sends neither the analytics nor the event shown here.
void DailyMissionPopup::CloseFeature(EFeatureCloseType closeType) {
  const std::string name(ToName(featureName));
  const double index = featureOpenIndex ? double(featureOpenIndex->GetValue()) : 0.0;
  // The duration is multiplied by 1000 and cut to a whole number, so 2.5017 is reported as 2501.
  const double duration = featureDurationPlay ? double(int64_t(double(featureDurationPlay->GetValue()) * 1000.0)) : 0.0;
  if (auto* a = trackingFeatureCloseAnalytics.Get()) a->TrackEvent(name, index, std::string(ToName(closeType)), duration);
  if (FeatureCloseEvent* e = featureCloseEvent.Get()) e->Raise(FeatureCloseInfo{name});
  Close();
}

// The base class handles the claim first and also receives a null mission; only a real one adds
// weekly points. The points are added on each call without a claimed check, so this has to be
// called once per claim.
void DailyMissionPopup::OnItemClaim(MissionData* mission) {
  MissionPopup::OnItemClaim(mission);
  if (!mission) return;
  if (DailyMissionSource* daily = dailyMissionSource_.Get()) daily->AddWeeklyPoint(mission->Point());
}

void DailyMissionPopup::Reflect(engine::TypeBuilder<DailyMissionPopup>& t) {
  t.Base<MissionPopup>();
  t.Field("featureName", &DailyMissionPopup::featureName)
      .Field("featureOpenIndex", &DailyMissionPopup::featureOpenIndex)
      .Field("featureDurationPlay", &DailyMissionPopup::featureDurationPlay)
      .Field("trackingFeatureFirstShowAnalytics", &DailyMissionPopup::trackingFeatureFirstShowAnalytics)
      .Field("isFirstShowFeature", &DailyMissionPopup::isFirstShowFeature)
      .Field("trackingFeatureOpenAnalytics", &DailyMissionPopup::trackingFeatureOpenAnalytics)
      .Field("featureOpenEvent", &DailyMissionPopup::featureOpenEvent)
      .Field("trackingFeatureCloseAnalytics", &DailyMissionPopup::trackingFeatureCloseAnalytics)
      .Field("featureCloseEvent", &DailyMissionPopup::featureCloseEvent);
  t.Method("Hide", &DailyMissionPopup::Hide);
}

// ---- DailyMissionElementUI ----

void DailyMissionElementUI::Claim() {
  // A refused claim stops here, so the reward visuals are created only for a mission that was
  // really claimed.
  if (!ClaimMission()) return;
  if (RewardGroupUI* group = rewardGroupUI.Get()) group->CreateResource();
}

void DailyMissionElementUI::Reflect(engine::TypeBuilder<DailyMissionElementUI>& t) {
  t.Base<MissionElementUI>();
  t.Method("Claim", &DailyMissionElementUI::Claim);
}

// ---- DailyMissionWeeklyElementUI ----

int32_t DailyMissionWeeklyElementUI::Points() const {
  IntVariable* p = pointCurrent_.Get();
  return p ? p->GetValue() : 0;
}

// Has to run before the marker is of use: without its chest, DefaultUI, RefreshUI and Claim return
// at once.
void DailyMissionWeeklyElementUI::Setup(DailyMissionWeeklyItemData* data, IntVariable* pointCurrent) {
  data_ = data;
  pointCurrent_ = pointCurrent;
  DefaultUI();
}

void DailyMissionWeeklyElementUI::DefaultUI() {
  DailyMissionWeeklyItemData* d = data_.Get();
  if (!d) return;
  ShowSprite(iconUI.Get(), d->Icon());
  ShowSprite(iconDeactiveUI.Get(), d->Icon());
  if (engine::Text* t = txtCount.Get()) t->SetText(FormatText(stringTextCountFormat, {std::to_string(d->Point())}));
  // Resolving the rewards for display also chooses and stores them if the chest had no choice yet,
  // so the content is fixed when the marker is built and not when it is claimed.
  if (ChestRewardUI* chest = chestRewardUI.Get()) chest->SetUp(d->ResolveRewards(), nullptr);
  RefreshUI();
}

// Claimed and reached are independent, which gives three looks: not reached, reached and waiting
// (the only one with the effect on), and claimed. At 40 points, an unclaimed chest at 30 has the
// effect and one at 50 does not.
void DailyMissionWeeklyElementUI::RefreshUI() {
  DailyMissionWeeklyItemData* d = data_.Get();
  if (!d) return;
  const bool claimed = d->IsClaimed();
  const bool reached = d->IsClaimCheck(Points());
  if (ButtonActiveUI* g = GroupGiftActiveUI.Get()) g->UpdateUI(!claimed);
  if (engine::GameObject* fx = effect.Get()) fx->SetActive(!claimed && reached);
  if (ButtonActiveUI* c = claimActiveUI.Get()) c->UpdateUI(reached);
  if (ButtonActiveUI* c = collectActiveUI.Get()) c->UpdateUI(!claimed);
}

void DailyMissionWeeklyElementUI::Claim() {
  DailyMissionWeeklyItemData* d = data_.Get();
  // This test uses the points as they stand and runs no weekly check, so it only filters taps that
  // are plainly too early or repeated.
  if (!d || d->IsClaimed() || !d->IsClaimCheck(Points())) return;
  // The visuals come before the event, because a listener can lead to DefaultUI, which destroys
  // the markers and builds new ones.
  if (ChestRewardUI* chest = chestRewardUI.Get()) chest->CreateResource();
  // The bar marks the chest claimed and grants it, after its own weekly check.
  OnClaimedEvent.ForEach(false, [](const char* what) { spdlog::error("[DailyMissionWeeklyElementUI] claim listener: {}", what); }, d);
  RefreshUI();
}

void DailyMissionWeeklyElementUI::Reflect(engine::TypeBuilder<DailyMissionWeeklyElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("GroupGiftActiveUI", &DailyMissionWeeklyElementUI::GroupGiftActiveUI)
      .Field("effect", &DailyMissionWeeklyElementUI::effect)
      .Field("claimActiveUI", &DailyMissionWeeklyElementUI::claimActiveUI)
      .Field("collectActiveUI", &DailyMissionWeeklyElementUI::collectActiveUI)
      .Field("iconUI", &DailyMissionWeeklyElementUI::iconUI)
      .Field("iconDeactiveUI", &DailyMissionWeeklyElementUI::iconDeactiveUI)
      .Field("txtCount", &DailyMissionWeeklyElementUI::txtCount)
      .Field("stringTextCountFormat", &DailyMissionWeeklyElementUI::stringTextCountFormat)
      .Field("chestRewardUI", &DailyMissionWeeklyElementUI::chestRewardUI);
  t.Method("Claim", &DailyMissionWeeklyElementUI::Claim);
}

// ---- DailyMissionWeeklyUI ----

void DailyMissionWeeklyUI::Initialize() {
  SceneEntity::Initialize();
  DefaultUI();
}

void DailyMissionWeeklyUI::DoEnable() {
  SceneEntity::DoEnable();
  DailyMissionWeeklyData* w = weeklyData.Get();
  if (!w) return;
  // The weekly check comes first, so the timer, the markers and the fill below already describe
  // the new week if the old one ended while the bar was hidden.
  w->UpdateTime();
  if (TimerUI* timer = timerUI.Get()) timer->SetUp(w->TimeRemain());
  // The connection is held from here until DoDisable, so a hidden bar does not follow point
  // changes; the refresh below catches up on what it missed.
  pointSubscription_ = w->OnPointChangedEvent.Connect(w->Id(), [this] { RefreshUI(); });
  // If enabling comes before Initialize there are no markers yet, and DefaultUI will do the first
  // refresh itself.
  if (built_) RefreshUI();
}

void DailyMissionWeeklyUI::DoDisable() {
  SceneEntity::DoDisable();
  pointSubscription_ = {};
}

// Builds one marker per chest from the template and can be run again: old subscriptions and
// markers are dropped first. Without a track, content or template it logs, leaves the lists empty
// and does not mark the bar as built.
void DailyMissionWeeklyUI::DefaultUI() {
  itemSubscriptions_.clear();
  items_.clear();
  engine::GameObject* parent = content.Get();
  DailyMissionWeeklyElementUI* templ = markerTemplate.Get();
  DailyMissionWeeklyData* w = weeklyData.Get();
  if (!parent || !templ || !w) {
    spdlog::error("[DailyMissionWeeklyUI] missing its track, marker content or marker template");
    return;
  }
  // The template may itself be a child of the content, so it is spared; destroying it would leave
  // nothing to clone from.
  for (const auto& child : parent->children())
    if (child.get() != templ->gameObject()) engine::Destroy(child.get());
  for (DailyMissionWeeklyItemData* chest : w->Datas()) {
    engine::GameObject* obj = engine::SceneLoader::Clone(*templ->gameObject(), parent);
    if (!obj) continue;
    // The clone is switched on explicitly, so the template can be kept inactive in the scene.
    obj->SetActive(true);
    auto* marker = obj->GetComponent<DailyMissionWeeklyElementUI>();
    if (!marker) continue;
    marker->Setup(chest, w->PointVariable());
    itemSubscriptions_.push_back(
        marker->OnClaimedEvent.Connect(marker->Id(), [this](DailyMissionWeeklyItemData* c) { OnClaimItem(c); }));
    items_.emplace_back(marker);
  }
  // Both marks have to be set before the RefreshUI below. On a rebuild built_ is already true, and
  // with the old generation still in place RefreshUI would call DefaultUI again without end.
  builtGeneration_ = w->Generation();
  built_ = true;
  // The markers are placed by a routine one frame later, since PositionElement measures the bar
  // and the content on screen.
  engine::StartRoutine(this, RepositionNextFrame());
  RefreshUI();
}

// Updates the markers and the fill in place, or rebuilds the whole bar when the week has changed.
// In that case it returns at once, because DefaultUI ends with a refresh of its own.
void DailyMissionWeeklyUI::RefreshUI() {
  DailyMissionWeeklyData* w = weeklyData.Get();
  if (!w) return;
  // The markers show the chests' content of the week they were built in: rebuild after a reset.
  if (built_ && w->Generation() != builtGeneration_) {
    DefaultUI();
    return;
  }
  for (const auto& m : items_)
    if (DailyMissionWeeklyElementUI* marker = m.Get()) marker->RefreshUI();
  if (engine::Image* bar = processValue.Get()) {
    const int32_t max = w->Max();
    // With a track of 120, 30 points fill 0.25 of the bar and 150 points stay at 1. A length of 0
    // shows an empty bar instead of dividing by zero.
    bar->fillAmount = max > 0 ? std::min(float(w->Point()) / float(max), 1.f) : 0.f;
  }
}

engine::Routine DailyMissionWeeklyUI::RepositionNextFrame() {
  co_await engine::WaitFrames(1);
  // The track and the content are fetched again after the wait, since either may be gone a frame
  // later.
  DailyMissionWeeklyData* w = weeklyData.Get();
  engine::GameObject* parent = content.Get();
  if (!w || !parent) co_return;
  const auto chests = w->Datas();
  // Markers and chests are paired by position, so items_ has to keep the order of Datas(). Both
  // sizes bound the loop.
  for (size_t i = 0; i < chests.size() && i < items_.size(); ++i)
    PositionElement(items_[i].Get(), chests[i]->Point());
}

// Puts a marker above its threshold on the bar by going through world space, because bar and
// content are separate rectangles that may differ in width and origin.
void DailyMissionWeeklyUI::PositionElement(DailyMissionWeeklyElementUI* element, int32_t point) {
  engine::Image* bar = processValue.Get();
  engine::GameObject* parent = content.Get();
  DailyMissionWeeklyData* w = weeklyData.Get();
  if (!bar || !element || !parent || !w) return;
  auto* barRect = bar->GetComponent<engine::RectTransform>();
  auto* contentRect = parent->GetComponent<engine::RectTransform>();
  if (!barRect || !contentRect) return;
  const int32_t max = w->Max();
  const float ratio = max > 0 ? std::clamp(float(point) / float(max), 0.f, 1.f) : 0.f;
  engine::Vec2 barCorners[4], contentCorners[4];
  barRect->GetWorldCorners(barCorners);
  contentRect->GetWorldCorners(contentCorners);
  // Corner 0 serves as the left end and corner 3 as the right. With a threshold of 30 out of 120
  // and a bar from 100 to 500, the marker belongs at world x 200.
  const float worldX = barCorners[0].x + ratio * (barCorners[3].x - barCorners[0].x);
  const float contentWorldW = contentCorners[3].x - contentCorners[0].x;
  const engine::Rect& local = contentRect->rect();
  if (contentWorldW <= 0 || local.w <= 0) return;
  // Scales the world distance into the content's own units. For a content from 50 to 850 in the
  // world, with local x -200 and width 400, world 200 gives -200 + 150 * 400 / 800 = -125.
  const float x = local.x + (worldX - contentCorners[0].x) * local.w / contentWorldW;
  element->gameObject()->transform().SetLocalPosition({x, 0});
}

void DailyMissionWeeklyUI::OnClaimItem(DailyMissionWeeklyItemData* chest) {
  DailyMissionWeeklyData* w = weeklyData.Get();
  if (!w || !chest) return;
  // ClaimChest runs the weekly check and may reset the track, so the number is taken before the
  // call to tell afterwards whether that happened.
  const int32_t generation = w->Generation();
  std::vector<RewardData*> rewards = w->ClaimChest(chest);
  if (w->Generation() != generation) {
    // The week turned under the open bar: the chest tapped was last week's; show this week's.
    RefreshUI();
    return;
  }
  // An empty list means that the claim was refused or the chest has no content; nothing is
  // granted, and the refresh brings the marker back in line with the track.
  if (rewards.empty()) {
    RefreshUI();
    return;
  }
  if (RewardManager* m = rewardManager.Get())
    m->Collect(rewards, EResourceReason::reward, std::string(ToName(placement)), nullptr);
  else
    spdlog::error("[DailyMissionWeeklyUI] no reward manager; chest {} paid nothing", chest->id);
  RefreshUI();
}

void DailyMissionWeeklyUI::Reflect(engine::TypeBuilder<DailyMissionWeeklyUI>& t) {
  t.Base<SceneEntity>();
  t.Field("weeklyData", &DailyMissionWeeklyUI::weeklyData)
      .Field("timerUI", &DailyMissionWeeklyUI::timerUI)
      .Field("processValue", &DailyMissionWeeklyUI::processValue)
      .Field("content", &DailyMissionWeeklyUI::content)
      .Field("markerTemplate", &DailyMissionWeeklyUI::markerTemplate)
      .Field("rewardManager", &DailyMissionWeeklyUI::rewardManager)
      .Field("placement", &DailyMissionWeeklyUI::placement);
}

// ---- MissionManager ----

void MissionManager::Awake() {
  FeatureUpdate::Awake();
  // The pool is started in Awake, ahead of this class's own Initialize, and the flag makes CleanUp
  // touch it only if it was started here.
  if (DailyMissionSource* pool = missionData.Get()) {
    pool->Initialize();
    poolInitialized_ = true;
  } else {
    spdlog::error("[MissionManager] no daily pool");
  }
}

void MissionManager::Initialize() {
  FeatureUpdate::Initialize();
  // The manager is looked up only after Has confirms it. If it is not registered yet the reference
  // stays empty, and ClosePopup tries again.
  popupManager_ = PopupManagerRegister::Has(PopupManagerName(popupType)) ? PopupManagerRegister::Get(popupType) : nullptr;
}

void MissionManager::CleanUp() {
  FeatureUpdate::CleanUp();
  if (poolInitialized_)
    if (DailyMissionSource* pool = missionData.Get()) pool->CleanUp();
  poolInitialized_ = false;
}

// Closes through CloseFeature so that leaving for a mission is reported with its own close type. A
// popup that is not visible is left alone; otherwise a close would be reported for something the
// player did not have open.
void MissionManager::ClosePopup() {
  if (!popupManager_ && PopupManagerRegister::Has(PopupManagerName(popupType)))
    popupManager_ = PopupManagerRegister::Get(popupType);
  PopupManagerBase* m = popupManager_.Get();
  if (!m) return;
  if (DailyMissionPopup* p = m->GetPopup<DailyMissionPopup>(); p && p->gameObject()->activeInHierarchy())
    p->CloseFeature(EFeatureCloseType::go_to_mission);
}

// Unlike the other shortcuts, this one raises its event without closing the popup here.
void MissionManager::GotoPlayLevel() {
  if (GameEvent* e = onStartEvent.Get()) e->Raise();
}

void MissionManager::GoToBuild() {
  // The popup is closed before the event is raised, so the listeners start with the close already
  // requested.
  ClosePopup();
  if (GameEvent* e = onOpenBuildEvent.Get()) e->Raise();
}

void MissionManager::GoToSkin() {
  ClosePopup();
  if (IntGameEvent* e = onViewChangeEvent.Get()) e->Raise(skinTabIndex);
}

void MissionManager::GoToRank() {
  ClosePopup();
  if (IntGameEvent* e = onViewChangeEvent.Get()) e->Raise(rankTabIndex);
}

void MissionManager::GoToJigsaw() {
  ClosePopup();
  // The view is switched to the tab first and the open event follows, so its listeners run after
  // the tab change was raised.
  if (IntGameEvent* e = onViewChangeEvent.Get()) e->Raise(jigsawTabIndex);
  if (GameEvent* e = onOpenJigsawEvent.Get()) e->Raise();
}

void MissionManager::Reflect(engine::TypeBuilder<MissionManager>& t) {
  t.Base<FeatureUpdate>();
  t.Field("popupType", &MissionManager::popupType)
      .Field("missionData", &MissionManager::missionData)
      .Field("onStartEvent", &MissionManager::onStartEvent)
      .Field("onOpenBuildEvent", &MissionManager::onOpenBuildEvent)
      .Field("onOpenRankEvent", &MissionManager::onOpenRankEvent)
      .Field("onOpenJigsawEvent", &MissionManager::onOpenJigsawEvent)
      .Field("onViewChangeEvent", &MissionManager::onViewChangeEvent)
      .Field("skinTabIndex", &MissionManager::skinTabIndex)
      .Field("rankTabIndex", &MissionManager::rankTabIndex)
      .Field("jigsawTabIndex", &MissionManager::jigsawTabIndex);
  t.Method("GotoPlayLevel", &MissionManager::GotoPlayLevel)
      .Method("GoToBuild", &MissionManager::GoToBuild)
      .Method("GoToSkin", &MissionManager::GoToSkin)
      .Method("GoToRank", &MissionManager::GoToRank)
      .Method("GoToJigsaw", &MissionManager::GoToJigsaw);
}

// ---- DailyMissionButton ----

int32_t DailyMissionButton::TimeRemained() const { return EventClock::SecondsToMidnight(); }

void DailyMissionButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  DailyMissionSource* pool = source.Get();
  const bool unlocked = pool && pool->IsUnlock();
  if (ButtonActiveUI* u = unlockUI.Get()) u->UpdateUI(unlocked);
  // A locked feature has its timer cleared, so no countdown is shown for missions that the player
  // cannot reach.
  if (TimerUI* timer = timerUI.Get()) {
    if (unlocked)
      timer->SetUp(TimeRemained());
    else
      timer->Clear();
  }
  ShowFormattedText(txtUnlock.Get(), stringFormatTextUnlock, {std::to_string(pool ? pool->LevelUnlock() : 0)});
  UpdateNoti();
}

// The dot needs an unlocked pool as well as something to claim. A claimable weekly chest is
// enough, since the pool's answer includes the track.
void DailyMissionButton::UpdateNoti() {
  DailyMissionSource* pool = source.Get();
  const bool on = pool && pool->IsUnlock() && pool->IsCanClaimReward();
  if (engine::GameObject* dot = noti.Get()) dot->SetActive(on);
}

// Sends the required level as a message; without a pool the level shown is 0.
void DailyMissionButton::ShowMessage() {
  StringGameEvent* e = sendMessageEvent.Get();
  if (!e) return;
  DailyMissionSource* pool = source.Get();
  e->Raise(FormatText(stringFormatTextNoti, {std::to_string(pool ? pool->LevelUnlock() : 0)}));
}

void DailyMissionButton::OnClick() {
  // Without a popup manager the tap does nothing.
  PopupManagerBase* m = RequireManager();
  if (!m) return;
  engine::StartRoutine(this, Open(m));
}

engine::Routine DailyMissionButton::Open(PopupManagerBase* manager) {
  // The manager may disappear while the popup is being shown, so it is held by reference and
  // checked again after the wait instead of using the raw pointer.
  engine::Ref<PopupManagerBase> ref(manager);
  // An automatic opening asks to be queued, while a tap uses the DoNothing option.
  co_await manager->Show<DailyMissionPopup>(true, true, {},
                                            isAutoOpen_ ? PopupShowOption::Enqueue : PopupShowOption::DoNothing);
  PopupManagerBase* m = ref.Get();
  if (!m) co_return;
  if (DailyMissionPopup* p = m->GetPopup<DailyMissionPopup>())
    closedSubscription_ = p->OnClosed.Listen([this] { UpdateNoti(); });
}

void DailyMissionButton::Reflect(engine::TypeBuilder<DailyMissionButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("unlockUI", &DailyMissionButton::unlockUI)
      .Field("timerUI", &DailyMissionButton::timerUI)
      .Field("noti", &DailyMissionButton::noti)
      .Field("source", &DailyMissionButton::source)
      .Field("txtUnlock", &DailyMissionButton::txtUnlock)
      .Field("stringFormatTextUnlock", &DailyMissionButton::stringFormatTextUnlock)
      .Field("sendMessageEvent", &DailyMissionButton::sendMessageEvent)
      .Field("stringFormatTextNoti", &DailyMissionButton::stringFormatTextNoti);
  t.Method("OnClick", &DailyMissionButton::OnClick).Method("ShowMessage", &DailyMissionButton::ShowMessage);
}

}  // namespace game
