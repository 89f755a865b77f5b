/*
 * Runs a timed level: the player must reach targetPoint points before levelTime seconds run out.
 * AddPoints writes to levelPoint, whose listener tests for the win, and Tick counts remaining_
 * down and raises onTimeCountDownComplete, whose listener turns it into a loss. When one of those
 * two assets is unset, the same handler is called directly.
 */
#include "board/LevelNormal.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Time.h"
#include "level/config/GamePlayConfigs.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/SoundData.h"

namespace game {

void LevelNormal::Awake() {
  LevelBase::Awake();
  // With a target of 0 the starting 0 points would already meet the test in OnPointCountChanged,
  // and with a time of 0 Tick would return before it ever raised the end.
  if (levelTime < 1) levelTime = 1;
  if (targetPoint < 1) targetPoint = 1;
  if (totalDurationStart) totalDurationStart->SetValue(levelTime);
  if (totalItem) totalItem->SetValue(targetPoint);
  points_ = 0;
  if (levelPoint) levelPoint->SetValue(0);
  if (playDuration) playDuration->SetValue(0);
  remaining_ = float(levelTime);
}

void LevelNormal::Initialize() {
  LevelBase::Initialize();
  if (onSetUpTime) onSetUpTime->Raise(levelTime);
  GamePlayRuntimeData::SetIsPlaying(false);
  _popupManager = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
}

void LevelNormal::DoEnable() {
  LevelBase::DoEnable();
  if (levelPoint) levelPoint->AddListener(IntVariable::ValueCallback::Bind<&LevelNormal::OnPointCountChanged>(this));
  if (onTimeCountDownComplete)
    onTimeCountDownComplete->AddListener(GameEvent::Callback::Bind<&LevelNormal::OnTimeCountDownComplete>(this));
  subscribed_ = true;
}

void LevelNormal::DoDisable() {
  LevelBase::DoDisable();
  // Listeners are removed only if DoEnable added them, so a repeated disable does nothing more
  // here.
  if (!subscribed_) return;
  subscribed_ = false;
  if (levelPoint) levelPoint->RemoveListener(IntVariable::ValueCallback::Bind<&LevelNormal::OnPointCountChanged>(this));
  if (onTimeCountDownComplete)
    onTimeCountDownComplete->RemoveListener(GameEvent::Callback::Bind<&LevelNormal::OnTimeCountDownComplete>(this));
}

void LevelNormal::Tick() {
  if (!IsPlaying() || remaining_ <= 0) return;
  const float dt = engine::Time::deltaTime();
  remaining_ -= dt;
  if (playDuration) playDuration->SetValue(playDuration->GetValue() + dt);
  // Rounded up, so 0 appears only when the time is out: 2.3 seconds left shows 3, and 0.1 shows 1.
  // Comparing with the last value raises the event when the number changes, not at each frame.
  const int32_t seconds = remaining_ > 0 ? int32_t(std::ceil(remaining_)) : 0;
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (onTimeCountDownUpdate) onTimeCountDownUpdate->Raise(seconds);
  }
  if (remaining_ > 0) return;
  // Set to exactly 0 before the raise: the last frame's overshoot is dropped, time added by a
  // listener counts from 0, and the test at the top keeps the end from being raised again until
  // time is added.
  remaining_ = 0;
  if (onTimeCountDownComplete) onTimeCountDownComplete->Raise();
  else OnTimeCountDownComplete();
}

void LevelNormal::OnPointCountChanged(const int32_t& points) {
  if (IsPlaying() && points >= targetPoint) Win();
}

void LevelNormal::OnTimeCountDownComplete() {
  if (!IsPlaying()) return;
  // Set before Lose(), so the reason is in place while the loss is handled.
  _loseType = "out_of_time";
  Lose();
}

void LevelNormal::AddPoints(int32_t points) {
  if (!IsPlaying() || points <= 0) return;
  // points_ decides the win only when levelPoint is unset; otherwise the variable's own value
  // counts, with changes made elsewhere included.
  points_ += points;
  if (levelPoint) levelPoint->SetValue(levelPoint->GetValue() + points);
  else OnPointCountChanged(points_);
}

void LevelNormal::OnSelectPiece() {
  if (IsPlaying()) GamePlayRuntimeData::SetIsPlaying(true);
}

void LevelNormal::AddTime(int32_t seconds) {
  if (!IsPlaying() || seconds <= 0) return;
  // Works from 0 too, which lets Tick count again; Tick raises the new number of seconds on its
  // next pass.
  remaining_ += float(seconds);
  if (onAddTime) onAddTime->Raise(seconds);
}

void LevelNormal::OnContinue() {
  LevelBase::OnContinue();
  if (remaining_ <= 0) remaining_ = 0;  // a revive adds its time through AddTime
}

void LevelNormal::OnFinish() {
  LevelBase::OnFinish();
  if (onInputChange) onInputChange->Raise(true);
}

void LevelNormal::Reflect(engine::TypeBuilder<LevelNormal>& t) {
  t.Base<LevelBase>();
  t.Field("soundBGM", &LevelNormal::soundBGM)
      .Field("levelTime", &LevelNormal::levelTime)
      .Field("targetPoint", &LevelNormal::targetPoint)
      .Field("totalDurationStart", &LevelNormal::totalDurationStart)
      .Field("totalItem", &LevelNormal::totalItem)
      .Field("levelPoint", &LevelNormal::levelPoint)
      .Field("playDuration", &LevelNormal::playDuration)
      .Field("onSetUpTime", &LevelNormal::onSetUpTime)
      .Field("onAddTime", &LevelNormal::onAddTime)
      .Field("onTimeCountDownComplete", &LevelNormal::onTimeCountDownComplete)
      .Field("onTimeCountDownUpdate", &LevelNormal::onTimeCountDownUpdate)
      .Field("onInputChange", &LevelNormal::onInputChange);
  t.Method("AddPoints", &LevelNormal::AddPoints)
      .Method("OnSelectPiece", &LevelNormal::OnSelectPiece)
      .Method("AddTime", &LevelNormal::AddTime);
}

}  // namespace game
