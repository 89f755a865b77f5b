/*
 * Runs the level's countdown and draws the displays around it, from warning looks and points to
 * floating messages, level markers and the hard-level notice. Events and variables drive it: a
 * set-up event restarts the clock, ticks gather frame time, and virtual hooks let the clock's
 * subclasses redraw from the same remaining time. Floating texts rise on their own ticks and
 * report the end through a callback, which their owners use to hide or pool them. The hard-level
 * notice pauses the whole game, so its ways out have to give that pause back.
 */
#include "engine/reflect/Registry.h"
#include "level/ui/LevelHud.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "framework/runner/App.h"
#include "gameplay/LevelBase.h"
#include "level/modes/GameMode.h"
#include "level/screens/LevelInfo.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/sound/SoundData.h"

namespace game {

// ---- TimeCountDownUI ----

void TimeCountDownUI::DoEnable() {
  // Both listeners last until the next disable. The check keeps a repeated enable from binding
  // them twice, which would make one added-time event count double.
  SceneEntity::DoEnable();
  if (SubscribedUntilDisable()) return;
  if (levelSetupTime) KeepUntilDisable(levelSetupTime->AddListener(IntGameEvent::TypedCallback::Bind<&TimeCountDownUI::Play>(this)));
  if (levelAddTime) KeepUntilDisable(levelAddTime->AddListener(IntGameEvent::TypedCallback::Bind<&TimeCountDownUI::OnAddTimeRaised>(this)));
}

// Stop leaves timeCurrent_ alone, so the clock does not go on by itself after a new enable, but
// Run can pick up the time that was left.
void TimeCountDownUI::DoDisable() {
  SceneEntity::DoDisable();
  Stop();
}

// SetUp is virtual, so a subclass resets its looks for the new time while the clock is still
// stopped; Run then starts the counting.
void TimeCountDownUI::Play(const int32_t& time) {
  Stop();
  SetUp(time);
  Run();
}

void TimeCountDownUI::SetUp(int32_t time) {
  totalTime_ = float(time);
  timeCurrent_ = float(time);
}

void TimeCountDownUI::Run() {
  isPause_ = false;
  acc_ = 0;
  running_ = true;
}

void TimeCountDownUI::Stop() {
  isPause_ = true;
  running_ = false;
}

void TimeCountDownUI::Step(float dt) {
  if (!running_) return;
  // The end is noticed on the step after the time ran out, so the last update goes out before the
  // completion. running_ is cleared before the hook because a listener may add time from inside
  // it, which sets running_ again; clearing it afterwards would stop that new countdown.
  if (timeCurrent_ <= 0) {
    running_ = false;
    OnTimeUpdateComplete();
    return;
  }
  if (!isPause_) acc_ += dt;
  if (acc_ >= timeToUpdate) {
    const float elapsed = acc_;
    timeCurrent_ -= elapsed;
    acc_ = 0;
    // Listeners get whole seconds cut toward zero: 9.89 s left is sent as 9, and a small overshoot
    // such as -0.05 as 0.
    if (onTimeCountDownUpdateEvent) onTimeCountDownUpdateEvent->Raise(int32_t(std::trunc(timeCurrent_)));
    OnTimeUpdate(elapsed);
  }
}

void TimeCountDownUI::OnTimeUpdateComplete() {
  // Drops the overshoot below zero before anyone is told, so a listener that answers by adding 10
  // s gets the full 10.
  timeCurrent_ = 0;
  if (timeCountDownComplete) timeCountDownComplete->Raise();
}

// totalTime_ keeps the value from SetUp, so the time left can exceed it: 55 of 60 s plus 10 gives
// 65 of 60. Displays that divide the two have to clamp.
void TimeCountDownUI::OnLevelAddTime(const int32_t& time) {
  timeCurrent_ += float(time);
  // Exactly one countdown runs from a zero accumulator; added time after the end restarts it.
  // The hold stays as it is: time a revive adds while the level is held runs once it continues.
  if (timeCurrent_ > 0) {
    running_ = true;
    acc_ = 0;
  }
}

void TimeCountDownUI::Tick() {
  SceneEntity::Tick();
  Step(engine::Time::deltaTime());
}

void TimeCountDownUI::Reflect(engine::TypeBuilder<TimeCountDownUI>& t) {
  t.Base<SceneEntity>();
  t.Field("timeToUpdate", &TimeCountDownUI::timeToUpdate)
      .Field("timeCountDownComplete", &TimeCountDownUI::timeCountDownComplete)
      .Field("levelSetupTime", &TimeCountDownUI::levelSetupTime)
      .Field("levelAddTime", &TimeCountDownUI::levelAddTime)
      .Field("onTimeCountDownUpdateEvent", &TimeCountDownUI::onTimeCountDownUpdateEvent);
  t.Method("Run", &TimeCountDownUI::Run)
      .Method("Stop", &TimeCountDownUI::Stop)
      .Method("Pause", &TimeCountDownUI::Pause)
      .Method("Resume", &TimeCountDownUI::Resume);
}

// ---- WarringAnimator ----

void WarringAnimator::Idle() {
  action_ = false;
  // The pulse is killed before the scale goes back to 1, since a tween still running would write
  // its own scale over it.
  pulse_.Kill();
  if (engine::GameObject* g = warningLook.Get()) g->SetActive(false);
  if (engine::GameObject* g = target.Get()) g->transform().SetLocalScale({1, 1});
}

// WarringUI repeats this call on each update within the warning time. The look is switched on
// every time, but action_ lets only the first call start the endless pulse, so tweens do not pile
// up on one transform.
void WarringAnimator::Action() {
  if (engine::GameObject* g = warningLook.Get()) g->SetActive(true);
  if (action_) return;
  action_ = true;
  if (engine::GameObject* g = target.Get())
    pulse_ = engine::Tween::Scale(g->transform(), 1.12f, 0.35f).SetLoops(-1, engine::LoopType::Yoyo);
}

void WarringAnimator::Reflect(engine::TypeBuilder<WarringAnimator>& t) {
  t.Base<SceneEntity>();
  t.Field("target", &WarringAnimator::target).Field("warningLook", &WarringAnimator::warningLook);
}

// ---- WarringUI ----

void WarringUI::SetUp(int32_t time) {
  if (playDuration) playDuration->SetValue(0);
  TimeCountDownUI::SetUp(time);
  Default();
}

// Raises the pause event whether or not the sound was started, so it can serve as a reset at
// set-up, level finish and clean-up alike.
void WarringUI::Default() {
  if (WarringAnimator* a = warringAnimator.Get()) a->Idle();
  isWarring_ = false;
  if (pauseSoundEvent && soundWarring) pauseSoundEvent->Raise(soundWarring.Get());
}

void WarringUI::OnTimeUpdate(float elapsed) {
  // Adds up the time really counted down, so a held clock adds nothing to it.
  if (playDuration) playDuration->SetValue(playDuration->GetValue() + elapsed);
  WarringAnimator* a = warringAnimator.Get();
  // With the default of 10, an update at 10.05 s left keeps the idle look and one at 9.94 starts
  // the warning. The sound event is raised on the first such update only, until Default clears
  // isWarring_.
  if (timeCurrent_ <= float(timeRemainToShowWarring)) {
    if (a) a->Action();
    if (!isWarring_ && playSoundEvent && soundWarring) playSoundEvent->Raise(soundWarring.Get());
    isWarring_ = true;
  } else if (!isShowWarring_ && a) {
    // Reached above the threshold when no warning is forced; without the isShowWarring_ test the
    // next update would switch off what WarringRun turned on.
    a->Idle();
  }
}

void WarringUI::WarringRun() {
  isShowWarring_ = true;
  if (WarringAnimator* a = warringAnimator.Get()) a->Action();
  if (playSoundEvent && soundWarring) playSoundEvent->Raise(soundWarring.Get());
}

// Ends the forced look at once, but if the time left is within the threshold the next update turns
// it on again.
void WarringUI::HideWarringRun() {
  isShowWarring_ = false;
  if (WarringAnimator* a = warringAnimator.Get()) a->Idle();
}

void WarringUI::OnLevelFinish() { Default(); }

void WarringUI::CleanUp() {
  Default();
  TimeCountDownUI::CleanUp();
}

void WarringUI::Reflect(engine::TypeBuilder<WarringUI>& t) {
  t.Base<TimeCountDownUI>();
  t.Field("timeRemainToShowWarring", &WarringUI::timeRemainToShowWarring)
      .Field("warringAnimator", &WarringUI::warringAnimator)
      .Field("playSoundEvent", &WarringUI::playSoundEvent)
      .Field("pauseSoundEvent", &WarringUI::pauseSoundEvent)
      .Field("soundWarring", &WarringUI::soundWarring)
      .Field("playDuration", &WarringUI::playDuration);
  t.Method("WarringRun", &WarringUI::WarringRun)
      .Method("HideWarringRun", &WarringUI::HideWarringRun)
      .Method("OnLevelFinish", &WarringUI::OnLevelFinish);
}

// ---- MessengerText ----

void MessengerText::Awake() {
  SceneEntity::Awake();
  startPos_ = gameObject()->transform().localPosition();
}

// Uses the assigned LocalizedText first, then one found among the children. With neither, the
// message goes to a plain Text exactly as passed, even if it is a key.
void MessengerText::UpdateText(const std::string& message) {
  LocalizedText* text = txtMessenger.Get();
  if (!text) text = gameObject()->GetComponentInChildren<LocalizedText>();
  // A key is shown in the player's language; a text already worded (a formatted message) as it is.
  const bool isKey = LocalizationTables::Translate(message, LocalizationService::CurrentLanguage()).has_value();
  if (text && isKey) text->ApplyLocalization(message, {}, {0, 0, 0, 0});
  else if (engine::Text* shown = text ? text->txtText.Get() : nullptr) shown->SetText(message);
  else if (auto* plain = gameObject()->GetComponentInChildren<engine::Text>()) plain->SetText(message);
}

// The position comes in world space but the rise is computed in local space, so the start is read
// back after the move.
void MessengerText::SetUpStartPos(engine::Vec2 worldPosition) {
  gameObject()->transform().SetPosition(worldPosition);
  startPos_ = gameObject()->transform().localPosition();
}

// Only arms the rise; Tick does the moving. A call during a rise starts over from startPos_, and
// the earlier callback is dropped without being called.
void MessengerText::Show(std::function<void()> onShowComplete) {
  onComplete_ = std::move(onShowComplete);
  rising_ = true;
  waitFrame_ = true;
  t_ = 0;
}

void MessengerText::Tick() {
  SceneEntity::Tick();
  if (!rising_) return;
  // The first tick after Show moves nothing and adds no time; the text is placed and made opaque
  // on the next one, while t_ is still 0.
  if (waitFrame_) {
    waitFrame_ = false;
    return;
  }
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  const float dt = engine::Time::deltaTime();
  if (t_ == 0) {
    if (group) group->alpha = 1;
    gameObject()->transform().SetLocalPosition(startPos_);
  }
  if (dt <= 0) {  // paused at time scale 0: the rise ends at once
    End(true);
    return;
  }
  t_ += dt;
  const float k = std::clamp(t_ / duration, 0.f, 1.f);
  const engine::Vec2 target = startPos_ + engine::Vec2{0, moveUpDistance};
  gameObject()->transform().SetLocalPosition(startPos_ + (target - startPos_) * k);
  // fadeDelay is a share of duration, not seconds. With 1.5 s, 0.5 and a distance of 50, the text
  // is 25 up at 0.75 s when the fade begins, and half transparent at 1.125 s.
  const float fadeStart = duration * fadeDelay;
  if (group && t_ > fadeStart) group->alpha = 1 - std::clamp((t_ - fadeStart) / (duration - fadeStart), 0.f, 1.f);
  if (t_ >= duration) End(true);
}

void MessengerText::End(bool notify) {
  if (!rising_) return;
  rising_ = false;
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
  gameObject()->transform().SetLocalPosition(startPos_ + engine::Vec2{0, moveUpDistance});
  // The callback is moved to a local before it runs, because it may deactivate this object, and
  // DoDisable clears onComplete_, or it may call Show again. Either would otherwise replace the
  // function while it is executing.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (notify && done) done();
}

// An owner that wants its text back after a disable has to collect it itself, as
// MessengerNotificationManager::DoDisable does.
void MessengerText::DoDisable() {
  SceneEntity::DoDisable();
  rising_ = false;  // stopped without its completion
  onComplete_ = nullptr;
}

void MessengerText::Reflect(engine::TypeBuilder<MessengerText>& t) {
  t.Base<SceneEntity>();
  t.Field("txtMessenger", &MessengerText::txtMessenger)
      .Field("moveUpDistance", &MessengerText::moveUpDistance)
      .Field("duration", &MessengerText::duration)
      .Field("fadeDelay", &MessengerText::fadeDelay);
}

// ---- CharacterHealthUI ----

void CharacterHealthUI::UpdateUI() {
  // Takes the first entry whose time is not below the time left, so data has to be sorted by
  // rising time. With entries 10, 30 and 60, 25 s left picks 30; above 60 nothing matches and the
  // sprites stay as they were.
  for (const CharacterHealthUIData& d : data) {
    if (float(d.time) < timeCurrent_) continue;
    if (engine::Image* c = circleUI.Get(); c && d.circle) c->sprite = d.circle.Get();
    if (engine::Image* c = circleValueUI.Get(); c && d.circleValue) c->sprite = d.circleValue.Get();
    break;
  }
  // Added time can lift the time left above the total, and the clamp then holds the ring full. A
  // total of 0 gives an empty ring instead of a division by zero.
  if (engine::Image* c = circleValueUI.Get(); c && c->sprite)
    c->fillAmount = totalTime_ > 0 ? std::clamp(timeCurrent_ / totalTime_, 0.f, 1.f) : 0.f;
  // Rounds up, so 0.2 s left still reads 1 and 0 appears only when the time is gone.
  if (engine::Text* t = txtTime.Get()) t->SetText(std::to_string(int32_t(std::ceil(std::max(0.f, timeCurrent_)))));
}

void CharacterHealthUI::SetUp(int32_t time) {
  TimeCountDownUI::SetUp(time);
  UpdateUI();
}

void CharacterHealthUI::OnTimeUpdate(float elapsed) {
  TimeCountDownUI::OnTimeUpdate(elapsed);
  UpdateUI();
}

// Draws after the base has raised the completion, so time a listener adds in answer is already
// counted in the picture.
void CharacterHealthUI::OnTimeUpdateComplete() {
  TimeCountDownUI::OnTimeUpdateComplete();
  UpdateUI();
}

void CharacterHealthUI::OnLevelAddTime(const int32_t& time) {
  TimeCountDownUI::OnLevelAddTime(time);
  UpdateUI();
  MessengerText* text = text_.Get();
  // The floating text is cloned at the first added time and kept in text_ for later ones. Without
  // a template or root the clock still gains the time, just with no text.
  if (!text && template_.Get() && root.Get()) {
    engine::GameObject* copy = engine::SceneLoader::Clone(*template_->gameObject(), root.Get());
    text = copy ? copy->GetComponent<MessengerText>() : nullptr;
    text_ = text;
  }
  if (!text) return;
  text->gameObject()->SetActive(true);
  text->UpdateText(FormatText(stringFormatTimeAdd, {std::to_string(time)}));
  // The callback holds a Ref and looks it up when the rise ends, because the copy may have been
  // destroyed by then.
  engine::Ref<MessengerText> ref(text);
  text->Show([ref] {
    if (MessengerText* t = ref.Get()) t->gameObject()->SetActive(false);
  });
}

void CharacterHealthUI::Reflect(engine::TypeBuilder<CharacterHealthUI>& t) {
  t.Base<TimeCountDownUI>();
  // The field is registered as "template", which is a C++ keyword, so the member itself has to
  // carry an underscore.
  t.Field("root", &CharacterHealthUI::root)
      .Field("template", &CharacterHealthUI::template_)
      .Field("stringFormatTimeAdd", &CharacterHealthUI::stringFormatTimeAdd)
      .Field("circleUI", &CharacterHealthUI::circleUI)
      .Field("circleValueUI", &CharacterHealthUI::circleValueUI)
      .Field("txtTime", &CharacterHealthUI::txtTime)
      .Field("data", &CharacterHealthUI::data);
}

// ---- PointUI ----

void PointUI::Initialize() {
  // The listener lasts until destruction, not until disable, so the count is followed while the
  // display is hidden. Only the points are listened to; a new target shows at the next point
  // change or level start.
  SceneEntity::Initialize();
  if (pointVariable && !SubscribedUntilDestroy())
    KeepUntilDestroy(pointVariable->AddListener(IntVariable::ValueCallback::Bind<&PointUI::OnPointCountChanged>(this)));
  UpdateUI();
}

void PointUI::OnLevelStart() { UpdateUI(); }
void PointUI::OnPointCountChanged(const int32_t&) { UpdateUI(); }

void PointUI::UpdateUI() {
  const int32_t points = pointVariable ? pointVariable->GetValue() : 0;
  const int32_t target = pointTargetVariable ? pointTargetVariable->GetValue() : 0;
  const bool up = runProgressUpVariable && runProgressUpVariable->GetValue();
  // With 3 of 10 points, counting up shows 3 and counting down shows 7. With 12 of 10, up is cut
  // to 10 and down is held at 0.
  int32_t shown = up ? points : std::max(target - points, 0);
  shown = std::min(shown, target);
  if (engine::Text* t = txtPoint.Get()) {
    // The NumberText temporaries live to the end of this statement, so their views are valid only
    // inside this call and must not be stored.
    FormatTextInto(shownText_, stringFormatTextPoint, {NumberText(shown).view(), NumberText(target).view()});
    t->AssignText(shownText_);
  }
  // A target of 0 leaves the fill as it was, which avoids a division by zero.
  if (engine::Image* f = fillValue.Get(); f && target > 0) f->fillAmount = float(shown) / float(target);
}

void PointUI::Reflect(engine::TypeBuilder<PointUI>& t) {
  t.Base<SceneEntity>();
  t.Field("pointVariable", &PointUI::pointVariable)
      .Field("pointTargetVariable", &PointUI::pointTargetVariable)
      .Field("runProgressUpVariable", &PointUI::runProgressUpVariable)
      .Field("txtPoint", &PointUI::txtPoint)
      .Field("stringFormatTextPoint", &PointUI::stringFormatTextPoint)
      .Field("fillValue", &PointUI::fillValue);
  t.Method("OnLevelStart", &PointUI::OnLevelStart);
}

// ---- GamePlayUI ----

void GamePlayUI::Initialize() {
  SceneEntity::Initialize();
  // Without a setup asset both flags are false: the first list is hidden and the second shown. An
  // object in both lists ends up as the second loop sets it.
  const bool normal = gameModeSetup && gameModeSetup->IsNormalMode();
  const bool daily = gameModeSetup && gameModeSetup->IsDailyMode();
  for (auto& o : listObjectDeactivateInMode)
    if (engine::GameObject* g = o.Get()) g->SetActive(normal);
  for (auto& o : listObjectDeactivateInDailyMode)
    if (engine::GameObject* g = o.Get()) g->SetActive(!daily);
}

void GamePlayUI::Reflect(engine::TypeBuilder<GamePlayUI>& t) {
  t.Base<SceneEntity>();
  t.Field("gameModeSetup", &GamePlayUI::gameModeSetup)
      .Field("listObjectDeactivateInMode", &GamePlayUI::listObjectDeactivateInMode)
      .Field("listObjectDeactivateInDailyMode", &GamePlayUI::listObjectDeactivateInDailyMode);
}

// ---- MessengerNotificationManager ----

void MessengerNotificationManager::Initialize() {
  SceneEntity::Initialize();
  if (onShowMessage && !SubscribedUntilDestroy())
    KeepUntilDestroy(onShowMessage->AddListener(StringGameEvent::TypedCallback::Bind<&MessengerNotificationManager::ShowMessenger>(this)));
  // The template serves only as the source for clones, so it is hidden itself.
  if (MessengerText* t = template_.Get()) t->gameObject()->SetActive(false);
}

// Takes the text returned last and skips pooled ones that were destroyed in the meantime; a new
// clone is made only when the pool has run empty. Returns null if there is no template or the
// clone has no MessengerText.
MessengerText* MessengerNotificationManager::Rent() {
  while (!free_.empty()) {
    MessengerText* t = free_.back().Get();
    free_.pop_back();
    if (t) {
      t->gameObject()->SetActive(true);
      return t;
    }
  }
  MessengerText* templ = template_.Get();
  engine::GameObject* parent = root.Get() ? root.Get() : gameObject();
  if (!templ) return nullptr;
  engine::GameObject* copy = engine::SceneLoader::Clone(*templ->gameObject(), parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  return copy->GetComponent<MessengerText>();
}

void MessengerNotificationManager::Return(MessengerText* text) {
  if (!text) return;
  // A text pooled twice could be rented for two messages at once, and the second would overwrite
  // the first.
  for (auto& f : free_)
    if (f.Get() == text) return;  // each text once
  text->gameObject()->SetActive(false);
  free_.emplace_back(text);
}

void MessengerNotificationManager::ShowMessenger(const std::string& message) {
  MessengerText* text = Rent();
  if (!text) {
    spdlog::warn("[MessengerNotificationManager] no message template; '{}' is not shown", message);
    return;
  }
  text->UpdateText(message);
  listCache_.emplace_back(text);
  // The callback can outlive the manager or the text, so both are held as Refs and checked when it
  // runs.
  engine::Ref<MessengerNotificationManager> self(this);
  engine::Ref<MessengerText> ref(text);
  text->Show([self, ref] {
    MessengerNotificationManager* m = self.Get();
    MessengerText* t = ref.Get();
    if (!m || !t) return;
    // The text leaves the showing list before it goes to the pool, so it is never counted in both.
    m->listCache_.erase(std::remove_if(m->listCache_.begin(), m->listCache_.end(), [t](auto& r) { return r.Get() == t; }),
                        m->listCache_.end());
    m->Return(t);
  });
}

void MessengerNotificationManager::DoDisable() {
  SceneEntity::DoDisable();
  // Disabled texts drop their callbacks, so the ones still rising are returned here. The list is
  // moved out first, which leaves listCache_ empty while Return deactivates the texts.
  auto showing = std::move(listCache_);
  listCache_.clear();
  for (auto& r : showing) Return(r.Get());
}

void MessengerNotificationManager::Reflect(engine::TypeBuilder<MessengerNotificationManager>& t) {
  t.Base<SceneEntity>();
  t.Field("root", &MessengerNotificationManager::root)
      .Field("template", &MessengerNotificationManager::template_)
      .Field("onShowMessage", &MessengerNotificationManager::onShowMessage);
}

// ---- LevelIconUI ----

void LevelIconUI::UpdateUI(int32_t level, engine::Sprite* icon) {
  // A marker shows either its icon or its number, never both. The number is written even while
  // hidden.
  level_ = level;
  if (engine::Image* i = iconUI.Get()) {
    i->gameObject()->SetActive(icon != nullptr);
    if (icon) i->sprite = icon;
  }
  if (engine::Text* t = txtLevel.Get()) {
    t->gameObject()->SetActive(icon == nullptr);
    t->SetText(FormatText(stringFormatLevel, {std::to_string(level)}));
  }
}

void LevelIconUI::RefreshUI(int32_t levelCurrent) {
  // Levels already passed and the current one count as active: at level 7, markers 6 and 7 are
  // active and 8 is not. UpdateUI has to set level_ first.
  active_ = levelCurrent >= level_;
  if (engine::Image* b = bgUI.Get()) {
    engine::Sprite* s = active_ ? bgActiveSprite.Get() : bgDeActiveSprite.Get();
    if (s) b->sprite = s;
  }
  if (engine::Text* t = txtLevel.Get()) t->color = active_ ? colorTextActive : colorTextDeActive;
}

void LevelIconUI::Reflect(engine::TypeBuilder<LevelIconUI>& t) {
  t.Base<SceneEntity>();
  t.Field("bgUI", &LevelIconUI::bgUI)
      .Field("iconUI", &LevelIconUI::iconUI)
      .Field("txtLevel", &LevelIconUI::txtLevel)
      .Field("stringFormatLevel", &LevelIconUI::stringFormatLevel)
      .Field("bgActiveSprite", &LevelIconUI::bgActiveSprite)
      .Field("bgDeActiveSprite", &LevelIconUI::bgDeActiveSprite)
      .Field("colorTextActive", &LevelIconUI::colorTextActive)
      .Field("colorTextDeActive", &LevelIconUI::colorTextDeActive);
}

// ---- LevelProcessUI ----

void LevelProcessUI::DoEnable() {
  SceneEntity::DoEnable();
  if (onLevelStart && !SubscribedUntilDisable())
    KeepUntilDisable(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&LevelProcessUI::OnLevelStartRaised>(this)));
}

engine::Sprite* LevelProcessUI::GetLevelIcon(int32_t levelId) const {
  const LevelInfo* info = data ? data->GetData(levelId) : nullptr;
  return info ? info->icon.Get() : nullptr;
}

void LevelProcessUI::OnLevelStart() { ShowRow(levelCurrent ? levelCurrent->GetValue() : 1); }

void LevelProcessUI::ShowRow(int32_t c) {
  const int32_t n = int32_t(listLevelIconUI.size());
  if (n == 0) return;
  // Levels count from 1 and are split into rows of n. With five markers, level 7 gives 5 * (6 / 5)
  // + 1 = 6, so the row is 6 to 10; level 5 still gives 1.
  const int32_t start = n * ((c - 1) / n) + 1;
  if (start != levelStartCount_) {
    levelStartCount_ = start;
    for (int32_t i = 0; i < n; ++i) {
      LevelIconUI* icon = listLevelIconUI[size_t(i)].Get();
      if (!icon) continue;
      // The id from the storage is used only to find the icon; the marker keeps the running level
      // number.
      const int32_t id = levelStorage ? levelStorage->GetLevelId(start + i) : start + i;
      icon->UpdateUI(start + i, GetLevelIcon(id));
    }
  }
  // The bar spans the gaps between markers: in the row 6 to 10, level 6 gives 0, 7 gives 0.25 and
  // 10 gives 1. The lower bound of 1 covers a row with a single marker.
  if (engine::Image* f = processValue.Get()) f->fillAmount = float(c - levelStartCount_) / float(std::max(n - 1, 1));
  for (auto& ref : listLevelIconUI)
    if (LevelIconUI* icon = ref.Get()) icon->RefreshUI(c);
}

void LevelProcessUI::Reflect(engine::TypeBuilder<LevelProcessUI>& t) {
  t.Base<SceneEntity>();
  t.Field("levelStorage", &LevelProcessUI::levelStorage)
      .Field("levelCurrent", &LevelProcessUI::levelCurrent)
      .Field("processValue", &LevelProcessUI::processValue)
      .Field("data", &LevelProcessUI::data)
      .Field("listLevelIconUI", &LevelProcessUI::listLevelIconUI)
      .Field("onLevelStart", &LevelProcessUI::onLevelStart);
  t.Method("OnLevelStart", &LevelProcessUI::OnLevelStart);
}

// ---- LevelHardWarringUI ----

void LevelHardWarringUI::Initialize() {
  SceneEntity::Initialize();
  // From creation on, so a hidden warning still hears the switch turn it back on.
  if (onOffHardLevelAnimationVariable)
    switchSub_ = onOffHardLevelAnimationVariable->AddListener(BoolVariable::ValueCallback::Bind<&LevelHardWarringUI::OnSwitch>(this));
}

void LevelHardWarringUI::CleanUp() {
  // This subscription is not tied to disable, so it is dropped by hand here.
  switchSub_.Reset();
  SceneEntity::CleanUp();
}

void LevelHardWarringUI::DoEnable() {
  SceneEntity::DoEnable();
  if (SubscribedUntilDisable()) return;
  if (onLevelStart) KeepUntilDisable(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&LevelHardWarringUI::OnLevelStartRaised>(this)));
}

void LevelHardWarringUI::DoDisable() {
  SceneEntity::DoDisable();
  StopHide();
}

// Switching on only reactivates the object; the board itself waits for the next level start.
void LevelHardWarringUI::OnSwitch(const bool& on) {
  if (!on) {
    StopHide();
    if (engine::GameObject* b = broad.Get()) b->SetActive(false);
  }
  gameObject()->SetActive(on);
}

// paused_ records that this object holds a pause, so repeated calls resume the game once at most
// and never undo a pause made elsewhere.
void LevelHardWarringUI::StopHide() {
  delayTime_.Kill();
  if (paused_) {
    paused_ = false;
    App::ResumeGame();
  }
}

void LevelHardWarringUI::OnLevelStart() { ShowFor(levelLoopBy ? levelLoopBy->GetValue() : 0); }

void LevelHardWarringUI::ShowFor(int32_t levelId) {
  if (onOffHardLevelAnimationVariable && !onOffHardLevelAnimationVariable->GetValue()) return;  // switched off
  const LevelInfo* info = levelInforData ? levelInforData->GetData(levelId) : nullptr;
  if (!info) return;
  engine::GameObject* board = broad.Get();
  if (board) board->SetActive(info->type != ELevelType::normal);
  if (info->type != ELevelType::hard) return;
  if (playSoundEvent && soundWarring) playSoundEvent->Raise(soundWarring.Get());
  if (LocalizedText* t = txtDesc.Get()) t->ApplyLocalization(info->desc, {}, {0, 0, 0, 0});
  // Ends a warning still in progress first, so its delay cannot fire into the new one and each
  // pause keeps its own resume.
  StopHide();
  paused_ = true;
  App::PauseGame();
  engine::Ref<LevelHardWarringUI> self(this);
  // With the defaults the game resumes after 3 s and the board goes 0.5 s later. SetUpdate(true)
  // is set on the first delay, which has to pass while the game is paused.
  delayTime_ = engine::Tween::DelayedCall(this, timeHide, [self] {
                 LevelHardWarringUI* w = self.Get();
                 if (!w) return;
                 if (w->paused_) {
                   w->paused_ = false;
                   App::ResumeGame();
                 }
                 // The handle now names the second delay, so StopHide can cancel that one too.
                 w->delayTime_ = engine::Tween::DelayedCall(w, w->timeDelayHide, [self] {
                   if (LevelHardWarringUI* x = self.Get())
                     if (engine::GameObject* b = x->broad.Get()) b->SetActive(false);
                 });
               }).SetUpdate(true);
}

void LevelHardWarringUI::Reflect(engine::TypeBuilder<LevelHardWarringUI>& t) {
  t.Base<SceneEntity>();
  t.Field("levelLoopBy", &LevelHardWarringUI::levelLoopBy)
      .Field("levelInforData", &LevelHardWarringUI::levelInforData)
      .Field("broad", &LevelHardWarringUI::broad)
      .Field("txtDesc", &LevelHardWarringUI::txtDesc)
      .Field("timeHide", &LevelHardWarringUI::timeHide)
      .Field("timeDelayHide", &LevelHardWarringUI::timeDelayHide)
      .Field("playSoundEvent", &LevelHardWarringUI::playSoundEvent)
      .Field("soundWarring", &LevelHardWarringUI::soundWarring)
      .Field("onOffHardLevelAnimationVariable", &LevelHardWarringUI::onOffHardLevelAnimationVariable)
      .Field("onLevelStart", &LevelHardWarringUI::onLevelStart);
  t.Method("OnLevelStart", &LevelHardWarringUI::OnLevelStart);
}

}  // namespace game
