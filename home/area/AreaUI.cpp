/*
 * Fills a scrolling list with one entry per room, keeps the entries in step with the rooms'
 * progress and shows a chosen room's view over the list. AreaUI makes the entries once; each
 * enabling then gives them their index and callback again and schedules a scroll to the current
 * room. An entry takes its counts from the room record and compares its index with a shared
 * unlocked index, which it raises when its own room turns out complete. Pressing an entry calls
 * back into AreaUI, which owns the single preview. Cloud and CompleteUI work on their own.
 */
#include "home/area/AreaUI.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "home/build/BuildData.h"
#include "home/build/BuildUI.h"
#include "shell/debug/DebugObjects.h"
#include "shell/localization/Localization.h"
#include "ui/rewards/RewardData.h"

namespace game {

void AreaView::Reflect(engine::TypeBuilder<AreaView>& t) { t.Base<SwapView>(); }

// ---- AreaUI ----

void AreaUI::Initialize() {
  SceneEntity::Initialize();
  buildUI_ = nullptr;
  buildDataCache_ = nullptr;
  if (engine::GameObject* hide = btnHideBuilding.Get()) hide->SetActive(false);
  if (onUpdateProgressBuildingPopup)
    updateSub_ = onUpdateProgressBuildingPopup->AddListener(Delegate<void()>::Bind<&AreaUI::UpdateInfor>(this));
  initialized_ = true;
  Init();  // the first enabling ran before the initialisation
}

// The listener is bound to the bare `this`, so the subscription has to end before the component
// goes.
void AreaUI::CleanUp() {
  updateSub_.Reset();
  SceneEntity::CleanUp();
}

// An enabling that comes before Initialize does no list work; Initialize calls Init itself once
// the event is hooked up.
void AreaUI::DoEnable() {
  SceneEntity::DoEnable();
  if (initialized_) Init();
}

// Runs on every enabling. The first half makes the entries only while there are none, so if a
// reference was missing, the next enabling tries again; the second half always runs.
void AreaUI::Init() {
  engine::RectTransform* parent = content.Get();
  if (listElement_.empty() && buildingDataManager && parent && !elementTemplate.empty()) {
    Extensions::Clear(parent->transform());
    for (BuildData* room : buildingDataManager->ListData()) {
      engine::GameObject* made = engine::SceneLoader::Instantiate(elementTemplate, parent->gameObject()->scene(), parent->gameObject());
      AreaElementUI* entry = made ? made->GetComponent<AreaElementUI>() : nullptr;
      // Every room uses the same template, so one failure would repeat for all of them and the
      // loop stops.
      if (!entry) {
        spdlog::error("[AreaUI] the entry template '{}' has no AreaElementUI", elementTemplate);
        break;
      }
      made->SetName("Room_" + room->id);
      entry->SetupData(room);
      listElement_.push_back(entry);
      elementRefs_.push_back(entry);
    }
  }
  // The callbacks below are kept by the entries and the tween, which may outlast this tab; the
  // reference then yields null and they do nothing.
  engine::Ref<AreaUI> self(this);
  // The order counts, because Setup may raise the shared unlocked index. With the index at 1 and
  // room 1 complete, entry 1 raises it to 2, and entry 2, set up next, already shows as unlocked.
  for (size_t i = 0; i < elementRefs_.size(); ++i)
    if (AreaElementUI* entry = elementRefs_[i].Get())
      entry->Setup(int(i), [self](BuildData* data) {
        if (AreaUI* ui = self.Get()) ui->ShowBuilding(data);
      });
  // One handle serves both the 0.15 s wait and the scroll that follows it, so a single Kill stops
  // whichever is pending.
  tweenMove_.Kill();
  tweenMove_ = engine::Tween::DelayedCall(this, 0.15f, [self] {
                 AreaUI* ui = self.Get();
                 if (ui && ui->buildingDataManager)
                   ui->ScrollToElementByData(ui->buildingDataManager->BuildDataCurrent(), ui->scrollDuration);
               }).SetUpdate(true);
}

void AreaUI::UpdateInfor() {
  for (const auto& ref : elementRefs_)
    if (AreaElementUI* entry = ref.Get()) entry->UpdateData();
}

// The preview is destroyed, not just hidden, so the next visit builds it afresh. The entries stay
// for the next enabling.
void AreaUI::DoDisable() {
  SceneEntity::DoDisable();
  tweenMove_.Kill();
  if (BuildUI* preview = buildUI_.Get()) engine::Destroy(preview->gameObject());
  buildUI_ = nullptr;
  buildDataCache_ = nullptr;
}

// Reuses the preview when the same room is asked for again, since HideBuilding only deactivates
// it; for another room the old view is destroyed first, so there is at most one.
void AreaUI::ShowBuilding(BuildData* data) {
  if (!data) return;
  if (engine::GameObject* hide = btnHideBuilding.Get()) hide->SetActive(true);
  if (moveUIEvent) moveUIEvent->Raise();
  BuildUI* preview = buildUI_.Get();
  if (preview && buildDataCache_ == data) {
    preview->gameObject()->SetActive(true);
  } else {
    if (preview) engine::Destroy(preview->gameObject());
    buildUI_ = nullptr;
    // Remembering the room before its view exists does not block a retry: if the view fails,
    // `buildUI_` stays null and the next call takes this branch again.
    buildDataCache_ = data;
    engine::GameObject* parent = view.Get();
    engine::GameObject* made =
        parent ? engine::SceneLoader::Instantiate(data->ViewTemplate(), parent->scene(), parent) : nullptr;
    preview = made ? made->GetComponent<BuildUI>() : nullptr;
    if (!preview) {
      spdlog::error("[AreaUI] room '{}': its view '{}' has no BuildUI", data->id, data->ViewTemplate());
      return;
    }
    buildUI_ = preview;
  }
  preview->View(timeDelayShowOneBuilding);
}

void AreaUI::HideBuilding() {
  if (moveBackUIEvent) moveBackUIEvent->Raise();
  if (engine::GameObject* hide = btnHideBuilding.Get()) hide->SetActive(false);
  if (BuildUI* preview = buildUI_.Get()) preview->gameObject()->SetActive(false);
}

// Finds the entry by its room record, not by index; a room without an entry leaves the list where
// it is.
void AreaUI::ScrollToElementByData(BuildData* data, float duration) {
  if (!data || !scrollRect || !content) return;
  for (const auto& ref : elementRefs_) {
    AreaElementUI* entry = ref.Get();
    if (entry && entry->RoomBuildingData() == data) {
      ScrollToRectTransformCenter(entry->gameObject()->GetComponent<engine::RectTransform>(), duration);
      return;
    }
  }
}

// Turns the entry's centre into a scroll position from 1 (top) to 0 (bottom) that brings it to the
// middle of the viewport. With content from y -1000 to 0 and a viewport 400 high, `low` is -800
// and `high` is -200; an entry centred at -500 gives t = 0.5 and target 0.5. One centred at -100
// is too near the top to be centred, so t clamps to 0 and the target is 1.
void AreaUI::ScrollToRectTransformCenter(engine::RectTransform* itemRT, float duration) {
  engine::ScrollRect* scroll = scrollRect.Get();
  engine::RectTransform* list = content.Get();
  if (!itemRT || !scroll || !list) return;
  // The rectangles read below depend on the layout, and entries made moments ago may not have been
  // placed yet.
  if (engine::UISystem* ui = engine::UISystem::Current()) ui->Layout();
  const engine::RectTransform* viewport = scroll->viewport ? scroll->viewport.Get() : scroll->gameObject()->GetComponent<engine::RectTransform>();
  if (!viewport) return;
  // The entry's centre in the content's own space (y up).
  const engine::Vec2 local = itemRT->transform().localPosition();
  const float y = local.y + itemRT->rect().Center().y;
  const float half = viewport->rect().h / 2;
  const engine::Rect c = list->rect();
  const float low = c.y + half;
  const float high = c.y + c.h - half;
  // Content exactly as tall as the viewport makes `low` equal `high`; the test avoids dividing by
  // zero and settles on the top.
  float t = low == high ? 0.f : std::clamp((y - high) / (low - high), 0.f, 1.f);
  const float target = std::clamp(1 - t, 0.f, 1.f);
  scrollTarget_ = target;
  tweenMove_.Kill();
  if (duration > 0) {
    // The tween holds a reference, so a scroll view destroyed midway is skipped instead of being
    // touched through a stale pointer.
    engine::Ref<engine::ScrollRect> ref(scroll);
    tweenMove_ = engine::Tween::To<float>(
                     scroll, [ref] { return ref ? ref->verticalNormalizedPosition() : 0.f; },
                     [ref](float v) {
                       if (ref) ref->SetVerticalNormalizedPosition(v);
                     },
                     target, duration)
                     .SetUpdate(true);
  } else {
    scroll->SetVerticalNormalizedPosition(target);
  }
}

void AreaUI::Reflect(engine::TypeBuilder<AreaUI>& t) {
  t.Base<SceneEntity>();
  t.Field("onUpdateProgressBuildingPopup", &AreaUI::onUpdateProgressBuildingPopup)
      .Field("buildingDataManager", &AreaUI::buildingDataManager)
      .Field("elementTemplate", &AreaUI::elementTemplate)
      .Field("content", &AreaUI::content)
      .Field("view", &AreaUI::view)
      .Field("btnHideBuilding", &AreaUI::btnHideBuilding)
      .Field("moveUIEvent", &AreaUI::moveUIEvent)
      .Field("moveBackUIEvent", &AreaUI::moveBackUIEvent)
      .Field("timeDelayShowOneBuilding", &AreaUI::timeDelayShowOneBuilding)
      .Field("scrollRect", &AreaUI::scrollRect)
      .Field("scrollDuration", &AreaUI::scrollDuration);
  t.Method("HideBuilding", &AreaUI::HideBuilding).Method("UpdateInfor", &AreaUI::UpdateInfor);
}

// ---- AreaElementUI ----

int32_t AreaElementUI::UnlockedIndex() const {
  // Without the variable the index is 0, which leaves only the first entry unlocked.
  return currentIndexRoomUnlockedVariable ? currentIndexRoomUnlockedVariable->GetValue() : 0;
}

// The index is still the default 0 here, so the locked state drawn now is provisional until Setup
// passes the real index and redraws.
void AreaElementUI::SetupData(BuildData* room) {
  room_ = room;
  GetData();
  UpdateGroupDisplay();
  UpdateFillData();
}

void AreaElementUI::Setup(int index, std::function<void(BuildData*)> onViewBuilding) {
  currentIndex_ = index;
  onViewBuilding_ = std::move(onViewBuilding);
  // Emptying the bar first matters twice: a room with nothing bought shows zero in its text, which
  // UpdateFillData would leave alone, and a complete room gets past the full-bar return there, so
  // its unlock step is tried at each enabling.
  UpdateProcessUI(0);
  UpdateData();
  if (LocalizedText* title = titleText.Get(); title && room_) title->SetText(room_->Name());
}

void AreaElementUI::GetData() {
  totalItem_ = room_ ? room_->TotalItemDataBuild() : 0;
  totalItemUnlocked_ = room_ ? room_->TotalItemDataBuildCompleted() : 0;
}

void AreaElementUI::UpdateData() {
  GetData();
  UpdateFillData();
  if (engine::Image* image = icon.Get(); image && room_) {
    image->sprite = UnlockedIndex() < currentIndex_ ? room_->IconDataLock() : room_->IconDataUnlock();
    image->preserveAspect = true;
  }
  UpdateGroupDisplay();
}

// The shared index counts as unlocked itself: at 2, entries 0, 1 and 2 are open and 3 is locked.
bool AreaElementUI::IsUnlocked() const { return UnlockedIndex() >= currentIndex_; }

// A complete room that is still locked shows no completed mark. A room with no steps counts as
// complete, since 0 >= 0.
void AreaElementUI::UpdateGroupDisplay() {
  const bool unlocked = IsUnlocked();
  if (engine::GameObject* g = groupProcess.Get()) g->SetActive(unlocked);
  if (engine::GameObject* g = groupShowCompleted.Get()) g->SetActive(IsCompleted() && unlocked);
  if (engine::GameObject* g = groupShowLocked.Get()) g->SetActive(!unlocked);
}

float AreaElementUI::Fill() const {
  const engine::Image* fill = processFill.Get();
  return fill ? fill->fillAmount : 0.f;
}

// Three cases: nothing bought empties the bar, a part sets the share (3 of 8 gives 0.375), and
// everything bought, or no steps at all, fills the bar and may unlock the next room.
void AreaElementUI::UpdateFillData() {
  if (totalItemUnlocked_ <= 0 && totalItem_ > 0) {
    if (engine::Image* fill = processFill.Get()) fill->fillAmount = 0;
    return;  // the text keeps what it showed
  }
  if (totalItemUnlocked_ < totalItem_) {
    UpdateProcessUI(std::clamp(float(totalItemUnlocked_) / float(totalItem_), 0.f, 1.f));
    return;
  }
  // A full bar means the completion was already handled, so repeated updates do not try to raise
  // the index again. An entry without a bar image cannot tell and goes on.
  if (Fill() == 1.f && processFill) return;
  UpdateProcessUI(1);
  // Only the entry at the highest unlocked index moves it, and by one; rooms completed earlier
  // leave it alone.
  if (currentIndexRoomUnlockedVariable && currentIndex_ == UnlockedIndex())
    currentIndexRoomUnlockedVariable->SetValue(UnlockedIndex() + 1);
}

void AreaElementUI::UpdateProcessUI(float fillAmount) {
  if (engine::Image* fill = processFill.Get()) fill->fillAmount = fillAmount;
  if (engine::Text* text = processFillText.Get()) {
    // For example 1 of 8 is 12.5 and shows 12, while 3 of 8 is 37.5 and shows 38.
    const int32_t percent = int32_t(std::nearbyint(double(fillAmount) * 100.0));  // halves go to the even side
    std::string shown;
    // If the format text cannot be used, the number is shown with a plain percent sign.
    if (!TryFormatCount(stringFormatProcessFillText, percent, shown)) shown = std::to_string(percent) + "%";
    text->SetText(shown);
  }
}

// There is no lock test here, unlike in OnShowBuildingRoomPopup, so locked rooms can be previewed
// too. The event is raised after the callback has run.
void AreaElementUI::View() {
  if (onViewBuilding_) onViewBuilding_(room_);
  if (itemUITrigger) itemUITrigger->Raise();
}

void AreaElementUI::OnShowBuildingRoomPopup() {
  if (IsUnlocked() && onUpdateBuildingPopup) onUpdateBuildingPopup->Raise();
}

void AreaElementUI::Reflect(engine::TypeBuilder<AreaElementUI>& t) {
  t.Base<SceneEntity>();
  t.Field("onUpdateBuildingPopup", &AreaElementUI::onUpdateBuildingPopup)
      .Field("itemUITrigger", &AreaElementUI::itemUITrigger)
      .Field("currentIndexRoomUnlockedVariable", &AreaElementUI::currentIndexRoomUnlockedVariable)
      .Field("groupShowCompleted", &AreaElementUI::groupShowCompleted)
      .Field("groupShowLocked", &AreaElementUI::groupShowLocked)
      .Field("groupProcess", &AreaElementUI::groupProcess)
      .Field("icon", &AreaElementUI::icon)
      .Field("titleText", &AreaElementUI::titleText)
      .Field("processFill", &AreaElementUI::processFill)
      .Field("processFillText", &AreaElementUI::processFillText)
      .Field("stringFormatProcessFillText", &AreaElementUI::stringFormatProcessFillText)
      .Field("roomBuildingData", &AreaElementUI::roomBuildingData);
  t.Method("View", &AreaElementUI::View).Method("OnShowBuildingRoomPopup", &AreaElementUI::OnShowBuildingRoomPopup);
}

// ---- CompleteUI, Cloud ----

void CompleteUI::SetActiveComplete(bool isActive) {
  if (engine::GameObject* mark = iconComplete.Get()) mark->SetActive(isActive);
}

void CompleteUI::Reflect(engine::TypeBuilder<CompleteUI>& t) {
  t.Field("iconComplete", &CompleteUI::iconComplete);
  t.Method("SetActiveComplete", &CompleteUI::SetActiveComplete);
}

// Takes the top 24 bits of the state, which a float holds exactly, so t lies in [0, 1). With t =
// 0.5 the range 0.1 to 0.25 gives 0.175. The bounds may come in either order, and the unsigned
// state simply wraps around.
float Cloud::Uniform(float a, float b) {
  state_ = state_ * 1664525u + 1013904223u;  // a linear congruential step
  const float t = float(state_ >> 8) / float(1u << 24);
  return std::min(a, b) + (std::max(a, b) - std::min(a, b)) * t;
}

void Cloud::Start() {
  // The odd multiplier gives each seed a state of its own, with neighbouring seeds far apart; seed
  // 0 starts at 1. The speed is drawn once, so equal seeds and settings give equal speeds.
  state_ = uint32_t(seed) * 2654435761u + 1u;
  speed_ = Uniform(speedMin, speedMax);
}

void Cloud::Update() {
  engine::Transform& tr = transform();
  const float step = speed_ * engine::Time::deltaTime();
  engine::Vec2 p = tr.localPosition();
  // A positive speed moves the cloud left, up, or both for XY.
  if (movementAxis != EMovementAxis::Y) p.x -= step;
  if (movementAxis != EMovementAxis::X) p.y += step;
  tr.SetLocalPosition(p);
  // The step is made in local space, but both limits are world positions, so the test reads the
  // world position after the move.
  if (tr.position().x < resetPositionX) {
    engine::Vec2 w = tr.position();
    w.x = startPositionX;
    // A cloud that moves only along X keeps its height; the others draw a new one for the next
    // pass.
    if (movementAxis != EMovementAxis::X) w.y = Uniform(minY, maxY);
    tr.SetPosition(w);
  }
}

void Cloud::Reflect(engine::TypeBuilder<Cloud>& t) {
  t.Field("seed", &Cloud::seed)
      .Field("speedMin", &Cloud::speedMin)
      .Field("speedMax", &Cloud::speedMax)
      .Field("resetPositionX", &Cloud::resetPositionX)
      .Field("startPositionX", &Cloud::startPositionX)
      .Field("minY", &Cloud::minY)
      .Field("maxY", &Cloud::maxY)
      .Field("movementAxis", &Cloud::movementAxis);
}

}  // namespace game
