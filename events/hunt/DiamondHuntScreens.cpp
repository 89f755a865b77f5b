/*
 * Puts the weekly hunt on screen: the button and popups that open it, the ladder of level cells,
 * the bar widget that pours the pool and pays levels, and the in-level display with its flying
 * diamonds. The paying path is a loop in the bar widget: a pool change schedules a delayed pour,
 * the pour changes a level's value, the bar runs to the new fill, and a full level is paid and
 * schedules the next pour. The widgets share one hunt asset, whose pourer claim picks the widget
 * that pays. Callbacks that may outlive their widget hold a Ref and test it before use.
 */
#include "events/hunt/DiamondHuntScreens.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "events/ScreenParts.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UISystem.h"
#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "ui/placement/Placement.h"
#include "ui/rewardgroups/RewardGroupConfig.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/timer/TimerUI.h"

namespace game {
namespace {

// Climbs from `hit` through its parents until it meets `root`. The root counts as being under
// itself, and a null `hit` gives false.
bool HuntIsUnder(engine::GameObject* hit, engine::GameObject* root) {
  for (engine::GameObject* o = hit; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (o == root) return true;
  return false;
}

/// x rounded to the nearest integer, halves to even.
int32_t RoundHalfEven(float x) { return int32_t(std::nearbyint(x)); }

}  // namespace

// ---- DiamondHuntButton ----

void DiamondHuntButton::OnClick() {
  DiamondHuntData* hunt = diamondHuntData.Get();
  PopupManagerBase* m = RequireManager();
  if (!hunt || !m) return;
  // Once the first start is recorded, a click goes straight to the ladder; until then it offers
  // the start popup.
  if (hunt->IsFirstStart()) {
    Show();
    return;
  }
  m->Show<DiamondHuntStartPopup>(true, true, {}, isAutoOpen_ ? PopupShowOption::Enqueue : PopupShowOption::DoNothing);
  // The popup has to be shown before it is fetched here, since the listener is attached to the
  // popup instance.
  if (DiamondHuntStartPopup* start = m->GetPopup<DiamondHuntStartPopup>()) {
    engine::Ref<DiamondHuntButton> self(this);
    // The popup can raise this after the button has gone, so the button is looked up through the
    // Ref again. The first start is recorded before the ladder opens, so the next click skips the
    // start popup.
    startSubscription_ = start->OnStartEvent.Connect(start->Id(), [self] {
      DiamondHuntButton* b = self.Get();
      if (!b || !b->diamondHuntData) return;
      b->diamondHuntData->FirstStart();
      b->Show();
    });
  }
}

void DiamondHuntButton::Show() {
  if (PopupManagerBase* m = RequireManager())
    m->Show<DiamondHuntPopup>(true, true, {}, isAutoOpen_ ? PopupShowOption::Enqueue : PopupShowOption::DoNothing);
}

void DiamondHuntButton::Reflect(engine::TypeBuilder<DiamondHuntButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("diamondHuntData", &DiamondHuntButton::diamondHuntData);
  t.Method("OnClick", &DiamondHuntButton::OnClick);
}

// ---- DiamondHuntStartPopup ----

void DiamondHuntStartPopup::OnStart() {
  // The listeners must run before `Close`, which clears the list; the other way round the ladder
  // would not open. A listener's error is logged here instead of keeping the popup from closing.
  OnStartEvent.ForEach(false, [](const char* e) { spdlog::error("[DiamondHuntStartPopup] start listener: {}", e); });
  Close();
}

void DiamondHuntStartPopup::Close() {
  // Dropping the listeners on every close keeps a later showing of the same popup from calling
  // those of an earlier one. Closing without starting also leaves the first start unrecorded, so
  // the button offers this popup again.
  OnStartEvent.Clear();
  PopupUI::Close();
}

void DiamondHuntStartPopup::Reflect(engine::TypeBuilder<DiamondHuntStartPopup>& t) {
  t.Base<PopupUI>();
  t.Method("OnStart", &DiamondHuntStartPopup::OnStart).Method("Close", &DiamondHuntStartPopup::Close);
}

// ---- DiamondHuntElementUI ----

bool DiamondHuntElementUI::IsComplete() const { return data_ && data_->IsComplete(); }
// Collectable is the state between completion and claim: complete but unclaimed gives true, while
// incomplete or already claimed gives false.
bool DiamondHuntElementUI::IsCanCollect() const { return data_ && !data_->IsClaimed() && data_->IsComplete(); }
void DiamondHuntElementUI::Setup(DiamondHuntLevelRewardData* data) { data_ = data; }

void DiamondHuntElementUI::UpdateUI() {
  DiamondHuntLevelRewardData* d = data_.Get();
  if (!d) return;
  // The reward row is built on the first call that has a parent and a config; later calls reuse
  // `row_` and refill it.
  if (!row_ && rewardGroupParent && config) {
    engine::GameObject* parent = rewardGroupParent.Get();
    // Whatever stands under the parent is removed first, so the new row is its one remaining
    // reward row.
    for (const auto& child : parent->children()) engine::Destroy(child.get());
    // The template depends on whether the reward is a chest and on the chest's type. An empty key
    // means no row is made, and the rest of the element is still drawn.
    const std::string key = config->GetGroupTemplate(d->IsChest(), d->ChestRewardType());
    if (!key.empty())
      if (engine::GameObject* o = engine::SceneLoader::Instantiate(key, parent->scene(), parent))
        row_ = o->GetComponent<game::RewardGroupUI>();
  }
  if (game::RewardGroupUI* row = row_.Get()) row->SetUp(d->ListReward(), nullptr);
  // The message button is for rewards that are not chests. The bubble is closed next, so a popup
  // shown again starts with it shut.
  screenparts::SetShown(buttonShenMessage, !d->IsChest());
  SetBubble(false);
  RefreshUI();
}

// Redraws what changes with the level's state without touching the reward row, so level events can
// call it often.
void DiamondHuntElementUI::RefreshUI() {
  DiamondHuntLevelRewardData* d = data_.Get();
  if (!d) return;
  if (d->IsChangeBg() && bgImg && d->Bg()) {
    bgImg->sprite = d->Bg();
    // The rect takes the new sprite's own size, otherwise the picture would be stretched to the
    // size of the old one.
    if (auto* rect = bgImg->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(d->Bg()->size());
  }
  if (completeActiveUI) completeActiveUI->UpdateUI(IsComplete());
  // This one receives the inverted flag. A complete, unclaimed reward passes true to
  // `completeActiveUI` and false here; after the claim both receive true.
  if (collectActiveUI) collectActiveUI->UpdateUI(!IsCanCollect());
}

void DiamondHuntElementUI::Claim() {
  DiamondHuntLevelRewardData* d = data_.Get();
  if (!d || !IsCanCollect()) return;  // a paid reward never pays again
  if (onPlaySoundEvent && soundClaim) onPlaySoundEvent->Raise(soundClaim.Get());
  // The claim is stored before the grant, so a second call stops at `IsCanCollect`. `RefreshUI`
  // comes last because it draws from this flag.
  d->SetIsClaimed(true);
  if (rewardManager) rewardManager->Collect(d->ListReward(), EResourceReason::reward, "battle_pass_popup");
  if (game::RewardGroupUI* row = row_.Get()) row->CreateResource();
  RefreshUI();
}

// Keeps the flag and the object's visibility together; `Tick` and the toggle go by the flag alone.
void DiamondHuntElementUI::SetBubble(bool open) {
  bubbleOpen_ = open;
  screenparts::SetShown(broadMessage, open);
}

void DiamondHuntElementUI::ShowBroadMessage() { SetBubble(!bubbleOpen_); }

void DiamondHuntElementUI::Tick() {
  if (!bubbleOpen_) return;
  engine::Engine* e = engine::Engine::Current();
  if (!e || !e->input().pointerPressedThisFrame) return;
  engine::GameObject* hit = e->ui().Raycast(e->input().pointerPosition);
  // A press on this element or anything below it leaves the bubble alone. If it closed here, a
  // message button inside the element would find it shut and toggle it open again.
  if (hit && HuntIsUnder(hit, gameObject())) return;
  SetBubble(false);
}

void DiamondHuntElementUI::Reflect(engine::TypeBuilder<DiamondHuntElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("bgImg", &DiamondHuntElementUI::bgImg)
      .Field("rewardGroupParent", &DiamondHuntElementUI::rewardGroupParent)
      .Field("config", &DiamondHuntElementUI::config)
      .Field("completeActiveUI", &DiamondHuntElementUI::completeActiveUI)
      .Field("collectActiveUI", &DiamondHuntElementUI::collectActiveUI)
      .Field("rewardManager", &DiamondHuntElementUI::rewardManager)
      .Field("broadMessage", &DiamondHuntElementUI::broadMessage)
      .Field("buttonShenMessage", &DiamondHuntElementUI::buttonShenMessage)
      .Field("onPlaySoundEvent", &DiamondHuntElementUI::onPlaySoundEvent)
      .Field("soundClaim", &DiamondHuntElementUI::soundClaim);
  t.Method("Claim", &DiamondHuntElementUI::Claim).Method("ShowBroadMessage", &DiamondHuntElementUI::ShowBroadMessage);
}

// ---- DiamondHuntLevelUI ----

void DiamondHuntLevelUI::SetUp(DiamondHuntLevelData* data, int32_t count) {
  data_ = data;
  count_ = count;
  // Starting from the level's present value makes the first draw set the bar directly; the bar
  // animates once the value differs from this. Without data, -1 stands for no value.
  cachedValue_ = data ? data->Value() : -1;
  // `count` is the level's number counted from 1. The first level hides its progress group, the
  // others show it.
  screenparts::SetShown(processGroup, count > 1);
  // The old subscriptions are dropped first, so a cell given another level, or none, stops
  // listening to the previous one.
  unlockSub_ = {};
  valueSub_ = {};
  if (data) {
    unlockSub_ = data->OnUnlockChangedEvent.Connect(data->Id(), [this] { OnUnlocked(); });
    valueSub_ = data->OnValueChangedEvent.Connect(data->Id(), [this] { OnValueChanged(); });
  }
  // Without a level the element gets null, and its `UpdateUI` and `RefreshUI` then return without
  // drawing.
  if (DiamondHuntElementUI* e = elementUI.Get()) e->Setup(data ? data->RewardData() : nullptr);
}

void DiamondHuntLevelUI::UpdateUI() {
  screenparts::ShowText(txtCount.Get(), "{0}", {std::to_string(count_)});
  if (DiamondHuntElementUI* e = elementUI.Get()) e->UpdateUI();
  RefreshUI();
  // Zero time sets the fill at once; the animated path is left to the unlock and value events.
  UpdateProcessUI(0);
}

void DiamondHuntLevelUI::RefreshUI() {
  if (DiamondHuntElementUI* e = elementUI.Get()) e->RefreshUI();
  if (countActiveUI) countActiveUI->UpdateUI(IsComplete());
  screenparts::SetShown(lockUI, !IsUnlock());
}

bool DiamondHuntLevelUI::IsUnlock() const { return data_ && data_->IsUnlocked(); }
// A level that has reached its goal shows as complete even before it is paid and marked done.
bool DiamondHuntLevelUI::IsComplete() const { return data_ && (data_->IsDone() || data_->IsComplete()); }

// The bar is redrawn as well, because a locked level shows an empty bar whatever value it holds.
void DiamondHuntLevelUI::OnUnlocked() {
  RefreshUI();
  UpdateProcessUI(timeProcessRun);
}

void DiamondHuntLevelUI::OnValueChanged() {
  RefreshUI();
  UpdateProcessUI(timeProcessRun);
}

void DiamondHuntLevelUI::UpdateProcessUI(float time) {
  engine::Image* bar = processValue.Get();
  DiamondHuntLevelData* d = data_.Get();
  if (!bar || !d) return;
  if (!d->IsUnlocked()) {
    bar->fillAmount = 0;
    return;
  }
  // A done level is full whatever its stored value. A goal of zero or less also counts as full,
  // which keeps the division below away from zero.
  if (d->Point() <= 0 || d->IsDone()) {
    bar->fillAmount = 1;
    return;
  }
  const int32_t value = d->Value();
  // A value of 3 with a goal of 12 fills 0.25 of the bar; 15 of 12 is clamped to 1.
  const float target = std::clamp(float(value) / float(d->Point()), 0.f, 1.f);
  // A value that has already been drawn is set directly, so an event that leaves it unchanged
  // starts no animation.
  if (time <= 0 || value == cachedValue_) {
    bar->fillAmount = target;
    return;
  }
  // The running animation is stopped before a new one starts, so two of them don't write the same
  // bar. The new one begins at whatever fill the bar has then.
  fill_.Kill();
  engine::Ref<engine::Image> img(bar);
  // `cachedValue_` moves on when the run completes. A run killed halfway leaves the old value
  // there, so the next timed update animates to the new one again.
  fill_ = engine::Tween::To<float>(
              this, [img] { return img ? img->fillAmount : 0.f; }, [img](float x) { if (img) img->fillAmount = x; }, target, time)
              .SetUpdate(true)
              .OnComplete([this, value] { cachedValue_ = value; });
}

void DiamondHuntLevelUI::CleanUp() {
  SceneEntity::CleanUp();
  unlockSub_ = {};
  valueSub_ = {};
}

// The fill animation calls back into this cell, so it is stopped when the cell is disabled.
void DiamondHuntLevelUI::DoDisable() { fill_.Kill(); }

void DiamondHuntLevelUI::Reflect(engine::TypeBuilder<DiamondHuntLevelUI>& t) {
  t.Base<SceneEntity>();
  t.Field("countActiveUI", &DiamondHuntLevelUI::countActiveUI)
      .Field("txtCount", &DiamondHuntLevelUI::txtCount)
      .Field("lockUI", &DiamondHuntLevelUI::lockUI)
      .Field("elementUI", &DiamondHuntLevelUI::elementUI)
      .Field("processGroup", &DiamondHuntLevelUI::processGroup)
      .Field("processValue", &DiamondHuntLevelUI::processValue)
      .Field("timeProcessRun", &DiamondHuntLevelUI::timeProcessRun);
}

// ---- DiamondHuntPopup ----

void DiamondHuntPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  DiamondHuntData* hunt = diamondHuntData.Get();
  // The cells are built on the first showing that has all the parts; later showings keep them and
  // just redraw.
  if (cells_.empty() && hunt && content && levelCellTemplate) {
    engine::GameObject* parent = content.Get();
    // Leftover children of the content are cleared, but the template is spared because it is
    // cloned below.
    for (const auto& child : parent->children())
      if (child.get() != levelCellTemplate->gameObject()) engine::Destroy(child.get());
    // Cells are made from the last level down, so three levels stand as 3, 2, 1 from the top of
    // the list. `ScrollToCenter` turns level indices round to match and relies on one cell per
    // level in this order.
    for (int32_t n = hunt->Count(); n >= 1; --n) {
      engine::GameObject* o = engine::SceneLoader::Clone(*levelCellTemplate->gameObject(), parent);
      if (!o) continue;
      // A clone of an inactive template would be inactive too, so the cell is switched on
      // explicitly.
      o->SetActive(true);
      if (auto* cell = o->GetComponent<DiamondHuntLevelUI>()) {
        // `n` is the number shown to the player, counted from 1, while the level list is indexed
        // from 0.
        cell->SetUp(hunt->listLevelData[size_t(n - 1)].Get(), n);
        cells_.emplace_back(cell);
      }
    }
    // The template has served its purpose and is hidden so that it doesn't appear as an extra
    // level.
    levelCellTemplate->gameObject()->SetActive(false);
  }
  UpdateUI();
}

void DiamondHuntPopup::AfterShow() {
  PopupUI::AfterShow();
  UpdateLevel(timeScrollMove);
  if (!Data::Get<bool>(kFirstShowTutorialKey, false)) {
    // The flag is stored before the tutorial opens, so one that is interrupted isn't shown again
    // next time.
    Data::Set(kFirstShowTutorialKey, true);
    ShowTutorial();
  }
}

void DiamondHuntPopup::UpdateUI() {
  for (const auto& c : cells_)
    if (DiamondHuntLevelUI* cell = c.Get()) cell->UpdateUI();
}

void DiamondHuntPopup::UpdateLevel(float time) {
  DiamondHuntData* hunt = diamondHuntData.Get();
  // Without a hunt the index is -1, which `ScrollToCenter` takes as nothing to scroll to.
  ScrollToCenter(hunt ? hunt->GetLevelIndex(hunt->GetFocus()) : -1, time, {});
}

void DiamondHuntPopup::ShowTutorial() {
  if (WeeklyRankTutorialUI* t = tutorial.Get()) t->Show();
}

// Scrolls until the cell of the level at `index` stands in the middle of the view, as far as the
// ends of the content allow. `onComplete` is also called when there is nothing to scroll, so a
// caller waiting for it isn't left hanging.
void DiamondHuntPopup::ScrollToCenter(int32_t index, float time, std::function<void()> onComplete) {
  engine::ScrollRect* scroll = scrollRect.Get();
  engine::GameObject* parent = content.Get();
  // With three levels, index 0 is the last cell, `cells_[2]`. A cell that has been destroyed is
  // treated like an index out of range.
  if (!scroll || !parent || index < 0 || size_t(index) >= cells_.size() || !cells_[cells_.size() - 1 - size_t(index)]) {
    if (onComplete) onComplete();
    return;
  }
  // The cells stand last level first: list position `index` is counted from the bottom.
  engine::GameObject* cell = cells_[cells_.size() - 1 - size_t(index)]->gameObject();
  auto* contentRect = parent->GetComponent<engine::RectTransform>();
  auto* viewRect = scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>();
  if (!contentRect || !viewRect) {
    if (onComplete) onComplete();
    return;
  }
  const engine::Rect c = contentRect->rect();
  // The cell's world position is brought into the content's own space, so the result doesn't
  // depend on where the content is scrolled now.
  const float y = contentRect->transform().LocalToWorld().Inverse().Apply(cell->transform().position()).y;
  const float half = viewRect->rect().h * 0.5f;
  // `top` and `bottom` are the highest and lowest points the view's centre can reach. With content
  // from 0 to 1000 and a view 400 high they are 800 and 200: a cell at 500 gives (500 - 200) / 600
  // = 0.5, and one at 100 is clamped to 0. When content and view are equally high the two
  // coincide, and the target is 0 instead of a division by zero.
  const float top = c.y + c.h - half;
  const float bottom = c.y + half;
  const float target = std::abs(top - bottom) < 1e-3f ? 0.f : std::clamp((y - bottom) / (top - bottom), 0.f, 1.f);
  // An earlier scroll is stopped first, otherwise both would pull the list at once.
  scroll_.Kill();
  engine::Ref<engine::ScrollRect> s(scroll);
  scroll_ = engine::Tween::To<float>(
                this, [s] { return s ? s->verticalNormalizedPosition() : 0.f; },
                [s](float v) { if (s) s->SetVerticalNormalizedPosition(v); }, target, std::max(time, 0.f))
                .SetEase(easeScroll)
                .SetUpdate(true)
                .OnComplete([onComplete] { if (onComplete) onComplete(); });
}

void DiamondHuntPopup::DoDisable() {
  PopupUI::DoDisable();
  scroll_.Kill();
}

void DiamondHuntPopup::Reflect(engine::TypeBuilder<DiamondHuntPopup>& t) {
  t.Base<PopupUI>();
  t.Field("diamondHuntData", &DiamondHuntPopup::diamondHuntData)
      .Field("content", &DiamondHuntPopup::content)
      .Field("levelCellTemplate", &DiamondHuntPopup::levelCellTemplate)
      .Field("scrollRect", &DiamondHuntPopup::scrollRect)
      .Field("timeScrollMove", &DiamondHuntPopup::timeScrollMove)
      .Field("easeScroll", &DiamondHuntPopup::easeScroll)
      .Field("tutorial", &DiamondHuntPopup::tutorial);
  t.Method("ShowTutorial", &DiamondHuntPopup::ShowTutorial).Method("Close", &DiamondHuntPopup::Close);
}

// ---- DiamondHuntProcessUI ----

DiamondHuntLevelData* DiamondHuntProcessUI::LevelDataCurrent() const {
  DiamondHuntData* hunt = diamondHuntData.Get();
  if (!hunt) return nullptr;
  if (DiamondHuntLevelData* c = hunt->GetLevelDataCurrent()) return c;
  return hunt->GetFirstOfList();
}

game::RewardGroupUI* DiamondHuntProcessUI::Row() const {
  RewardGroupConfigUI* ui = rewardGroupConfigUI.Get();
  return ui ? ui->RewardGroupUI() : nullptr;
}

void DiamondHuntProcessUI::Awake() {
  SceneEntity::Awake();
  screenparts::SetShown(blockUI, false);
}

void DiamondHuntProcessUI::Subscribe() {
  DiamondHuntData* hunt = diamondHuntData.Get();
  // Calling this repeatedly does no harm: a widget that already pours returns here. So does one
  // set not to update at runtime, or one whose hunt is complete, leaving the claim free.
  if (!hunt || pouring_ || !isUpdateRuntime || hunt->IsComplete()) return;
  // One widget pours and pays: a second one with the same role only displays.
  if (!hunt->ClaimPourer(this)) {
    spdlog::info("[DiamondHuntProcessUI] another widget pours the hunt; this one only displays");
    return;
  }
  pouring_ = true;
  subs_.push_back(hunt->OnPointChanged.Connect(hunt->Id(), [this] { RefreshData(); }));
  // Every level is listened to, since the current one moves on as levels are paid.
  for (const auto& l : hunt->listLevelData)
    if (l) subs_.push_back(l->OnValueChangedEvent.Connect(l->Id(), [this] { UpdateProcess(); }));
}

void DiamondHuntProcessUI::Initialize() {
  SceneEntity::Initialize();
  Subscribe();
  SetBlock(false);
  // The reset is followed whether or not this widget got the pour, so widgets that just display
  // also redraw for the new week.
  if (DiamondHuntData* hunt = diamondHuntData.Get())
    resetSub_ = hunt->OnReset.Connect(hunt->Id(), [this] {
      // A widget made while the hunt was complete takes the pour once a new week starts.
      Subscribe();
      RefreshUI();
    });
}

void DiamondHuntProcessUI::CleanUp() {
  SceneEntity::CleanUp();
  subs_.clear();
  resetSub_ = {};
  // The claim is handed back by the widget that holds it, which lets another one take over the
  // pour.
  if (pouring_ && diamondHuntData) diamondHuntData->ReleasePourer(this);
  pouring_ = false;
}

void DiamondHuntProcessUI::DoEnable() {
  SetBlock(false);
  // Disabling the widget can cut off a reward animation before its payment callback. Clearing the
  // flag here keeps the widget from waiting for that payment for good.
  paying_ = false;
  DefaultUI();
  // The pool may have grown while the widget was disabled, so a pour is scheduled on return.
  if (isUpdateRuntime) RefreshData();
}

// Stops the timer, the waiting pour and the bar. The pour claim and the subscriptions stay until
// `CleanUp`.
void DiamondHuntProcessUI::DoDisable() {
  if (TimerUI* t = timerUI.Get()) t->Clear();
  pending_.Cancel();
  fill_.Kill();
}

void DiamondHuntProcessUI::RefreshData() {
  // Each call restarts the wait, so three diamonds arriving in quick succession lead to one pour,
  // `delayUpdateTime` after the last.
  pending_.Cancel();
  engine::Ref<DiamondHuntProcessUI> self(this);
  pending_ = App::Delay(delayUpdateTime, [self] {
    DiamondHuntProcessUI* w = self.Get();
    if (w && w->diamondHuntData) w->diamondHuntData->UpdateLevel();
  });
}

void DiamondHuntProcessUI::ShowCount(int32_t value, int32_t goal) {
  screenparts::ShowText(txtCount.Get(), stringTextCountFormat, {std::to_string(value), std::to_string(goal)});
}

void DiamondHuntProcessUI::UpdateReward() {
  DiamondHuntLevelData* level = LevelDataCurrent();
  if (RewardGroupConfigUI* r = rewardGroupConfigUI.Get(); r && level) r->Setup(level->RewardData());
}

// Draws the widget from the stored state without animation. It also stores the hunt's unlock once
// the player's level is high enough.
void DiamondHuntProcessUI::DefaultUI() {
  DiamondHuntData* hunt = diamondHuntData.Get();
  DiamondHuntLevelData* level = LevelDataCurrent();
  UpdateReward();
  if (level) {
    const int32_t goal = level->Point();
    if (engine::Image* bar = processValue.Get())
      bar->fillAmount = goal > 0 ? std::clamp(float(level->Value()) / float(goal), 0.f, 1.f) : 1.f;
    ShowCount(level->Value(), goal);
  }
  if (hunt) {
    screenparts::ShowText(txtUnlock.Get(), stringFormatTextUnlock, {std::to_string(hunt->LevelUnlock())});
    // The unlock comes before the button is drawn, so the button reads the new state in the same
    // pass.
    if (hunt->IsLevelEnoughToUnlock()) hunt->Unlock();
    if (buttonActiveUI) buttonActiveUI->UpdateUI(hunt->IsUnlock());
    // The countdown is started for a hunt that is still running and open to the player's level.
    if (TimerUI* t = timerUI.Get(); t && !hunt->IsComplete() && hunt->IsLevelEnoughToUnlock()) t->SetUp(hunt->TimeRemain());
  }
  RefreshUI();
}

void DiamondHuntProcessUI::RefreshUI() {
  DiamondHuntData* hunt = diamondHuntData.Get();
  const bool running = hunt && !hunt->IsComplete();
  // `isActive` carries the same answer to whoever reads the variable as the one that shows or
  // hides `broad`.
  if (isActive) isActive->SetValue(running);
  screenparts::SetShown(broad, running);
}

void DiamondHuntProcessUI::SetBlock(bool on) { screenparts::SetShown(blockUI, on); }

bool DiamondHuntProcessUI::IsBlocked() const {
  engine::GameObject* b = blockUI.Get();
  return b && b->activeSelf();
}

void DiamondHuntProcessUI::UpdateProcess() {
  DiamondHuntLevelData* level = LevelDataCurrent();
  // The block goes up for the whole run. The paths below end in `OnComplete`, which lifts it or
  // keeps it up for a payment.
  SetBlock(true);
  // A value of zero, as after a reset, has no progress to animate.
  if (!level || level->Value() <= 0) {
    OnComplete();
    return;
  }
  engine::Image* bar = processValue.Get();
  const int32_t goal = level->Point();
  const float target = goal > 0 ? std::clamp(float(level->Value()) / float(goal), 0.f, 1.f) : 1.f;
  // The earlier run is brought to its end before the next begins, so two runs don't drive the bar
  // and the count together.
  fill_.Complete();
  if (!bar || timeProcessRun <= 0) {
    if (bar) bar->fillAmount = target;
    ShowCount(level->Value(), goal);
    OnComplete();
    return;
  }
  engine::Ref<engine::Image> img(bar);
  fill_ = engine::Tween::To<float>(
              this, [img] { return img ? img->fillAmount : 0.f; },
              [this, img, goal](float x) {
                if (img) img->fillAmount = x;
                // The number follows the bar: with a goal of 10, a fill of 0.25 shows 2 and 0.75
                // shows 8, since halves go to the even neighbour.
                ShowCount(RoundHalfEven(float(goal) * x), goal);
              },
              target, timeProcessRun)
              .SetEase(easeProcessRun)
              .SetUpdate(true)
              .OnComplete([this] { OnComplete(); });
}

void DiamondHuntProcessUI::OnComplete() {
  DiamondHuntData* hunt = diamondHuntData.Get();
  DiamondHuntLevelData* level = hunt ? hunt->GetLevelDataCurrent() : nullptr;
  // A payment starts when the current level has reached its goal, this widget owns the pour and no
  // other payment is under way.
  if (!level || level->Value() < level->Point() || !pouring_ || paying_) {
    // A bar run that ends during a payment must not lift the block; `Pay` decides about it then.
    if (!paying_) SetBlock(false);
    return;
  }
  // Set before the callback is handed over, because `pay` may run at once, and `Pay` clears the
  // flag.
  paying_ = true;
  // The level is fixed now: by the time the reward has flown, the hunt's current level may be
  // another one. Both Refs are resolved in the callback, and `Pay` accepts a level that has become
  // null.
  engine::Ref<DiamondHuntLevelData> paid(level);
  engine::Ref<DiamondHuntProcessUI> self(this);
  auto pay = [self, paid] {
    if (DiamondHuntProcessUI* w = self.Get()) w->Pay(paid.Get());
  };
  game::RewardGroupUI* row = Row();
  DiamondHuntLevelRewardData* reward = level->RewardData();
  // A level with nothing to show flying is paid at once.
  if (row && reward && !reward->ListReward().empty()) row->CreateResource(pay);
  else pay();
}

void DiamondHuntProcessUI::Pay(DiamondHuntLevelData* level) {
  // Cleared before any exit, so a refused payment leaves the widget ready for the next one.
  paying_ = false;
  DiamondHuntData* hunt = diamondHuntData.Get();
  if (!hunt || !level) {
    SetBlock(false);
    return;
  }
  // A week that ended meanwhile takes its ladder with it: nothing of it is paid.
  if (hunt->UpdateTime() || level->IsDone() || level->Value() < level->Point()) {
    // The weekly reset is checked first, so the done and goal tests see the new week's state. The
    // widget is then redrawn from what is stored now.
    DefaultUI();
    SetBlock(false);
    return;
  }
  DiamondHuntLevelRewardData* reward = level->RewardData();
  // Read before the flag is set below; read afterwards it would be true for every reward and the
  // grant would be skipped.
  const bool claimed = reward && reward->IsClaimed();
  // Claimed and done first, then the grant: whatever stops the game meanwhile, the level pays once.
  if (reward) reward->SetIsClaimed(true);
  level->Done();
  // A reward already claimed through the ladder's element isn't granted again; the level is still
  // marked done, so the ladder moves on.
  if (reward && !claimed && rewardManager) {
    RewardGroupUI* row = Row();
    rewardManager->Collect(reward->ListReward(), EResourceReason::reward, "diamond_hunt_process", row ? row->gameObject() : nullptr);
  }
  if (hunt->IsComplete()) {
    SetBlock(false);
  } else if (DiamondHuntLevelData* next = hunt->GetLevelDataCurrent()) {
    // The next level starts from an empty bar and the rest of the pool is poured after the usual
    // delay. With goals of 5 and 10 and a pool of 12, the first level is paid at 5 and the second
    // then runs up to 7 of 10.
    UpdateReward();
    if (engine::Image* bar = processValue.Get()) bar->fillAmount = 0;
    ShowCount(0, next->Point());
    RefreshData();
  }
  RefreshUI();
}

void DiamondHuntProcessUI::Reflect(engine::TypeBuilder<DiamondHuntProcessUI>& t) {
  t.Base<SceneEntity>();
  t.Field("broad", &DiamondHuntProcessUI::broad)
      .Field("isActive", &DiamondHuntProcessUI::isActive)
      .Field("diamondHuntData", &DiamondHuntProcessUI::diamondHuntData)
      .Field("timerUI", &DiamondHuntProcessUI::timerUI)
      .Field("rewardGroupConfigUI", &DiamondHuntProcessUI::rewardGroupConfigUI)
      .Field("isUpdateRuntime", &DiamondHuntProcessUI::isUpdateRuntime)
      .Field("delayUpdateTime", &DiamondHuntProcessUI::delayUpdateTime)
      .Field("buttonActiveUI", &DiamondHuntProcessUI::buttonActiveUI)
      .Field("txtUnlock", &DiamondHuntProcessUI::txtUnlock)
      .Field("stringFormatTextUnlock", &DiamondHuntProcessUI::stringFormatTextUnlock)
      .Field("processValue", &DiamondHuntProcessUI::processValue)
      .Field("timeProcessRun", &DiamondHuntProcessUI::timeProcessRun)
      .Field("easeProcessRun", &DiamondHuntProcessUI::easeProcessRun)
      .Field("txtCount", &DiamondHuntProcessUI::txtCount)
      .Field("stringTextCountFormat", &DiamondHuntProcessUI::stringTextCountFormat)
      .Field("rewardManager", &DiamondHuntProcessUI::rewardManager)
      .Field("blockUI", &DiamondHuntProcessUI::blockUI);
}

// ---- DiamondDisplay ----

void DiamondDisplay::OnEnable() {
  TextDisplay::OnEnable();
  Init(amount ? amount->GetValue() : 0);
  // Any earlier listener is dropped before a new one is made, so enabling the display again
  // doesn't leave two of them.
  amountSub_ = {};
  if (amount) amountSub_ = amount->Listen([this](const int32_t&) { OnChangeCoinValue(); });
  // Tells the flying diamonds where to land; without an icon there is no landing point to name.
  if (onSetCoinMoveTo && icon) onSetCoinMoveTo->Raise(icon.Get());
}

void DiamondDisplay::Start() {
  TextDisplay::Start();
  // Effects of the same scene listen from their start: name the landing point again.
  if (onSetCoinMoveTo && icon) onSetCoinMoveTo->Raise(icon.Get());
}

void DiamondDisplay::OnDisable() {
  amountSub_ = {};
  TextDisplay::OnDisable();
}

void DiamondDisplay::OnChangeCoinValue() { ChangeValue(amount ? amount->GetValue() : 0); }

void DiamondDisplay::OnClick() {
  if (onShowMessageEvent) onShowMessageEvent->Raise(messageText);
}

void DiamondDisplay::Reflect(engine::TypeBuilder<DiamondDisplay>& t) {
  t.Base<TextDisplay>();
  t.Field("amount", &DiamondDisplay::amount)
      .Field("onSetCoinMoveTo", &DiamondDisplay::onSetCoinMoveTo)
      .Field("icon", &DiamondDisplay::icon)
      .Field("onShowMessageEvent", &DiamondDisplay::onShowMessageEvent)
      .Field("messageText", &DiamondDisplay::messageText);
  t.Method("OnClick", &DiamondDisplay::OnClick);
}

// ---- DiamondGamePlayUI ----

bool DiamondGamePlayUI::IsActive() const {
  // The in-level side works while the ladder is unfinished and the player's level is high enough;
  // without a hunt it stays off.
  DiamondHuntData* hunt = diamondHuntData.Get();
  return hunt && !hunt->IsComplete() && hunt->IsLevelEnoughToUnlock();
}

void DiamondGamePlayUI::Initialize() {
  SceneEntity::Initialize();
  rect_ = GetComponent<engine::RectTransform>();
  match5Sub_ = {};
  if (onMatch5Event) match5Sub_ = onMatch5Event->Listen([this](engine::GameObject* const& from) { OnMatch5(from); });
  RefreshUI();
}

void DiamondGamePlayUI::CleanUp() {
  SceneEntity::CleanUp();
  match5Sub_ = {};
}

void DiamondGamePlayUI::RefreshUI() {
  // The display's object is switched, so this entity can go on listening for matches if the
  // display is a separate object.
  if (DiamondDisplay* d = display.Get()) d->gameObject()->SetActive(IsActive());
}

void DiamondGamePlayUI::OnMatch5(engine::GameObject* from) {
  if (!IsActive()) return;
  // The diamond goes into the cache of the level in progress, not straight into the pool. The
  // `IsActive` test above has also ruled out a null hunt.
  diamondHuntData->AddPointCache(1);
  RefreshUI();
  engine::RectTransform* marker = fromTarget.Get();
  if (marker && from) {
    // The piece's world point, as the board's camera shows it, in the interface's space.
    engine::Vec2 screen = from->transform().position();
    if (engine::Engine* e = engine::Engine::Current())
      if (engine::Camera* cam = e->renderSystem().mainCamera()) screen = cam->WorldToScreen(screen);
    // The vertical axis is flipped between the two spaces: on a screen 1920 high, a point at y 500
    // lands at 1420.
    marker->transform().SetPosition({screen.x, engine::UISystem::ScreenHeight() - screen.y});
  }
  // The event is raised even without a marker, with `from` left at its default. It names the
  // marker, not the piece, so the effect doesn't depend on a board piece that the match may
  // remove.
  if (onDiamondGenerationEvent) {
    GenerationData data;
    if (marker) data.from = marker->gameObject();
    data.number = 1;
    onDiamondGenerationEvent->Raise(data);
  }
}

void DiamondGamePlayUI::Reflect(engine::TypeBuilder<DiamondGamePlayUI>& t) {
  t.Base<SceneEntity>();
  t.Field("diamondHuntData", &DiamondGamePlayUI::diamondHuntData)
      .Field("onMatch5Event", &DiamondGamePlayUI::onMatch5Event)
      .Field("onDiamondGenerationEvent", &DiamondGamePlayUI::onDiamondGenerationEvent)
      .Field("fromTarget", &DiamondGamePlayUI::fromTarget)
      .Field("display", &DiamondGamePlayUI::display);
}

// ---- DiamondGeneration ----

void DiamondGeneration::Cancel() { GenerationBase::Cancel(); }

engine::TweenHandle DiamondGeneration::BeforeMove(engine::GameObject* obj) {
  // The diamond appears from nothing and grows to half of `scale`; `MoveAnimationTo` brings it to
  // full size in flight. With a scale of 1 it goes from 0 to 0.5, then to 1.
  obj->transform().SetLocalScale({0, 0});
  return engine::Tween::Scale(obj->transform(), scale * 0.5f, durationScale).SetEase(easeScale).SetUpdate(true);
}

engine::TweenHandle DiamondGeneration::MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration,
                                                       engine::Ease ease) {
  engine::Sequence s = engine::Tween::Sequence(obj);
  s = s.Append(engine::Tween::Scale(obj->transform(), scale, duration).SetEase(ease));
  // Joined, not appended, so growing and moving run side by side and the whole flight takes
  // `duration`, not twice that.
  s = s.Join(engine::Tween::LocalMove(obj->transform(), localPos, duration).SetEase(ease));
  s.SetUpdate(true);
  return s;
}

void DiamondGeneration::Reflect(engine::TypeBuilder<DiamondGeneration>& t) {
  t.Base<GenerationBase>();
  t.Field("durationScale", &DiamondGeneration::durationScale).Field("easeScale", &DiamondGeneration::easeScale);
}

}  // namespace game
