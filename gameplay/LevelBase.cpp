/*
 * Drives a level's state through its events: Win and Lose only raise a record, and the state
 * changes when that event comes back to the listeners added in DoEnable. With no win or lose event
 * assigned, the matching call therefore does nothing and the level stays in play.
 */
#include "engine/reflect/Registry.h"
#include "gameplay/LevelBase.h"

#include <spdlog/spdlog.h>

namespace game {

void LevelBase::Initialize() {
  SceneEntity::Initialize();
  // The delays are copied before StartLevel, so a win raised during the start already carries the
  // set time (1.0 by default) and not 0.
  winTime_ = delayWinTime;
  loseTime_ = delayLoseTime;
  StartLevel();
}

void LevelBase::DoEnable() {
  SceneEntity::DoEnable();
  if (onLevelWin) KeepUntilDisable(onLevelWin->AddListener(LevelWinEvent::TypedCallback::Bind<&LevelBase::OnWin>(this)));
  if (onLevelLose) KeepUntilDisable(onLevelLose->AddListener(LevelLoseEvent::TypedCallback::Bind<&LevelBase::OnLose>(this)));
  if (onLevelPlayContinue) KeepUntilDisable(onLevelPlayContinue->AddListener(GameEvent::Callback::Bind<&LevelBase::OnContinue>(this)));
}

void LevelBase::StartLevel() {
  // A win raised by a start listener while the state is still None is ignored, and the level then
  // plays on.
  if (onLevelStart) onLevelStart->Raise(this);
  state = ELevelState::Playing;
}

void LevelBase::Win() {
  if (onLevelWin) onLevelWin->Raise(LevelWinInfo{winType_, winTime_});
}

void LevelBase::Lose() {
  if (onLevelLose) onLevelLose->Raise(LevelLoseInfo{loseType_, loseTime_});
}

void LevelBase::OnWin(const LevelWinInfo&) {
  if (!IsPlaying()) {
    spdlog::debug("[LevelBase] a win reached {} while it is not playing; ignored", gameObject() ? gameObject()->Name() : "");
    return;
  }
  // Finish listeners run before the state changes, so they still see the level as playing.
  OnFinish();
  state = ELevelState::Win;
}

void LevelBase::OnLose(const LevelLoseInfo&) {
  if (!IsPlaying()) {
    spdlog::debug("[LevelBase] a loss reached {} while it is not playing; ignored", gameObject() ? gameObject()->Name() : "");
    return;
  }
  OnFinish();
  state = ELevelState::Lose;
}

// There is no check of the earlier state, and neither the start event nor the copied delays are
// touched.
void LevelBase::OnContinue() { state = ELevelState::Playing; }

void LevelBase::OnFinish() {
  if (onLevelFinish) onLevelFinish->Raise();
}

void LevelBase::Reflect(engine::TypeBuilder<LevelBase>& t) {
  t.Base<SceneEntity>();
  t.Field("state", &LevelBase::state)
      .Field("delayWinTime", &LevelBase::delayWinTime)
      .Field("delayLoseTime", &LevelBase::delayLoseTime)
      .Field("onLevelStart", &LevelBase::onLevelStart)
      .Field("onLevelFinish", &LevelBase::onLevelFinish)
      .Field("onLevelWin", &LevelBase::onLevelWin)
      .Field("onLevelLose", &LevelBase::onLevelLose)
      .Field("onLevelPlayContinue", &LevelBase::onLevelPlayContinue);
}

}  // namespace game
