/*
 * Turns a bonus level's points into a coin bonus and its loss into a win, keeps a pre-win level's
 * progress bar in step with the points, and passes a level's start and loss on to call lists
 * filled in the scene. Both ends of a bonus level run through Win, so the bonus is worked out in
 * one place. The pre-win level runs LevelNormal's part of an override before its own.
 */
#include "engine/reflect/Registry.h"
#include "level/kinds/LevelVariants.h"

#include <algorithm>

namespace game {

// The cap at targetPoint comes first and the minimum last, so the minimum holds even above a
// smaller target. With a minimum of 20 and a target of 100, 5 points give 20, 70 give 70 and 130
// give 100.
int32_t LevelBonus::CoinBonusFor(int32_t points) const { return std::max(coinBonusMin, std::min(points, targetPoint)); }

void LevelBonus::OnComplete() {
  if (coinBonus) coinBonus->SetValue(CoinBonusFor(Points()));
}

void LevelBonus::Win() {
  // Only the win that ends the level sets the bonus: the chest shows and pays that amount, whatever
  // arrives or asks for a win after it.
  if (IsPlaying()) OnComplete();
  // The bonus is stored before this call, so whatever the win sets off can already read it.
  LevelBase::Win();
}

void LevelBonus::Lose() { Win(); }

void LevelBonus::Reflect(engine::TypeBuilder<LevelBonus>& t) {
  t.Base<LevelNormal>();
  t.Field("coinBonusMin", &LevelBonus::coinBonusMin).Field("coinBonus", &LevelBonus::coinBonus);
}

void LevelPreWinSequence::Awake() {
  LevelNormal::Awake();
  if (engine::Image* bar = progressBar.Get()) {
    if (type.sprite) bar->sprite = type.sprite;
    bar->fillAmount = 0;
    bar->gameObject()->SetActive(true);
  }
}

void LevelPreWinSequence::OnPointCountChanged(const int32_t& points) {
  LevelNormal::OnPointCountChanged(points);
  engine::Image* bar = progressBar.Get();
  // A target of 0 or less has no meaningful fraction, so the bar keeps its last fill.
  if (!bar || targetPoint <= 0) return;
  // The casts avoid integer division: 30 of 120 points fill 0.25 of the bar, and points beyond the
  // target stay at 1.
  bar->fillAmount = std::clamp(float(points) / float(targetPoint), 0.0f, 1.0f);
  if (points >= targetPoint)
    if (engine::GameObject* g = gruopProgress.Get()) g->SetActive(false);
}

void LevelPreWinSequence::Reflect(engine::TypeBuilder<LevelPreWinSequence>& t) {
  t.Base<LevelNormal>();
  // Scene files name a component's kind with "type", so the pre-win data is written "preWinType".
  t.Field("preWinType", &LevelPreWinSequence::type)
      .Field("progressBar", &LevelPreWinSequence::progressBar)
      .Field("gruopProgress", &LevelPreWinSequence::gruopProgress);
}

void LevelController::DoEnable() {
  SceneEntity::DoEnable();
  // Enabling again while the subscriptions are still held must not add the listeners twice, or
  // each callback list would run twice per event.
  if (SubscribedUntilDisable()) return;
  if (onLevelStart) KeepUntilDisable(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&LevelController::OnLevelStart>(this)));
  if (onLevelLose) KeepUntilDisable(onLevelLose->AddListener(GameEvent::Callback::Bind<&LevelController::OnLevelLose>(this)));
}

void LevelController::OnLevelStart(LevelBase* const&) {
  if (!onLevelStartCallbacks.empty()) onLevelStartCallbacks.Invoke();
}

void LevelController::OnLevelLose() {
  if (!onLevelLoseCallbacks.empty()) onLevelLoseCallbacks.Invoke();
}

void LevelController::Reflect(engine::TypeBuilder<LevelController>& t) {
  t.Base<SceneEntity>();
  t.Field("onLevelStart", &LevelController::onLevelStart)
      .Field("onLevelLose", &LevelController::onLevelLose)
      .Field("onLevelStartCallbacks", &LevelController::onLevelStartCallbacks)
      .Field("onLevelLoseCallbacks", &LevelController::onLevelLoseCallbacks);
}

}  // namespace game
