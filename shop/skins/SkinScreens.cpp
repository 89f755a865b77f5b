/*
 * Builds the grids of skin cells and carries a tap through to the saved choice. A tap on an
 * unlocked cell reaches its SkinBroadUI, which keeps the id as a pending selection, repaints the
 * marks and tells the popup or tab to update its save button. Nothing reaches the SkinSource until
 * Save, so leaving without saving keeps the worn skin. SkinPopup and SkinView share this logic
 * through SkinSaveScreen and differ in what follows a save: the popup closes, the tab raises an
 * event with homeIndex.
 */
#include "shop/skins/SkinScreens.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdPlacements.h"
#include "shell/debug/DebugObjects.h"
#include "shell/popups/PopupManager.h"
#include "shop/ShopFormat.h"
#include "framework/variables/MissionVariable.h"

namespace game {

// ---- cells ----

void SkinElementUIBase::SetUp(SkinData* skin) {
  // A cell can be set up again for another skin: the old subscription is dropped before the new
  // one is made, so it follows one skin at a time. A null skin leaves it with no icon and no
  // subscription.
  _data = skin;
  SetIcon(skin ? skin->Icon() : nullptr);
  unlockSub_.Reset();
  // RefreshUI is virtual, so the unlock event reaches the derived cell's version.
  if (skin) unlockSub_ = skin->OnUnlockEvent.Add(Delegate<void()>::Bind<&SkinElementUIBase::RefreshUI>(this));
}

// Ends the link from the skin to this cell, so a later unlock no longer calls it; the skin pointer
// stays.
void SkinElementUIBase::Clear() { unlockSub_.Reset(); }

void SkinElementUIBase::SetIcon(engine::Sprite* sprite) {
  engine::Image* image = iconUI.Get();
  if (!image) return;
  image->sprite = sprite;
  if (sprite)
    if (auto* rect = image->GetComponent<engine::RectTransform>()) {
      // A size of 64 at 50 pixels per unit becomes 64 * (100 / 50) = 128. Zero or negative values
      // count as 100, which avoids a division by zero and keeps the sprite's own size.
      const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
      rect->SetSizeDelta(sprite->size() * (100.0f / ppu));
    }
}

// An unlocked skin goes to the click listeners; a locked one raises its descriptionLock text on
// notificationEvent and selects nothing.
void SkinElementUIBase::OnClick() {
  if (!_data) return;
  if (_data->IsUnlocked()) {
    OnClicked.ForEach(false, [](const char* what) { spdlog::error("[SkinElementUI] a click listener failed: {}", what); },
                      _data);
  } else if (notificationEvent) {
    notificationEvent->Raise(_data->DescriptionLock());
  }
}

void SkinElementUIBase::Reflect(engine::TypeBuilder<SkinElementUIBase>& t) {
  t.Base<SceneEntity>();
  t.Field("iconUI", &SkinElementUIBase::iconUI).Field("notificationEvent", &SkinElementUIBase::notificationEvent);
  t.Method("OnClick", &SkinElementUIBase::OnClick);
}

void SkinElementUI::SetUp(SkinData* skin) {
  SkinElementUIBase::SetUp(skin);
  UpdateUI();
}

// A fresh cell starts unmarked; the grid marks the chosen one later through UpdateSelect, and the
// lock and ad parts wait for RefreshUI.
void SkinElementUI::UpdateUI() {
  SetSelected(false);
  UpdateWatchAdText();
}

void SkinElementUI::UpdateWatchAdText() {
  if (engine::Text* t = txtWatchCount.Get(); t && _data)
    t->SetText(FormatNumbers(stringWatchAdFormat, {_data->WatchAdCountCurrent(), _data->WatchAdCount()}));
}

// Runs on an unlock and on each grid reset; a cell without a skin shows no lock.
void SkinElementUI::RefreshUI() {
  const bool locked = _data && !_data->IsUnlocked();
  if (engine::GameObject* l = lockUI.Get()) l->SetActive(locked);
  UpdateWatchAdUI();
}

void SkinElementUI::UpdateWatchAdUI() {
  // Locked skins of type none or gift_code get no ad button, and it disappears once the skin is
  // unlocked.
  const bool watch = _data && !_data->IsUnlocked() && _data->BuyType() == ESkinBuyType::watch_ad;
  if (engine::GameObject* w = watchAdUI.Get()) w->SetActive(watch);
}

void SkinElementUI::SetSelected(bool selected) {
  if (engine::GameObject* s = selectUI.Get()) s->SetActive(selected);
}

// The mark object's active state is the only record of the selection in the cell, so a cell
// without one reads as unselected.
bool SkinElementUI::IsSelected() const {
  engine::GameObject* s = selectUI.Get();
  return s && s->activeSelf();
}

void SkinElementUI::WatchAd() {
  RewardAd* ad = rewardAd.Get();
  if (!ad || !_data) return;
  // The watch counts even when the cell is gone by the time the reward arrives.
  SkinData* skin = _data;
  engine::Ref<SkinElementUI> self(this);
  ad->Show(placement, nullptr, [skin, self] {
    // Counting comes before the text update, so the text shows the new number. If this watch
    // unlocks the skin, the unlock subscription has already refreshed the lock and ad button by
    // then.
    skin->Watch();
    if (SkinElementUI* cell = self.Get()) cell->UpdateWatchAdText();
  }, nullptr);
}

void SkinElementUI::Reflect(engine::TypeBuilder<SkinElementUI>& t) {
  t.Base<SkinElementUIBase>();
  t.Field("lockUI", &SkinElementUI::lockUI)
      .Field("selectUI", &SkinElementUI::selectUI)
      .Field("rewardAd", &SkinElementUI::rewardAd)
      .Field("watchAdUI", &SkinElementUI::watchAdUI)
      .Field("txtWatchCount", &SkinElementUI::txtWatchCount)
      .Field("stringWatchAdFormat", &SkinElementUI::stringWatchAdFormat)
      .Field("placement", &SkinElementUI::placement);
  t.Method("WatchAd", &SkinElementUI::WatchAd);
}

void KingSkinElementUI::Reflect(engine::TypeBuilder<KingSkinElementUI>& t) { t.Base<SkinElementUI>(); }
void BrickSkinElementUI::Reflect(engine::TypeBuilder<BrickSkinElementUI>& t) { t.Base<SkinElementUI>(); }

// ---- grid ----

void SkinBroadUI::Awake() {
  SceneEntity::Awake();
  Build();
}

void SkinBroadUI::Build() {
  // Cells are made once: a second call would double them and their subscriptions. Their order is
  // therefore the one GetAllData gave at that time, and a skin unlocked later keeps its place.
  if (!_listItem.empty()) return;
  engine::GameObject* parent = content.Get();
  SkinElementUI* templ = elementUITemplate.Get();
  if (!parent || !templ || !source) {
    spdlog::error("[SkinBroadUI] '{}' lacks its content, cell template or source; no cells", id);
    return;
  }
  Extensions::Clear(parent->transform());
  // The template serves only as the model for the copies, so it is hidden and each copy is
  // switched on by itself.
  templ->gameObject()->SetActive(false);
  for (SkinData* skin : source->GetAllData()) {
    engine::GameObject* copy = engine::SceneLoader::Clone(*templ->gameObject(), parent);
    SkinElementUI* cell = copy ? copy->GetComponent<SkinElementUI>() : nullptr;
    if (!cell) continue;
    copy->SetActive(true);
    cell->SetUp(skin);
    clickSubs_.push_back(cell->OnClicked.Add(Delegate<void(SkinData*)>::Bind<&SkinBroadUI::OnItemClickedEvent>(this)));
    _listItem.emplace_back(cell);
  }
}

// Enabling the grid discards a selection that was never saved.
void SkinBroadUI::DoEnable() {
  SceneEntity::DoEnable();
  ResetSelection();
}

void SkinBroadUI::ResetSelection() {
  // Asking for the current skin may repair a stored id that is unknown or locked, so this can
  // write to the store and call the source's listeners.
  SkinData* current = source ? source->GetCurrentData() : nullptr;
  _selectedId = current ? current->id : std::string();
  // Refreshes locks and ad buttons but not the selection marks, which belong to UpdateSelect.
  for (auto& cell : _listItem)
    if (SkinElementUI* c = cell.Get()) c->RefreshUI();
}

void SkinBroadUI::OnItemClickedEvent(SkinData* skin) {
  if (!skin || !skin->IsUnlocked()) return;
  _selectedId = skin->id;
  // Marks and _selectedId are up to date before listeners run, as the save button compares that id
  // with the current skin.
  UpdateSelect();
  OnChanged.ForEach(false, [](const char* what) { spdlog::error("[SkinBroadUI] a change listener failed: {}", what); });
}

void SkinBroadUI::UpdateSelect() {
  for (auto& cell : _listItem)
    if (SkinElementUI* c = cell.Get()) c->SetSelected(c->Data() && c->Data()->id == _selectedId);
}

bool SkinBroadUI::IsChanged() {
  SkinData* current = source ? source->GetCurrentData() : nullptr;
  // No selection is no change, while a selection with no current skin is one. With "a" current,
  // selecting "b" gives true and going back to "a" gives false.
  return !_selectedId.empty() && (!current || current->id != _selectedId);
}

void SkinBroadUI::Save() {
  // An unchanged grid is skipped, so its source does not announce a skin that was already worn.
  if (source && IsChanged()) source->SetCurrent(_selectedId);
}

void SkinBroadUI::CleanUp() {
  SceneEntity::CleanUp();
  // Drops the click links first, then each cell's link to its skin.
  clickSubs_.clear();
  for (auto& cell : _listItem)
    if (SkinElementUI* c = cell.Get()) c->Clear();
}

void SkinBroadUI::Reflect(engine::TypeBuilder<SkinBroadUI>& t) {
  t.Base<SceneEntity>();
  t.Field("source", &SkinBroadUI::source)
      .Field("elementUITemplate", &SkinBroadUI::elementUITemplate)
      .Field("content", &SkinBroadUI::content);
}

// ---- screens ----

bool SkinSaveScreen::IsNewChange() const {
  for (const auto& g : broadUIs)
    if (SkinBroadUI* grid = g.Get(); grid && grid->IsChanged()) return true;
  return false;
}

void SkinSaveScreen::UpdateButton() const {
  if (ButtonActiveUI* b = buttonSaveActive.Get()) b->UpdateUI(IsNewChange());
}

bool SkinSaveScreen::Save() const {
  // Asked before the grids save, because saving makes each selection the current skin and the
  // difference is gone. Two changed grids still add 1 to the mission.
  if (!IsNewChange()) return false;
  for (const auto& g : broadUIs)
    if (SkinBroadUI* grid = g.Get()) grid->Save();
  if (MissionVariable* m = tryANewSkinMission.Get()) m->Add(1);
  return true;
}

void SkinPopup::Initialize() {
  PopupUI::Initialize();
  // Each grid reports its taps to UpdateButton; the subscriptions are kept in subs_ until CleanUp
  // releases them.
  for (const auto& g : broadUIs)
    if (SkinBroadUI* grid = g.Get()) subs_.push_back(grid->OnChanged.Add(Delegate<void()>::Bind<&SkinPopup::UpdateButton>(this)));
}

void SkinPopup::CleanUp() {
  PopupUI::CleanUp();
  subs_.clear();
}

void SkinPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Grids report only taps, so the button's first state has to be set here.
  UpdateButton();
}

// Screen() copies the references afresh for each call, so it works on the fields as they are now.
void SkinPopup::UpdateButton() { Screen().UpdateButton(); }
bool SkinPopup::IsNewChange() const { return Screen().IsNewChange(); }

void SkinPopup::Save() {
  // With nothing changed the popup stays open.
  if (!Screen().Save()) return;
  Close();
}

void SkinPopup::Reflect(engine::TypeBuilder<SkinPopup>& t) {
  t.Base<PopupUI>();
  t.Field("buttonSaveActive", &SkinPopup::buttonSaveActive)
      .Field("broadUIs", &SkinPopup::broadUIs)
      .Field("tryANewSkinMission", &SkinPopup::tryANewSkinMission);
  t.Method("Save", &SkinPopup::Save);
}

void SkinView::Initialize() {
  SwapView::Initialize();
  for (const auto& g : broadUIs)
    if (SkinBroadUI* grid = g.Get()) subs_.push_back(grid->OnChanged.Add(Delegate<void()>::Bind<&SkinView::UpdateButton>(this)));
}

void SkinView::CleanUp() {
  SwapView::CleanUp();
  subs_.clear();
}

void SkinView::OnShow() {
  SwapView::OnShow();
  for (const auto& g : broadUIs)
    if (SkinBroadUI* grid = g.Get()) {
      grid->ResetSelection();  // the tab may have stayed enabled since its last visit
      // ResetSelection changes only the id, so the marks are repainted to match before the button
      // is judged.
      grid->UpdateSelect();
    }
  UpdateButton();
}

void SkinView::OnHide() { SwapView::OnHide(); }

void SkinView::UpdateButton() { Screen().UpdateButton(); }

void SkinView::Save() {
  if (!Screen().Save()) return;
  // After a save no selection differs from its current skin, so the button is updated before the
  // view change is raised.
  UpdateButton();
  if (onViewChangeEvent) onViewChangeEvent->Raise(homeIndex);
}

void SkinView::Reflect(engine::TypeBuilder<SkinView>& t) {
  t.Base<SwapView>();
  t.Field("buttonSaveActive", &SkinView::buttonSaveActive)
      .Field("broadUIs", &SkinView::broadUIs)
      .Field("onViewChangeEvent", &SkinView::onViewChangeEvent)
      .Field("homeIndex", &SkinView::homeIndex)
      .Field("tryANewSkinMission", &SkinView::tryANewSkinMission);
  t.Method("Save", &SkinView::Save);
}

void SkinButton::OnClick() {
  // Raised for each click, even when there is no popup manager; onShowedEvent follows only after
  // the Show call.
  onClickEvent.Invoke();
  PopupManagerBase* m = RequireManager();
  if (!m) return;
  m->Show<SkinPopup>(true, true, {}, PopupShowOption::DoNothing);
  onShowedEvent.Invoke();
}

void SkinButton::Reflect(engine::TypeBuilder<SkinButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("onClickEvent", &SkinButton::onClickEvent).Field("onShowedEvent", &SkinButton::onShowedEvent);
  t.Method("OnClick", &SkinButton::OnClick);
}

}  // namespace game
