/*
 * Implements a developer panel: two small widgets, the button that opens the panel and the panel
 * itself. A widget changes its own state, redraws, then calls its listener, while the setters used
 * by code redraw without calling it. The panel wires listeners for its dropdowns once on waking
 * and for its switches on each enable, dropping the switch listeners on disable. A flipped switch
 * writes a shared variable and then all switches are redrawn from their variables. The action
 * methods read their input, hand it to the reward manager, score variable or event, and close the
 * panel; if the input or target is missing they return with the panel still open.
 */
#include "debug/DebugPanel.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "board/boosters/RewardBoosterData.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/Constants.h"
#include "shell/startup/GameSettings.h"
#include "shop/skins/RewardSkinData.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"

namespace game {

// ---- DebugToggle ----

void DebugToggle::Awake() { Show(); }

// The quiet setter keeps syncing from looping: a listener redraws switches through it, and a
// notifying setter would call that listener again.
void DebugToggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  Show();
}

// The new state is stored and drawn before the listener runs, so a listener that reads the switch
// sees the value it is passed. A locked switch ignores the flip entirely.
void DebugToggle::Flip() {
  if (!interactable_) return;
  isOn = !isOn;
  Show();
  if (onValueChanged) {
    auto changed = onValueChanged;  // the listener may rebind the switch
    changed(isOn);
  }
}

// Locks both the switch and the button on the same object, if there is one. Flip has its own
// check, so the lock holds without a button too.
void DebugToggle::SetInteractable(bool value) {
  interactable_ = value;
  if (auto* b = GetComponent<ButtonBase>()) b->SetInteractable(value);
  if (engine::GameObject* n = note.Get()) n->SetActive(!value);
  Show();
}

void DebugToggle::Show() {
  if (engine::Image* t = track.Get()) {
    engine::Color c = isOn ? onColor : offColor;
    // The fade works on a local copy of the colour, so repeated redraws don't darken it further:
    // an alpha of 1 is drawn as 0.45 each time.
    if (!interactable_) c.a *= 0.45f;
    t->color = c;
  }
  if (engine::RectTransform* k = knob.Get()) {
    engine::Vec2 p = k->anchoredPosition();
    k->SetAnchoredPosition({isOn ? knobOnX : knobOffX, p.y});
  }
}

void DebugToggle::Reflect(engine::TypeBuilder<DebugToggle>& t) {
  t.Field("isOn", &DebugToggle::isOn)
      .Field("track", &DebugToggle::track)
      .Field("knob", &DebugToggle::knob)
      .Field("onColor", &DebugToggle::onColor)
      .Field("offColor", &DebugToggle::offColor)
      .Field("knobOffX", &DebugToggle::knobOffX)
      .Field("knobOnX", &DebugToggle::knobOnX)
      .Field("note", &DebugToggle::note);
  t.Method("Flip", &DebugToggle::Flip);
}

// ---- DebugDropdown ----

void DebugDropdown::SetOptions(std::vector<std::string> list) {
  // The listener is not called here, so a caller that mirrors the choice must read Value
  // afterwards, as RefreshOptions does.
  options = std::move(list);
  value = 0;
  Show();
}

void DebugDropdown::SetValueWithoutNotify(int index) {
  // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
  // std::clamp needs its upper bound to be no less than its lower, and here it would be -1.
  value = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
  Show();
}

void DebugDropdown::Next() { Step(1); }
void DebugDropdown::Previous() { Step(-1); }

void DebugDropdown::Step(int delta) {
  if (options.empty()) return;
  const int n = int(options.size());
  // In C++ the remainder of a negative number is negative, hence the added n. With four options,
  // stepping back from 0 gives -1, then 3; stepping on from 3 gives 0, then 4, then 0 again.
  value = ((value + delta) % n + n) % n;
  Show();
  if (onValueChanged) {
    // The copy keeps the running function alive if the listener assigns a new one to
    // onValueChanged.
    auto changed = onValueChanged;
    changed(value);
  }
}

void DebugDropdown::Show() {
  // The range is checked because value and options are public and reflected, so they can be set
  // without passing through the setters; a position outside the list shows an empty label.
  if (engine::Text* t = label.Get())
    t->SetText(value >= 0 && value < int(options.size()) ? options[size_t(value)] : std::string());
}

void DebugDropdown::Reflect(engine::TypeBuilder<DebugDropdown>& t) {
  t.Field("label", &DebugDropdown::label).Field("options", &DebugDropdown::options).Field("value", &DebugDropdown::value);
  t.Method("Next", &DebugDropdown::Next).Method("Previous", &DebugDropdown::Previous);
}

// ---- DebugButton ----

void DebugButton::Initialize() {
  SceneEntity::Initialize();
  popupManager_ = PopupManagerRegister::Has(PopupManagerName(EPopupManagerType::Overlay))
                      ? PopupManagerRegister::Get(EPopupManagerType::Overlay)
                      : nullptr;
}

PopupManagerBase* DebugButton::PopupManager() const { return popupManager_.Get(); }

void DebugButton::OnClick() {
  if (!GameSettingsStatic::IsDebug()) {
    spdlog::warn("[DebugButton] the developer panel opens in debug builds only");
    return;
  }
  // The overlay layer lives in the services scene; look again when it came up after this button.
  if (!popupManager_) popupManager_ = PopupManagerRegister::Get(EPopupManagerType::Overlay);
  PopupManagerBase* manager = popupManager_.Get();
  if (!manager) return;
  engine::StartRoutine(this, Open(manager));
}

engine::Routine DebugButton::Open(PopupManagerBase* manager) {
  co_await manager->Show<DebugPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void DebugButton::Reflect(engine::TypeBuilder<DebugButton>& t) {
  t.Base<SceneEntity>();
  t.Method("OnClick", &DebugButton::OnClick);
}

// ---- DebugPopup ----

namespace {
bool Read(const engine::AssetRef<BoolVariable>& v) { return v && v->Value(); }

// Ties a switch to a variable. Without a variable the switch is shown off and locked, and its old
// listener is dropped. The starting state is set quietly, so binding never writes to the variable.
void Bind(DebugToggle* toggle, BoolVariable* variable, std::function<void()> after) {
  if (!toggle) return;
  toggle->SetInteractable(variable != nullptr);
  toggle->SetIsOnWithoutNotify(variable && variable->Value());
  if (!variable) {
    toggle->onValueChanged = nullptr;
    return;
  }
  // The variable must be written before the follow-up runs, since that step redraws switches from
  // their variables. In the other order the flipped switch would jump back to its old value.
  toggle->onValueChanged = [v = engine::Ref<BoolVariable>(variable), after = std::move(after)](bool on) {
    if (BoolVariable* var = v.Get()) var->SetValue(on);
    if (after) after();
  };
}

void Unbind(DebugToggle* toggle) {
  if (toggle) toggle->onValueChanged = nullptr;
}
}  // namespace

void DebugPopup::Awake() {
  PopupUI::Awake();
  if (DebugDropdown* d = resourceDropdown.Get()) {
    std::vector<std::string> kinds;
    // The names go in table order because OnRewardTypeChanged uses the dropdown position as an
    // index into the same table.
    for (const auto& [name, value] : engine::EnumTable<ERewardType>::names) kinds.push_back(name);
    d->SetOptions(std::move(kinds));
    d->onValueChanged = [this](int i) { OnRewardTypeChanged(i); };
  }
  if (DebugDropdown* d = optionDropdown.Get()) d->onValueChanged = [this](int i) { OnOptionChanged(i); };
  for (auto* field : {inputResourceCount.Get(), inputRank.Get(), inputLevel.Get()})
    if (field) field->contentType = engine::InputContentType::IntegerNumber;
  // Each action can be used only once what it acts on is there.
  if (ButtonBase* b = addResourceButton.Get()) b->SetInteractable(rewardManager.Get() != nullptr);
  if (ButtonBase* b = addTopRankButton.Get()) b->SetInteractable(scoreInWeek.Get() != nullptr);
  if (ButtonBase* b = playLevelButton.Get()) b->SetInteractable(onPlayLevelByIndex.Get() != nullptr);
  if (ButtonBase* b = winLevelButton.Get()) b->SetInteractable(onLevelWinEvent.Get() != nullptr);
  if (ButtonBase* b = loseLevelButton.Get()) b->SetInteractable(onLevelLoseEvent.Get() != nullptr);
  if (engine::InputField* f = inputRank.Get()) f->interactable = scoreInWeek.Get() != nullptr;
  if (engine::InputField* f = inputLevel.Get()) f->interactable = onPlayLevelByIndex.Get() != nullptr;
  // These are the values CleanUp writes back, so they are read here, before DoEnable binds the
  // switches that can change them.
  isRemoveBannerAdCache = Read(isRemoveBannerAd);
  isRemoveInterAdCache = Read(isRemoveInterAd);
  isRemoveRewardAdCache = Read(isRemoveRewardAd);
}

void DebugPopup::OnRewardTypeChanged(int index) {
  const auto& names = engine::EnumTable<ERewardType>::names;
  // A dropdown position is not the enum value, so the value is taken from the table entry at that
  // position. A position outside the table selects 0.
  rewardTypeSelect_ = index >= 0 && index < int(names.size()) ? int(names[size_t(index)].second) : 0;
  RefreshOptions();
}

// Rebuilds the second dropdown for the chosen reward kind. Only boosters fill the list; for other
// kinds it stays empty, the dropdown is hidden and the selected option returns to 0.
void DebugPopup::RefreshOptions() {
  DebugDropdown* d = optionDropdown.Get();
  std::vector<std::string> list;
  // The skin kinds list their skins once the skin lists exist; boosters list their kinds.
  if (ERewardType(rewardTypeSelect_) == ERewardType::Booster)
    for (const auto& [name, value] : engine::EnumTable<EBoosterType>::names) list.push_back(name);
  // This has to be worked out before the list is moved into the dropdown, after which its contents
  // can't be relied on.
  const bool any = !list.empty();
  if (d) {
    d->SetOptions(std::move(list));
    d->gameObject()->SetActive(any);
    // SetOptions chose the first entry without notifying, so OnOptionChanged did not run and the
    // index is copied by hand. Otherwise an option picked for the previous kind would linger.
    optionSelectIndex_ = d->Value();
  } else {
    optionSelectIndex_ = 0;
  }
}

bool DebugPopup::ReadCount(const engine::ObjectRef<engine::InputField>& field, int& out) {
  engine::InputField* f = field.Get();
  return f && f->TryGetInt(out);
}

// The chosen kind decides which reward class is built, and the option index is used for boosters
// alone. The popup owns the reward and passes the manager a plain pointer; the object lives until
// the next grant replaces it or the popup is destroyed.
void DebugPopup::AddResource() {
  int count = 0;
  RewardManager* manager = rewardManager.Get();
  if (!manager || !ReadCount(inputResourceCount, count)) return;
  const auto type = ERewardType(rewardTypeSelect_);
  if (type == ERewardType::Booster)
    rewardData_ = std::make_unique<RewardBoosterData>(type, count, EBoosterType(optionSelectIndex_));
  else if (type == ERewardType::Skin_Character || type == ERewardType::Skin_Brick)
    rewardData_ = std::make_unique<RewardSkinData>(type, count, std::string());
  else
    rewardData_ = std::make_unique<RewardData>(type, count);
  spdlog::info("[DebugPopup] granting {} x {}", count, engine::EnumName(type));
  manager->Collect(rewardData_.get(), EResourceReason::reward, Placement(), nullptr);
  Close();
}

void DebugPopup::AddTopRank() {
  int points = 0;
  IntVariable* score = scoreInWeek.Get();
  if (!score || !ReadCount(inputRank, points)) return;
  // The entry is added to the score, not put in its place: 120 with 30 entered becomes 150.
  score->SetValue(score->GetValue() + points);
  Close();
}

void DebugPopup::PlayLevel() {
  int level = 0;
  // The number is passed on as typed, with no range check or offset here, so what it means is up
  // to the event's listeners.
  if (!onPlayLevelByIndex || !ReadCount(inputLevel, level)) return;
  onPlayLevelByIndex->Raise(level);
  Close();
}

void DebugPopup::WinLevel(float time) {
  if (!onLevelWinEvent) return;
  spdlog::info("[DebugPopup] winning the level");
  onLevelWinEvent->Raise(LevelWinInfo{std::string(), time});
  Close();
}

void DebugPopup::LoseLevel(float time) {
  if (!onLevelLoseEvent) return;
  spdlog::info("[DebugPopup] losing the level");
  onLevelLoseEvent->Raise(LevelLoseInfo{"out_of_time", time});
  Close();
}

// Binding on each enable also rereads the variables, so a switch shows the current value even if
// it changed while the panel was disabled.
void DebugPopup::DoEnable() {
  PopupUI::DoEnable();
  // Switches may share a variable (the shipped ad placements share one remove-ads switch): a flip
  // shows the new value on every switch.
  auto sync = [self = engine::Ref<DebugPopup>(this)] {
    // The listeners hold a weak-style reference and look the popup up at each call, doing nothing
    // once it is gone.
    DebugPopup* p = self.Get();
    if (!p) return;
    const std::pair<DebugToggle*, BoolVariable*> pairs[] = {
        {p->onOffDebug.Get(), p->opacityVariable.Get()},
        {p->onOffHardLevelAnimation.Get(), p->onOffHardLevelAnimationVariable.Get()},
        {p->tgBannerAd.Get(), p->isRemoveBannerAd.Get()},
        {p->tgInterAd.Get(), p->isRemoveInterAd.Get()},
        {p->tgRewardAd.Get(), p->isRemoveRewardAd.Get()}};
    for (auto [toggle, variable] : pairs)
      if (toggle && variable) toggle->SetIsOnWithoutNotify(variable->Value());
  };
  Bind(onOffDebug.Get(), opacityVariable.Get(), sync);
  Bind(onOffHardLevelAnimation.Get(), onOffHardLevelAnimationVariable.Get(), sync);
  Bind(tgBannerAd.Get(), isRemoveBannerAd.Get(), sync);
  Bind(tgInterAd.Get(), isRemoveInterAd.Get(), sync);
  Bind(tgRewardAd.Get(), isRemoveRewardAd.Get(), sync);
}

void DebugPopup::DoDisable() {
  PopupUI::DoDisable();
  for (DebugToggle* t : {onOffDebug.Get(), onOffHardLevelAnimation.Get(), tgBannerAd.Get(), tgInterAd.Get(), tgRewardAd.Get()})
    Unbind(t);
}

// The scene is compared on every showing, not once on waking, so the visible group follows the
// scene name at that moment. The option list is rebuilt too, which puts its choice back to the
// first entry.
void DebugPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  const std::string scene = sceneCurrentName ? sceneCurrentName->Value() : std::string();
  if (engine::GameObject* g = groupMenu.Get()) g->SetActive(scene == Constants::SCENE_GAMEMENU);
  if (engine::GameObject* g = groupGamePlay.Get()) g->SetActive(scene == Constants::SCENE_GAMEPLAY);
  RefreshOptions();
}

void DebugPopup::CleanUp() {
  PopupUI::CleanUp();
  // Only the ad variables are restored; the other two switches keep their last setting. If the
  // three references share one variable, the order is harmless, because Awake read the same value
  // for each.
  if (BoolVariable* v = isRemoveBannerAd.Get()) v->SetValue(isRemoveBannerAdCache);
  if (BoolVariable* v = isRemoveInterAd.Get()) v->SetValue(isRemoveInterAdCache);
  if (BoolVariable* v = isRemoveRewardAd.Get()) v->SetValue(isRemoveRewardAdCache);
}

void DebugPopup::Reflect(engine::TypeBuilder<DebugPopup>& t) {
  t.Base<PopupUI>();
  t.Field("sceneCurrentName", &DebugPopup::sceneCurrentName)
      .Field("groupMenu", &DebugPopup::groupMenu)
      .Field("groupGamePlay", &DebugPopup::groupGamePlay)
      .Field("onOffDebug", &DebugPopup::onOffDebug)
      .Field("opacityVariable", &DebugPopup::opacityVariable)
      .Field("onOffHardLevelAnimation", &DebugPopup::onOffHardLevelAnimation)
      .Field("onOffHardLevelAnimationVariable", &DebugPopup::onOffHardLevelAnimationVariable)
      .Field("isRemoveBannerAd", &DebugPopup::isRemoveBannerAd)
      .Field("isRemoveInterAd", &DebugPopup::isRemoveInterAd)
      .Field("isRemoveRewardAd", &DebugPopup::isRemoveRewardAd)
      .Field("tgBannerAd", &DebugPopup::tgBannerAd)
      .Field("tgInterAd", &DebugPopup::tgInterAd)
      .Field("tgRewardAd", &DebugPopup::tgRewardAd)
      .Field("rewardManager", &DebugPopup::rewardManager)
      .Field("resourceDropdown", &DebugPopup::resourceDropdown)
      .Field("optionDropdown", &DebugPopup::optionDropdown)
      .Field("inputResourceCount", &DebugPopup::inputResourceCount)
      .Field("inputRank", &DebugPopup::inputRank)
      .Field("scoreInWeek", &DebugPopup::scoreInWeek)
      .Field("inputLevel", &DebugPopup::inputLevel)
      .Field("onPlayLevelByIndex", &DebugPopup::onPlayLevelByIndex)
      .Field("onLevelWinEvent", &DebugPopup::onLevelWinEvent)
      .Field("onLevelLoseEvent", &DebugPopup::onLevelLoseEvent)
      .Field("addResourceButton", &DebugPopup::addResourceButton)
      .Field("addTopRankButton", &DebugPopup::addTopRankButton)
      .Field("playLevelButton", &DebugPopup::playLevelButton)
      .Field("winLevelButton", &DebugPopup::winLevelButton)
      .Field("loseLevelButton", &DebugPopup::loseLevelButton);
  // The first three actions take their numbers from the panel's input fields, while WinLevel and
  // LoseLevel need their caller to supply the time.
  t.Method("AddResource", &DebugPopup::AddResource)
      .Method("AddTopRank", &DebugPopup::AddTopRank)
      .Method("PlayLevel", &DebugPopup::PlayLevel)
      .Method("WinLevel", &DebugPopup::WinLevel)
      .Method("LoseLevel", &DebugPopup::LoseLevel);
}

}  // namespace game
