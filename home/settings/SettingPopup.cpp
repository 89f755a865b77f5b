/*
 * Runs the settings chain of popups: settings, its sub-popups and the language chooser. In the
 * level scene the popups share SettingsPause, a list of holders whose first entry pauses the game
 * and whose last departure resumes it. Each step adds the next holder before the closing popup
 * drops its own, so the list never empties between two popups. Toggles write a shared variable and
 * redraw from its notifications. A language tapped in the chooser is only remembered; the event
 * that announces it is raised by Save.
 */
#include "home/settings/SettingPopup.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/runner/App.h"
#include "level/config/GamePlayConfigs.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"

namespace game {

// Parsing runs with exceptions off, so malformed text yields a discarded value and an unreadable
// file a null one. Neither is an object, and both end in the same warning and empty string. The
// order of the tests matters: the key is looked up only once the value is known to be an object
// that contains it.
std::string AppVersion() {
  engine::AssetDatabase* assets = engine::AssetDatabase::Current();
  auto text = assets ? engine::ReadFileText(assets->PathOf("app.json")) : std::nullopt;
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object() || !j.contains("version") || !j["version"].is_string()) {
    spdlog::warn("[SettingPopup] content/app.json names no version");
    return {};
  }
  return j["version"].get<std::string>();
}

// ---- the chain's pause ----

void SettingsPause::Hold(const void* holder) {
  // Holding twice with the same address counts once, which lets Back take a hold for the settings
  // popup and its BeforeShow ask for it again. Holders are compared by address and never
  // dereferenced.
  if (std::find(holders_.begin(), holders_.end(), holder) != holders_.end()) return;
  holders_.push_back(holder);
  // The pause is sent only on the step from no holder to one. A second or third holder just
  // lengthens the list.
  if (holders_.size() == 1) App::PauseGame(true);
}

void SettingsPause::Release(const void* holder) {
  auto it = std::find(holders_.begin(), holders_.end(), holder);
  // An unknown holder is ignored. AfterDismissed can therefore release without asking which scene
  // it is in, and a release that comes after ReleaseAll does not resume the game a second time.
  if (it == holders_.end()) return;
  holders_.erase(it);
  if (holders_.empty()) App::ResumeGame(true);
}

void SettingsPause::Forget() { holders_.clear(); }

void SettingsPause::ReleaseAll() {
  // With nothing held there is no pause of this chain to give back, so no resume is sent.
  if (holders_.empty()) return;
  holders_.clear();
  App::ResumeGame(true);
}

bool IsGameplaySceneName(StringVariable* sceneCurrentName) {
  return sceneCurrentName && sceneCurrentName->GetValue() == "gameplay";
}

PopupManagerBase* SettingsPopupManager(StringVariable* sceneCurrentName) {
  return PopupManagerRegister::Get(IsGameplaySceneName(sceneCurrentName) ? "GamePlay" : "Menu");
}

// ---- button and toggles ----

void SettingButton::OnClick() {
  PopupManagerBase* manager = PopupManagerRegister::Get(PopupManagerName(popupType));
  if (!manager) return;  // Get has logged
  (void)manager->Show<SettingPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void SettingButton::Reflect(engine::TypeBuilder<SettingButton>& t) {
  t.Base<SceneEntity>();
  t.Field("popupType", &SettingButton::popupType);
  t.Method("OnClick", &SettingButton::OnClick);
}

// Without a variable the toggle shows as off, and OnClick then does nothing.
void SettingItemUI::Initialize() {
  SceneEntity::Initialize();
  UpdateUI(settingVariable ? settingVariable->GetValue() : false);
}

void SettingItemUI::DoEnable() {
  SceneEntity::DoEnable();
  if (settingVariable) {
    sub_ = settingVariable->Listen([this](const bool& v) { UpdateUI(v); });
    // The subscription is dropped while the object is disabled, so the variable may have changed
    // in the meantime. Reading it here brings the view up to date.
    UpdateUI(settingVariable->GetValue());
  }
}

void SettingItemUI::DoDisable() {
  SceneEntity::DoDisable();
  sub_.Reset();
}

// Only the variable is written. The picture follows through the listener set in DoEnable, as it
// does for a change made elsewhere.
void SettingItemUI::OnClick() {
  if (settingVariable) settingVariable->SetValue(!settingVariable->GetValue());
}

void SettingItemUI::UpdateUI(bool isOn) {
  if (engine::GameObject* o = on.Get()) o->SetActive(isOn);
  if (engine::GameObject* o = off.Get()) o->SetActive(!isOn);
}

void SettingItemUI::Reflect(engine::TypeBuilder<SettingItemUI>& t) {
  t.Base<SceneEntity>();
  t.Field("settingVariable", &SettingItemUI::settingVariable).Field("on", &SettingItemUI::on).Field("off", &SettingItemUI::off);
  t.Method("OnClick", &SettingItemUI::OnClick);
}

// ---- the popup ----

void SettingPopup::Initialize() {
  PopupUI::Initialize();
  if (engine::Text* t = txtVersion.Get()) t->SetText(FormatText(stringFormatVersion, {AppVersion()}));
}

void SettingPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  const bool inLevel = IsGameplayScene();
  if (engine::GameObject* b = btnHome.Get()) b->SetActive(inLevel);
  // The restore button is hidden in both scenes, whatever state the scene data gave it.
  if (engine::GameObject* b = btnRestore.Get()) b->SetActive(false);
  if (inLevel) SettingsPause::Hold(this);
}

void SettingPopup::AfterShow() {
  PopupUI::AfterShow();
  if (IsGameplayScene() && preLoadSceneEvent && !GamePlayRuntimeData::IsLoadedMenuSceneInGamePlay()) {
    // The flag is set before the event is raised, so opening settings again in the same level does
    // not ask for the menu scene twice. Without an event the flag stays untouched.
    // GameMenuManager::FinishStart sets the same flag when the menu starts.
    GamePlayRuntimeData::SetIsLoadedMenuSceneInGamePlay(true);
    preLoadSceneEvent->Raise(std::string("menu"));
  }
}

void SettingPopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  SettingsPause::Release(this);
}

void SettingPopup::OnBackHome() {
  // Clears the holds of the whole chain before the event announces the way home. When this popup
  // is dismissed later, its own Release finds nothing to do.
  if (IsGameplayScene()) SettingsPause::ReleaseAll();
  if (onBackHomeEvent) onBackHomeEvent->Raise();
}

void SettingPopup::GoTo(const std::string& typeName) {
  PopupManagerBase* manager = popupManager();
  if (!manager) return;  // Get has logged
  // The level's pause passes to the next popup before this one lets its own go; a popup that does
  // not carry the chain on (the gift codes) gives it back when it closes.
  static const char handOn = 0;
  const bool inLevel = IsGameplayScene();
  // The address of the static stands in as a holder between two popups. Opening the language
  // chooser takes the list from {settings} to {settings, handOn}, then {handOn} once settings is
  // dismissed, with the chooser adding itself in its BeforeShow. Without this step the list could
  // empty in between and the level would resume for a moment.
  if (inLevel) SettingsPause::Hold(&handOn);
  Close();
  (void)manager->ShowByTypeName(typeName, true, true, {}, PopupShowOption::DoNothing);
  if (!inLevel) return;
  PopupBase* shown = manager->GetPopupByTypeName(typeName);
  if (!shown) {
    SettingsPause::Release(&handOn);
    return;
  }
  // The lambda needs no capture because handOn is static. For the language chooser, which holds
  // the pause itself, this release only removes the extra entry.
  shown->OnClosed.Add([] { SettingsPause::Release(&handOn); });
}

void SettingPopup::GotoGiftCode() { GoTo("GiftCodePopup"); }
void SettingPopup::GotoLanguagePopup() { GoTo("LanguagePopup"); }
void SettingPopup::GotoSaveProgressPopup() { GoTo("SaveYourProgressPopup"); }

void SettingPopup::Reflect(engine::TypeBuilder<SettingPopup>& t) {
  t.Base<PopupUI>();
  t.Field("btnHome", &SettingPopup::btnHome)
      .Field("btnRestore", &SettingPopup::btnRestore)
      .Field("sceneCurrentName", &SettingPopup::sceneCurrentName)
      .Field("preLoadSceneEvent", &SettingPopup::preLoadSceneEvent)
      .Field("onBackHomeEvent", &SettingPopup::onBackHomeEvent)
      .Field("txtVersion", &SettingPopup::txtVersion)
      .Field("stringFormatVersion", &SettingPopup::stringFormatVersion);
  t.Method("OnBackHome", &SettingPopup::OnBackHome)
      .Method("GotoGiftCode", &SettingPopup::GotoGiftCode)
      .Method("GotoLanguagePopup", &SettingPopup::GotoLanguagePopup)
      .Method("GotoSaveProgressPopup", &SettingPopup::GotoSaveProgressPopup);
}

// ---- the language chooser ----

void LanguageEleUI::OnBtnClick() {
  // An entry that Awake has not wired has an empty function, and calling that would throw.
  if (onLanguageClick) onLanguageClick(languageType);
}

void LanguageEleUI::SetSelected(int type) {
  const bool selected = type == languageType;
  if (engine::GameObject* o = tickObj.Get()) o->SetActive(selected);
  if (engine::Graphic* g = txt.Get()) g->color = selected ? selectedColor : defaultColor;
}

// onLanguageClick is left out because LanguagePopup::Awake fills it in code.
void LanguageEleUI::Reflect(engine::TypeBuilder<LanguageEleUI>& t) {
  t.Field("languageType", &LanguageEleUI::languageType)
      .Field("rectTransform", &LanguageEleUI::rectTransform)
      .Field("tickObj", &LanguageEleUI::tickObj)
      .Field("txt", &LanguageEleUI::txt)
      .Field("defaultColor", &LanguageEleUI::defaultColor)
      .Field("selectedColor", &LanguageEleUI::selectedColor);
  t.Method("OnBtnClick", &LanguageEleUI::OnBtnClick);
}

void LanguagePopup::Awake() {
  PopupUI::Awake();
  // The position in the list doubles as the language number, and AfterShow indexes by it. The loop
  // stops at the first entry that is missing or out of place. A bad list is logged, but the
  // entries that exist are still wired and selectable.
  entriesValid_ = int(languageEleUIArray.size()) == kLanguageCount;
  for (size_t i = 0; entriesValid_ && i < languageEleUIArray.size(); ++i) {
    const LanguageEleUI* e = languageEleUIArray[i].Get();
    entriesValid_ = e && e->languageType == int(i);
  }
  if (!entriesValid_)
    spdlog::error("[LanguagePopup] the list must hold the {} languages in order, entry i for language i", kLanguageCount);
  SetCurrentLanguage(currentLanguage ? currentLanguage->GetValue() : int(LocalizationService::CurrentLanguage()));
  for (auto& ref : languageEleUIArray)
    if (LanguageEleUI* e = ref.Get()) e->onLanguageClick = [this](int type) { SetCurrentLanguage(type); };
}

// Records the choice and passes it to each entry, so the old tick goes off as the new one comes
// on. Nothing outside the popup changes yet.
void LanguagePopup::SetCurrentLanguage(int type) {
  currentLanguageType = type;
  for (auto& ref : languageEleUIArray)
    if (LanguageEleUI* e = ref.Get()) e->SetSelected(type);
}

void LanguagePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  handingOn_ = false;
  if (IsGameplayScene()) SettingsPause::Hold(this);
}

void LanguagePopup::AfterShow() {
  PopupUI::AfterShow();
  // A missing variable gives -1, which takes the same logged way out as a language beyond the end
  // of the list.
  const int index = currentLanguage ? currentLanguage->GetValue() : -1;
  if (index < 0 || index >= int(languageEleUIArray.size())) {
    spdlog::warn("[LanguagePopup] the language in use ({}) has no entry; the list stays where it is", index);
    return;
  }
  LanguageEleUI* e = languageEleUIArray[size_t(index)].Get();
  ScrollToItemSmoothVertical(e ? e->RectTransform() : nullptr, 0.5f);
}

void LanguagePopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  SettingsPause::Release(this);
}

// The search starts at the viewport's own object and climbs through its parents, so the nearest
// ScrollRect wins.
engine::ScrollRect* LanguagePopup::FindScroll() const {
  for (engine::GameObject* o = viewport ? viewport->gameObject() : nullptr; o; o = o->parent())
    if (auto* s = o->GetComponent<engine::ScrollRect>()) return s;
  return nullptr;
}

void LanguagePopup::ScrollToItemSmoothVertical(engine::RectTransform* item, float duration) {
  engine::RectTransform* vp = viewport.Get();
  engine::RectTransform* ct = content.Get();
  if (!item || !vp || !ct) return;
  engine::ScrollRect* scroll = FindScroll();
  // The scroll rect is switched off so that it does not move the content while the tween does.
  // Each path from here on must switch it back on: the early return below or the tween's
  // completion.
  if (scroll) scroll->SetEnabled(false);
  engine::Vec2 v[4], c[4];
  vp->GetWorldCorners(v);
  item->GetWorldCorners(c);
  const engine::Rect r = vp->rect();
  const float worldH = v[1].y - v[0].y;
  // Converts world distances to the viewport's local units. A viewport 400 high in the world and
  // 800 in its own rect gives a scale of 2. A nearly flat viewport falls back to 1 instead of
  // dividing by zero.
  const float scale = std::fabs(worldH) > 1e-4f ? r.h / worldH : 1.f;
  const float bottom = (c[0].y - v[0].y) * scale + r.y;
  const float top = (c[2].y - v[0].y) * scale + r.y;
  const float yMin = r.y, yMax = r.y + r.h;
  float delta = 0;
  // With a local range of -400 to 400, an entry whose bottom lies at -500 gives 100 + 30 = 130 and
  // moves the content up. One whose top lies at 450 gives -50 - 30 = -80 and moves it down. An
  // entry fully in view leaves 0.
  if (bottom < yMin)
    delta = yMin - bottom + kScrollMargin;
  else if (top > yMax)
    delta = yMax - top - kScrollMargin;
  if (std::fabs(delta) <= 0.1f) {
    if (scroll) scroll->SetEnabled(true);
    return;
  }
  // An earlier scroll of the same content would otherwise go on writing the same position as the
  // new tween.
  if (auto* tm = engine::TweenManager::Current()) tm->KillAll(ct);
  // Content shorter than the viewport would give a negative limit, and std::clamp needs its lower
  // bound not to exceed the upper one. Content 1500 high in a viewport of 800 can scroll from 0 to
  // 700.
  const float maxY = std::max(0.f, ct->rect().h - r.h);
  const float target = std::clamp(ct->anchoredPosition().y + delta, 0.f, maxY);
  engine::Ref<engine::ScrollRect> scrollRef(scroll);
  engine::Tween::To<float>(
      ct, [ct] { return ct->anchoredPosition().y; },
      [ct](float y) { ct->SetAnchoredPosition({ct->anchoredPosition().x, y}); }, target, duration)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true)
      .OnComplete([scrollRef] {
        if (engine::ScrollRect* s = scrollRef.Get()) s->SetEnabled(true);
      });
}

void LanguagePopup::Back(bool save) {
  PopupManagerBase* manager = popupManager();
  // Settings comes back at once and takes the chain's pause before this popup lets its own go.
  if (manager && IsGameplayScene()) {
    // This is the address that SettingPopup::BeforeShow will hold under, so its own Hold changes
    // nothing and a single Release is enough later.
    if (auto* settings = manager->GetPopup<SettingPopup>()) SettingsPause::Hold(settings);
  }
  Close();
  // A choice of -1 means none was made and is not announced. Without a manager the popup still
  // closes and saves, but settings does not come back.
  if (save && onLanguageChange && currentLanguageType >= 0) onLanguageChange->Raise(currentLanguageType);
  if (manager) (void)manager->Show<SettingPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void LanguagePopup::GotoSetting() { Back(false); }
void LanguagePopup::Save() { Back(true); }

void LanguagePopup::Reflect(engine::TypeBuilder<LanguagePopup>& t) {
  t.Base<PopupUI>();
  t.Field("currentLanguage", &LanguagePopup::currentLanguage)
      .Field("sceneCurrentName", &LanguagePopup::sceneCurrentName)
      .Field("languageEleUIArray", &LanguagePopup::languageEleUIArray)
      .Field("viewport", &LanguagePopup::viewport)
      .Field("content", &LanguagePopup::content)
      .Field("onLanguageChange", &LanguagePopup::onLanguageChange);
  t.Method("GotoSetting", &LanguagePopup::GotoSetting).Method("Save", &LanguagePopup::Save);
}

}  // namespace game
