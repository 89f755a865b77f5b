/*
 * Drives the daily challenge calendar: a home button that opens the popup, a month grid of day
 * cells, and a bar of milestone chests. The popup clones its cells once and refills them for each
 * month shown; presses come back through per-cell connections. ActionOf derives what a day offers
 * from its stored status and today's date, and is asked again before a level starts. StartDay
 * stores the day, sets level and mode, and raises the gameplay scene once loading is reported. The
 * bar's layout must be built for a month before its state is updated.
 */
#include "events/calendar/CalendarScreens.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Report.h"
#include "engine/reflect/Registry.h"
#include "events/ScreenParts.h"
#include "engine/scene/SceneLoader.h"
#include "level/modes/GameMode.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/wallet/UserData.h"

namespace game {
// ---- home button ----

void CalenderBtn::DoEnable() {
  EndlessAdventureButton::DoEnable();
  RefreshUI();
}

// The notification mark stays on until today's challenge is complete; it is re-read each time the
// button is enabled.
void CalenderBtn::RefreshUI() {
  ButtonFeatureUI::RefreshUI();
  screenparts::SetShown(iconNoti, !ChallengeCalendar::GetCurrentDayIsComplete());
}

void CalenderBtn::OnClick() {
  if (PopupManagerBase* m = RequireManager()) m->Show<ChallengeCalenderPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void CalenderBtn::Reflect(engine::TypeBuilder<CalenderBtn>& t) {
  t.Base<EndlessAdventureButton>();
  t.Field("iconNoti", &CalenderBtn::iconNoti);
  t.Method("OnClick", &CalenderBtn::OnClick);
}

// ---- cells ----

void WeekDayUI::SetTitle(const std::string& title, engine::Color color) {
  if (engine::Text* t = titleTxt.Get()) {
    t->SetText(title);
    t->color = color;
  }
}

void WeekDayUI::Reflect(engine::TypeBuilder<WeekDayUI>& t) { t.Field("titleTxt", &WeekDayUI::titleTxt); }

// Fills the cell from its day's data. A completed day shows the tick in place of its number.
void DayEleUI::Setup(const DayData& dayData) {
  data = dayData;
  const bool done = data.dayEleType == DayEleType::Completed;
  if (engine::Text* t = dayTxt.Get()) {
    t->SetText(std::to_string(data.day));
    t->gameObject()->SetActive(!done);
  }
  // The first style of the day's type wins. Without a matching entry the cell keeps its earlier
  // sprite and colours, which matters because cells are reused from month to month.
  for (const DayEleData& style : dayEleDatas)
    if (style.dayEleType == data.dayEleType) {
      if (engine::Image* img = contentImg.Get()) {
        if (style.sprite) img->sprite = style.sprite.Get();
        img->color = style.bgColor;
      }
      if (engine::Text* t = dayTxt.Get()) t->color = style.color;
      break;
    }
  screenparts::SetShown(tickObj, done);
  screenparts::SetShown(btn, data.dayEleType != DayEleType::Inactive);
}

// An object that is not assigned counts as active, so a cell without contentObj or btn is judged
// by its day type alone.
bool DayEleUI::IsPressable() const {
  engine::GameObject* c = contentObj.Get();
  engine::GameObject* b = btn.Get();
  return (!c || c->activeSelf()) && (!b || b->activeSelf()) && data.dayEleType != DayEleType::Inactive;
}

// Hiding the cell also hides its button. Showing it leaves the button alone, since Setup decides
// that from the day type.
void DayEleUI::SetActive(bool isActive) {
  screenparts::SetShown(contentObj, isActive);
  if (!isActive) screenparts::SetShown(btn, false);
}

void DayEleUI::OnClickBtn() {
  if (!IsPressable()) return;
  OnClickDay.ForEach(false, [](const char* e) { spdlog::error("[DayEleUI] click listener: {}", e); }, this);
}

void DayEleUI::Reflect(engine::TypeBuilder<DayEleUI>& t) {
  t.Base<SceneEntity>();
  t.Field("dayTxt", &DayEleUI::dayTxt)
      .Field("contentObj", &DayEleUI::contentObj)
      .Field("contentImg", &DayEleUI::contentImg)
      .Field("tickObj", &DayEleUI::tickObj)
      .Field("btn", &DayEleUI::btn)
      .Field("dayEleDatas", &DayEleUI::dayEleDatas);
  t.Method("OnClickBtn", &DayEleUI::OnClickBtn);
}

// ---- chests ----

engine::RectTransform* ChestCheckPointAnimation::Rect() const {
  if (engine::RectTransform* r = targetRect.Get()) return r;
  return GetComponent<engine::RectTransform>();
}

// Remembers the resting position before any bounce moves the chest; Play jumps from it and Stop
// returns to it.
void ChestCheckPointAnimation::Awake() {
  SceneEntity::Awake();
  if (engine::RectTransform* r = Rect()) {
    start_ = r->anchoredPosition();
    started_ = true;
  }
}

// Starts the bounce afresh. Stopping first kills the running sequence and puts the chest back at
// rest, so repeated calls do not stack.
void ChestCheckPointAnimation::Play() {
  Stop();
  engine::RectTransform* r = Rect();
  if (!r) return;
  // The tween callbacks outlive this call, so they hold a Ref and test it each time they run.
  engine::Ref<engine::RectTransform> rect(r);
  const engine::Vec2 start = start_;
  auto height = [rect] { return rect ? rect->anchoredPosition().y : 0.f; };
  auto setHeight = [rect, start](float y) { if (rect) rect->SetAnchoredPosition({start.x, y}); };
  engine::Sequence s = engine::Tween::Sequence(this);
  // Half the duration goes up and half comes down: with jumpDuration 1 and jumpPower 20 the chest
  // rises 20 in 0.5 s and is back at start.y after 1 s.
  s = s.Append(engine::Tween::To<float>(this, height, setHeight, start.y + jumpPower, jumpDuration * 0.5f).SetEase(engine::Ease::OutQuad));
  s = s.Append(engine::Tween::To<float>(this, height, setHeight, start.y, jumpDuration * 0.5f).SetEase(engine::Ease::InQuad));
  // Inserted at time 0, the shake runs alongside the jump instead of after it.
  s = s.Insert(0, engine::Tween::ShakeRotation(r->transform(), jumpDuration, shakeStrength, 10, 90));
  s.SetLoops(-1).SetUpdate(true);
  sequence_ = s;
}

// Kills the bounce and restores position and rotation, as the sequence may be cut in mid-jump.
// Before Awake there is no recorded position, so the rect is left untouched.
void ChestCheckPointAnimation::Stop() {
  sequence_.Kill();
  if (engine::RectTransform* r = Rect(); r && started_) {
    r->SetAnchoredPosition(start_);
    r->transform().SetLocalRotation(0);
  }
}

void ChestCheckPointAnimation::DoDisable() { Stop(); }
// Kills the sequence without restoring the pose, which no longer matters for an object being
// destroyed.
void ChestCheckPointAnimation::OnDestroy() {
  sequence_.Kill();
  SceneEntity::OnDestroy();
}

void ChestCheckPointAnimation::Reflect(engine::TypeBuilder<ChestCheckPointAnimation>& t) {
  t.Base<SceneEntity>();
  t.Field("targetRect", &ChestCheckPointAnimation::targetRect)
      .Field("jumpPower", &ChestCheckPointAnimation::jumpPower)
      .Field("jumpDuration", &ChestCheckPointAnimation::jumpDuration)
      .Field("shakeStrength", &ChestCheckPointAnimation::shakeStrength);
}

bool CalenderCheckPoint::IsPreviewOpen() const {
  RewardGroupUI* g = rewardGroupUI.Get();
  return g && g->gameObject()->activeSelf();
}

// Shows one milestone in its current state. It is called again on every refresh, so each part is
// set both ways: the icon goes back to white and the claimed mark off before ShowClaimed may
// change them.
void CalenderCheckPoint::Setup(const CalenderCheckPointData& d) {
  data = d;
  const bool hasRewards = !data.rewardData.empty();
  screenparts::SetShown(rewardBtn, hasRewards);
  if (engine::Text* t = dayText.Get()) t->SetText(std::to_string(data.dayMilestone));
  if (engine::Image* icon = iconImg.Get()) {
    if (hasRewards && data.iconSprite) icon->sprite = data.iconSprite;
    icon->color = engine::Color::White();
  }
  if (engine::Image* bg = bgImg.Get()) {
    engine::Sprite* s = data.state == ECalenderCheckPointState::Locked ? lockedSprite.Get() : unlockedSprite.Get();
    if (s) bg->sprite = s;
  }
  SetupRewards();
  screenparts::SetShown(claimedMark, false);
  if (data.state == ECalenderCheckPointState::Claimed) ShowClaimed();
  // The bounce marks a chest that is ready to claim; a locked or claimed one is put back at rest.
  if (ChestCheckPointAnimation* a = chestCheckPointAnimation.Get()) {
    if (data.state == ECalenderCheckPointState::Unlocked) a->Play();
    else a->Stop();
  }
}

void CalenderCheckPoint::SetupRewards() {
  RewardGroupUI* g = rewardGroupUI.Get();
  if (!g) return;
  // A new month may bring other rewards at this place of the bar: the row follows the data.
  g->SetUp(data.rewardData, nullptr);
  // The reward row is hidden on the first setup. Later refreshes keep it open or closed as the
  // player left it, unless the chest is claimed.
  if (!previewBuilt_) g->gameObject()->SetActive(false);
  previewBuilt_ = true;
}

void CalenderCheckPoint::ShowClaimed() {
  CloseRewardDisplay();
  if (engine::Image* icon = iconImg.Get()) icon->color = claimedColor;
  screenparts::SetShown(claimedMark, true);
}

// Toggles the reward preview and, when the milestone is reached, claims it in the same press. A
// claimed chest ignores presses; a locked one stops after the preview.
void CalenderCheckPoint::OnClickRewardBtn() {
  if (data.state == ECalenderCheckPointState::Claimed) return;
  spdlog::info("Clicked reward button for day milestone: {}", data.dayMilestone);
  if (RewardGroupUI* g = rewardGroupUI.Get()) g->gameObject()->SetActive(!g->gameObject()->activeSelf());
  // Listeners hear of the press before any claim, so the bar closes the other chests' previews for
  // locked chests too.
  OnRewardButtonClicked.ForEach(false, [](const char* e) { spdlog::error("[CalenderCheckPoint] click listener: {}", e); }, this);
  if (data.state != ECalenderCheckPointState::Unlocked) return;
  // The claim is re-read: a second press, or another copy of the bar, finds it stored.
  if (ChallengeCalendar::IsRewardClaimed(data.year, data.month, data.dayMilestone, data.ordinal) ||
      ChallengeCalendar::GetCompletedCount(data.year, data.month) < data.dayMilestone) {
    // The shown state was out of date: take the stored one and redraw the chest, without paying
    // anything.
    data.state = ChallengeCalendar::IsRewardClaimed(data.year, data.month, data.dayMilestone, data.ordinal)
                     ? ECalenderCheckPointState::Claimed
                     : ECalenderCheckPointState::Locked;
    Setup(data);
    return;
  }
  // The claim is stored before the rewards are collected, so a further press during the payout
  // fails the check above.
  ChallengeCalendar::ClaimReward(data.year, data.month, data.dayMilestone, data.ordinal);
  data.state = ECalenderCheckPointState::Claimed;
  if (rewardManager) rewardManager->Collect(data.rewardData, EResourceReason::reward, "battle_pass_popup");
  if (RewardGroupUI* g = rewardGroupUI.Get()) g->CreateResource();
  if (ChestCheckPointAnimation* a = chestCheckPointAnimation.Get()) a->Stop();
  // Comes last because it closes the reward row, which CreateResource has just been called on.
  ShowClaimed();
}

void CalenderCheckPoint::CloseRewardDisplay() {
  if (RewardGroupUI* g = rewardGroupUI.Get()) g->gameObject()->SetActive(false);
}

void CalenderCheckPoint::Reflect(engine::TypeBuilder<CalenderCheckPoint>& t) {
  t.Base<SceneEntity>();
  t.Field("dayText", &CalenderCheckPoint::dayText)
      .Field("bgImg", &CalenderCheckPoint::bgImg)
      .Field("iconImg", &CalenderCheckPoint::iconImg)
      .Field("claimedMark", &CalenderCheckPoint::claimedMark)
      .Field("rewardBtn", &CalenderCheckPoint::rewardBtn)
      .Field("lockedSprite", &CalenderCheckPoint::lockedSprite)
      .Field("unlockedSprite", &CalenderCheckPoint::unlockedSprite)
      .Field("chestCheckPointAnimation", &CalenderCheckPoint::chestCheckPointAnimation)
      .Field("rewardManager", &CalenderCheckPoint::rewardManager)
      .Field("rewardGroupUI", &CalenderCheckPoint::rewardGroupUI)
      .Field("claimedColor", &CalenderCheckPoint::claimedColor);
  t.Method("OnClickRewardBtn", &CalenderCheckPoint::OnClickRewardBtn);
}

// ---- progress bar ----

void ChallengeCalenderProgress::InitProgressLayout(int32_t month, int32_t year) {
  // Rebuilds the bar for a month: drops the old chests with their connections, then clones one
  // chest per milestone. The chests get their state later, from UpdateProgressState.
  month_ = month;
  year_ = year;
  days_ = CalendarDate::DaysInMonth(year, month);
  milestones_ = config ? config->GetActualMilestones(month, year) : std::vector<MonthMilestone>{};
  subs_.clear();
  for (const auto& c : chests_)
    if (c) engine::Destroy(c->gameObject());
  chests_.clear();
  engine::GameObject* parent = checkpointsContainer.Get();
  CalenderCheckPoint* templ = calenderCheckPointTemplate.Get();
  if (!parent || !templ) return;
  // The template serves as a source for clones and stays hidden; each clone is switched on by
  // itself.
  templ->gameObject()->SetActive(false);
  for (const MonthMilestone& m : milestones_) {
    engine::GameObject* o = engine::SceneLoader::Clone(*templ->gameObject(), parent);
    if (!o) continue;
    o->SetActive(true);
    if (auto* r = o->GetComponent<engine::RectTransform>()) {
      // Both anchors sit at the milestone's share of the month, so the chest keeps its place
      // whatever the bar's width: day 7 of 28 gives x = 0.25.
      const float x = days_ > 0 ? float(m.day) / float(days_) : 0.f;
      r->SetAnchorMin({x, 0.5f});
      r->SetAnchorMax({x, 0.5f});
      r->SetAnchoredPosition({0, 0});
    }
    auto* chest = o->GetComponent<CalenderCheckPoint>();
    if (!chest) continue;
    subs_.push_back(chest->OnRewardButtonClicked.Connect(chest->Id(), [this](CalenderCheckPoint* p) { HandleRewardButtonClicked(p); }));
    chests_.emplace_back(chest);
  }
}

// Takes the number of completed days, not today's date. The fill uses the same scale as the chest
// anchors: 14 days done out of 28 fill half the bar, reaching a chest placed at day 14.
void ChallengeCalenderProgress::UpdateProgressState(int32_t currentProgress) {
  if (engine::Image* fill = fillImg.Get(); fill && days_ > 0)
    fill->fillAmount = std::clamp(float(currentProgress) / float(days_), 0.f, 1.f);
  for (size_t i = 0; i < chests_.size() && i < milestones_.size(); ++i) {
    CalenderCheckPoint* chest = chests_[i].Get();
    if (!chest) continue;
    const MonthMilestone& m = milestones_[i];
    CalenderCheckPointData d;
    d.dayMilestone = m.day;
    d.ordinal = m.ordinal;
    d.month = month_;
    d.year = year_;
    // With a milestone of 7, six completed days leave it Locked; from seven on it is Unlocked, or
    // Claimed once the claim is stored.
    d.state = currentProgress < m.day ? ECalenderCheckPointState::Locked
              : ChallengeCalendar::IsRewardClaimed(year_, month_, m.day, m.ordinal) ? ECalenderCheckPointState::Claimed
                                                                                   : ECalenderCheckPointState::Unlocked;
    if (config) {
      d.rewardData = config->GetRewardsForMilestone(m.day, month_, year_, m.ordinal);
      d.iconSprite = config->GetSprite(m.day, month_, year_, m.ordinal);
    }
    chest->Setup(d);
  }
}

// Keeps at most one preview open. The pressed chest is skipped because it has already toggled its
// own.
void ChallengeCalenderProgress::HandleRewardButtonClicked(CalenderCheckPoint* point) {
  for (const auto& c : chests_)
    if (c && c.Get() != point) c->CloseRewardDisplay();
}

void ChallengeCalenderProgress::CloseAllRewardDisplays() {
  for (const auto& c : chests_)
    if (c) c->CloseRewardDisplay();
}

void ChallengeCalenderProgress::Reflect(engine::TypeBuilder<ChallengeCalenderProgress>& t) {
  t.Base<SceneEntity>();
  t.Field("config", &ChallengeCalenderProgress::config)
      .Field("fillImg", &ChallengeCalenderProgress::fillImg)
      .Field("calenderCheckPointTemplate", &ChallengeCalenderProgress::calenderCheckPointTemplate)
      .Field("checkpointsContainer", &ChallengeCalenderProgress::checkpointsContainer);
  t.Method("CloseAllRewardDisplays", &ChallengeCalenderProgress::CloseAllRewardDisplays);
}

// ---- the popup ----

ECalendarDayAction ChallengeCalenderPopup::ActionOf(const CalendarDate& date) {
  // Decides what the player may do with a day. Future days offer nothing, a completed day is
  // Completed whether past or today, today in progress can be played, and a missed past day can be
  // replayed. Any other pairing of date and status gives None.
  const CalendarDate today = ChallengeCalendar::Today();
  if (date > today) return ECalendarDayAction::None;
  const DayEleType status = ChallengeCalendar::GetStatus(date.year, date.month, date.day);
  if (status == DayEleType::Completed) return ECalendarDayAction::Completed;
  if (date == today) return status == DayEleType::Inprogress ? ECalendarDayAction::Play : ECalendarDayAction::None;
  return status == DayEleType::UnComplete ? ECalendarDayAction::Replay : ECalendarDayAction::None;
}

void ChallengeCalenderPopup::Initialize() {
  PopupUI::Initialize();
  Build();
}

// Builds the grid once. Both Initialize and BeforeShow call it, and built_ makes the second call
// return at once.
void ChallengeCalenderPopup::Build() {
  if (built_) return;
  built_ = true;
  shown_ = ChallengeCalendar::Today();
  shown_.day = 1;
  // A maxYear of 0 means the current year. It is filled in before CheckButtonState, whose
  // IsValidDate calls work on these settings.
  if (settings.useMaxYear && settings.maxYear == 0) settings.maxYear = ChallengeCalendar::Today().year;
  if (engine::GameObject* grid = gridContent.Get())
    for (const auto& child : grid->children()) {
      // The templates may themselves be children of the grid; they are spared because the clones
      // below are made from them.
      if ((dayEleUITemplate && child.get() == dayEleUITemplate->gameObject()) ||
          (weekDayHeaderTemplate && child.get() == weekDayHeaderTemplate->gameObject()))
        continue;
      engine::Destroy(child.get());
    }
  SpawnWeekHeaders();
  GenerateGrid();
  UpdateCalendarUI();
  CheckButtonState();
  if (ChallengeCalenderProgress* p = progress.Get()) p->InitProgressLayout(shown_.month, shown_.year);
}

void ChallengeCalenderPopup::SpawnWeekHeaders() {
  WeekDayUI* templ = weekDayHeaderTemplate.Get();
  engine::GameObject* grid = gridContent.Get();
  if (templ) templ->gameObject()->SetActive(false);
  if (!settings.showWeekHeaders || !templ || !grid) return;
  static const char* kNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int32_t i = 0; i < 7; ++i) {
    engine::GameObject* o = engine::SceneLoader::Clone(*templ->gameObject(), grid);
    if (!o) continue;
    o->SetActive(true);
    // Shifts the names by the configured first day. With weekStartDay 1, column 0 is Mon and
    // column 6 gives (6 + 1) % 7 = 0, which is Sun. The red colour follows the weekday, not the
    // column.
    const int32_t wd = (i + int32_t(settings.weekStartDay)) % 7;
    if (auto* h = o->GetComponent<WeekDayUI>()) h->SetTitle(kNames[wd], wd == 0 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 0, 1});
  }
}

void ChallengeCalenderPopup::GenerateGrid() {
  DayEleUI* templ = dayEleUITemplate.Get();
  engine::GameObject* grid = gridContent.Get();
  if (templ) templ->gameObject()->SetActive(false);
  if (!templ || !grid) {
    spdlog::error("[ChallengeCalenderPopup] no grid or day cell template; the calendar shows no days");
    return;
  }
  // Six rows of seven cover the longest case: a 31-day month starting in the last column needs 6 +
  // 31 = 37 cells.
  for (int32_t i = 0; i < 42; ++i) {
    engine::GameObject* o = engine::SceneLoader::Clone(*templ->gameObject(), grid);
    if (!o) continue;
    o->SetActive(true);
    auto* cell = o->GetComponent<DayEleUI>();
    if (!cell) continue;
    // Cells start hidden; UpdateCalendarUI reveals those the month uses.
    cell->SetActive(false);
    cellSubs_.push_back(cell->OnClickDay.Connect(cell->Id(), [this](DayEleUI* c) { HandleDayClicked(c); }));
    cells_.emplace_back(cell);
  }
}

// Refills the existing cells for shown_. The title uses one text key per month, such as
// key_month_3, with the year as its argument.
void ChallengeCalenderPopup::UpdateCalendarUI() {
  if (LocalizedText* title = monthYearText.Get()) {
    title->Init();
    title->SetText(fmt::format("key_month_{}", shown_.month), std::vector<std::string>{std::to_string(shown_.year)});
  }
  const std::vector<CalendarCell> grid = BuildMonthGrid(shown_.year, shown_.month, settings, dailyModeConfig.Get());
  for (size_t i = 0; i < cells_.size() && i < grid.size(); ++i) {
    DayEleUI* cell = cells_[i].Get();
    if (!cell) continue;
    if (!grid[i].visible) {
      // A hidden cell still takes the new data; otherwise it would keep a date from the month
      // shown before, and CellOf could find it by that date.
      cell->data = grid[i].data;
      cell->SetActive(false);
      continue;
    }
    cell->SetActive(true);
    cell->Setup(grid[i].data);
  }
}

// An arrow is hidden when the month on its side is outside the allowed range.
void ChallengeCalenderPopup::CheckButtonState() {
  screenparts::SetShown(preBtn, settings.IsValidDate(shown_.AddMonths(-1)));
  screenparts::SetShown(nextBtn, settings.IsValidDate(shown_.AddMonths(1)));
}

// Day 1 exists in every month, so stepping from shown_ never starts from a day the next month
// lacks. The selection is cleared because the cell under the marker is about to show another date.
void ChallengeCalenderPopup::ShowMonth(const CalendarDate& month) {
  shown_ = {month.year, month.month, 1};
  ClearSelection();
  UpdateCalendarUI();
  CheckButtonState();
}

void ChallengeCalenderPopup::PreMonth() {
  const CalendarDate m = shown_.AddMonths(-1);
  if (settings.IsValidDate(m)) ShowMonth(m);
}

void ChallengeCalenderPopup::NextMonth() {
  const CalendarDate m = shown_.AddMonths(1);
  if (settings.IsValidDate(m)) ShowMonth(m);
}

// Forgets the selected day and hides everything that depends on it, so the start handlers return
// early until a day is picked again.
void ChallengeCalenderPopup::ClearSelection() {
  selected_.reset();
  screenparts::SetShown(playBtn, false);
  screenparts::SetShown(unCompleteBtnGroup, false);
  screenparts::SetShown(completedMark, false);
  screenparts::SetShown(daySelectedVisual, false);
}

DayEleUI* ChallengeCalenderPopup::CellOf(const CalendarDate& date) const {
  // Matches the shown month's own days and passes over cells of any other type. Returns nullptr
  // when the date is not on show, which HandleDayClicked ignores.
  for (const auto& c : cells_)
    if (DayEleUI* cell = c.Get(); cell && cell->data.Date() == date &&
                                  (cell->data.type == DayType::CurrentMonth_Past || cell->data.type == DayType::CurrentMonth_Today ||
                                   cell->data.type == DayType::CurrentMonth_Future))
      return cell;
  return nullptr;
}

void ChallengeCalenderPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  Build();
  screenparts::SetShown(coinBtn, UserData::Coin() >= COIN);
  // Every show starts on today's month with today selected, and the bar is today's month.
  const CalendarDate today = ChallengeCalendar::Today();
  ShowMonth(today);
  if (ChallengeCalenderProgress* p = progress.Get()) {
    // The popup outlives a single show, so the month may have changed since the layout was built.
    // The chests are recreated just in that case; their state is refreshed on every show.
    if (p->Month() != today.month || p->Year() != today.year) p->InitProgressLayout(today.month, today.year);
    p->UpdateProgressState(ChallengeCalendar::GetCurrentMonthCompletedCount());
  }
  // Needs ShowMonth first: CellOf finds today's cell by the dates that call has just put in the
  // grid.
  HandleDayClicked(CellOf(today));
}

// Selects a day and shows at most one of play, completed mark or replay buttons. A day with no
// action is still selected and marked, with all three hidden.
void ChallengeCalenderPopup::HandleDayClicked(DayEleUI* cell) {
  if (!cell) return;
  const CalendarDate date = cell->data.Date();
  const ECalendarDayAction action = ActionOf(date);
  screenparts::SetShown(playBtn, action == ECalendarDayAction::Play);
  screenparts::SetShown(completedMark, action == ECalendarDayAction::Completed);
  screenparts::SetShown(unCompleteBtnGroup, action == ECalendarDayAction::Replay);
  selected_ = date;
  if (engine::GameObject* marker = daySelectedVisual.Get()) {
    // The marker is moved under the pressed cell, and its position is zeroed afterwards so that it
    // sits at its new parent's origin.
    marker->SetParent(cell->gameObject());
    marker->SetActive(true);
    if (auto* r = marker->GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({0, 0});
    marker->transform().SetLocalPosition({0, 0});
  }
}

// Starts the level of a day whose right to start the caller has already checked. loading_ is set
// first, so further presses do nothing until the start finishes or fails.
void ChallengeCalenderPopup::StartDay(const CalendarDate& date) {
  loading_ = true;
  loadSub_ = {};
  // Listening begins before SetMode, so a completion raised during that call is not missed.
  if (onLevelLoadComplete) loadSub_ = onLevelLoadComplete->Listen([this] { OnLevelLoadComplete(); });
  const DailyModeConfigType type =
      dailyModeConfig ? dailyModeConfig->GetDailyModeConfigData(date.day).configType : DailyModeConfigType::Normal;
  // Hard days use the hard settings; other types, and a missing config, use the easy ones.
  GameModeData* mode = type == DailyModeConfigType::Hard ? dailyHardSettings.Get() : dailyEasySettings.Get();
  DayData day;
  day.day = date.day;
  day.month = date.month;
  day.year = date.year;
  day.dailyModeType = type;
  day.dayEleType = ChallengeCalendar::GetStatus(date.year, date.month, date.day);
  // The chosen day is stored before the mode is set, so whatever the mode change triggers can
  // already read it.
  ChallengeCalendar::SetSelectedDayData(day);
  const int32_t level = LevelOf(date);
  if (dailyEasySettings) dailyEasySettings->SetLevelData(level);
  if (dailyHardSettings) dailyHardSettings->SetLevelData(level);
  engine::Report::Line("calendar", fmt::format("play {}-{}-{} level {}", date.year, date.month, date.day, level));
  if (!gameModeSetup || !mode) {
    spdlog::error("[ChallengeCalenderPopup] no game-mode holder or daily mode; the day's level cannot start");
    // Without a mode no completion will follow, so the loading state is undone here and the popup
    // accepts presses again.
    loading_ = false;
    loadSub_ = {};
    return;
  }
  gameModeSetup->SetMode(mode);
  // With no event to wait for, the scene is requested straight away.
  if (!onLevelLoadComplete) OnLevelLoadComplete();
}

// Ends a pending start by asking for the gameplay scene. An event that arrives with no start
// pending is ignored.
void ChallengeCalenderPopup::OnLevelLoadComplete() {
  if (!loading_) return;
  loadSub_ = {};
  if (loadSceneEvent) loadSceneEvent->Raise(std::string("gameplay"));
  loading_ = false;
}

void ChallengeCalenderPopup::OnPlayBtnClick() {
  if (loading_ || !selected_) return;
  // The day may have changed since the selection: today's cell picked before midnight and pressed
  // after it is a past day. The buttons are then refreshed for its new action instead of starting
  // it.
  if (ActionOf(*selected_) != ECalendarDayAction::Play) {
    spdlog::info("[ChallengeCalenderPopup] the selected day is no longer today's challenge");
    HandleDayClicked(CellOf(*selected_));
    return;
  }
  StartDay(*selected_);
}

void ChallengeCalenderPopup::OnCoinbtnClick() {
  if (loading_ || !selected_) return;
  const CalendarDate date = *selected_;
  // Checked before the coins are taken, so a day that can no longer be replayed costs nothing.
  if (ActionOf(date) != ECalendarDayAction::Replay) {
    spdlog::info("[ChallengeCalenderPopup] {}-{}-{} is not a missed day now; nothing is charged", date.year, date.month, date.day);
    HandleDayClicked(CellOf(date));
    return;
  }
  // A failed payment ends here, with nothing tracked and no level started.
  if (!UserData::TrySpendCoin(COIN)) return;
  if (trackingResourceSpendAnalytics)
    trackingResourceSpendAnalytics->TrackEvent("currency", "coin", COIN, "exchange", Placement());
  StartDay(date);
}

// Offers a replay for watching an ad. The answer comes later, so the callback keeps a Ref to the
// popup and a copy of the date rather than relying on the present state.
void ChallengeCalenderPopup::OnAdsBtnClick() {
  if (loading_ || !rewardAd || !selected_) return;
  const CalendarDate date = *selected_;
  if (ActionOf(date) != ECalendarDayAction::Replay) return;
  engine::Ref<ChallengeCalenderPopup> self(this);
  rewardAd->Show(Placement(), {}, [self, date] {
    ChallengeCalenderPopup* p = self.Get();
    // The answer replays the day the ad was asked for, and only while it is still selected and missed.
    if (!p || p->loading_ || !p->selected_ || !(*p->selected_ == date) || ActionOf(date) != ECalendarDayAction::Replay) {
      spdlog::info("[ChallengeCalenderPopup] the ad's answer came for a day no longer to replay");
      return;
    }
    p->StartDay(date);
  }, {}, this);
}

void ChallengeCalenderPopup::Reflect(engine::TypeBuilder<ChallengeCalenderPopup>& t) {
  t.Base<PopupUI>();
  t.Field("settings", &ChallengeCalenderPopup::settings)
      .Field("dailyModeConfig", &ChallengeCalenderPopup::dailyModeConfig)
      .Field("gameModeSetup", &ChallengeCalenderPopup::gameModeSetup)
      .Field("dailyEasySettings", &ChallengeCalenderPopup::dailyEasySettings)
      .Field("dailyHardSettings", &ChallengeCalenderPopup::dailyHardSettings)
      .Field("gridContent", &ChallengeCalenderPopup::gridContent)
      .Field("dayEleUITemplate", &ChallengeCalenderPopup::dayEleUITemplate)
      .Field("weekDayHeaderTemplate", &ChallengeCalenderPopup::weekDayHeaderTemplate)
      .Field("monthYearText", &ChallengeCalenderPopup::monthYearText)
      .Field("preBtn", &ChallengeCalenderPopup::preBtn)
      .Field("nextBtn", &ChallengeCalenderPopup::nextBtn)
      .Field("playBtn", &ChallengeCalenderPopup::playBtn)
      .Field("unCompleteBtnGroup", &ChallengeCalenderPopup::unCompleteBtnGroup)
      .Field("coinBtn", &ChallengeCalenderPopup::coinBtn)
      .Field("daySelectedVisual", &ChallengeCalenderPopup::daySelectedVisual)
      .Field("completedMark", &ChallengeCalenderPopup::completedMark)
      .Field("progress", &ChallengeCalenderPopup::progress)
      .Field("loadSceneEvent", &ChallengeCalenderPopup::loadSceneEvent)
      .Field("onLevelLoadComplete", &ChallengeCalenderPopup::onLevelLoadComplete)
      .Field("rewardAd", &ChallengeCalenderPopup::rewardAd)
      .Field("trackingResourceSpendAnalytics", &ChallengeCalenderPopup::trackingResourceSpendAnalytics);
  // These handlers are published by name. The month and start handlers test their own conditions,
  // so they do not depend on the matching button being hidden.
  t.Method("PreMonth", &ChallengeCalenderPopup::PreMonth)
      .Method("NextMonth", &ChallengeCalenderPopup::NextMonth)
      .Method("OnPlayBtnClick", &ChallengeCalenderPopup::OnPlayBtnClick)
      .Method("OnCoinbtnClick", &ChallengeCalenderPopup::OnCoinbtnClick)
      .Method("OnAdsBtnClick", &ChallengeCalenderPopup::OnAdsBtnClick)
      .Method("Close", &ChallengeCalenderPopup::Close);
}

}  // namespace game
