/*
 * Runs a level that is won by reaching a point target and lost when a countdown ends. Points enter
 * through AddPoints, pass through the shared levelPoint variable and come back to
 * OnPointCountChanged, which decides the win; the countdown runs elsewhere and reports its end by
 * an event. The time and swap boosters are served at once, while a bomb is accepted first and then
 * waits for a piece. That wait is kept in isBombBoosterUsing_ and bombUsingInfo_, and a chosen
 * piece, OnFinish or DoDisable ends it.
 */
#include "engine/reflect/Registry.h"
#include "level/kinds/LevelNormal.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/BoardEvents.h"
#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "framework/runner/App.h"
#include "level/config/GamePlayConfigs.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/SoundData.h"

namespace game {

void LevelNormal::Awake() {
  LevelBase::Awake();
  // Both limits are raised to at least 1 before they are published below. With a target of 0, a
  // change of the points to 0 would already pass the test in OnPointCountChanged (0 < 0 is false)
  // and win the level.
  if (levelTime < 1) levelTime = 1;
  if (targetPoint < 1) targetPoint = 1;
  if (runProgressUpVariable) runProgressUpVariable->SetValue(runProgressUp);
  if (levelTargetPointCount) levelTargetPointCount->SetValue(targetPoint);
  if (totalDurationStart) totalDurationStart->SetValue(levelTime);
  if (totalItem) totalItem->SetValue(targetPoint);
  points_ = 0;
  if (levelPoint) levelPoint->SetValue(0);
  if (playDuration) playDuration->SetValue(0);
}

void LevelNormal::Initialize() {
  LevelBase::Initialize();
  if (onSetUpTime) onSetUpTime->Raise(levelTime);
  // Turned on by the first piece selected, in OnPieceSelect or OnSelectPiece.
  GamePlayRuntimeData::SetIsPlaying(false);
  popupManager_ = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
}

void LevelNormal::DoEnable() {
  LevelBase::DoEnable();
  // Without levelPoint there is no listener, and AddPoints runs the win check itself.
  if (levelPoint) KeepUntilDisable(levelPoint->AddListener(IntVariable::ValueCallback::Bind<&LevelNormal::OnPointCountChanged>(this)));
  if (onTimeCountDownComplete)
    KeepUntilDisable(onTimeCountDownComplete->AddListener(GameEvent::Callback::Bind<&LevelNormal::OnTimeCountDownComplete>(this)));
  using Booster = BoosterUsingEvent::TypedCallback;
  if (delayBoosterUsing) KeepUntilDisable(delayBoosterUsing->AddListener(Booster::Bind<&LevelNormal::OnDelayBoosterUsing>(this)));
  if (bombBoosterUsing) KeepUntilDisable(bombBoosterUsing->AddListener(Booster::Bind<&LevelNormal::OnBombBoosterUsing>(this)));
  if (swapBoosterUsing) KeepUntilDisable(swapBoosterUsing->AddListener(Booster::Bind<&LevelNormal::OnSwapBoosterUsing>(this)));
  if (pieceSelectEvent)
    KeepUntilDisable(pieceSelectEvent->AddListener(PieceSelectEvent::TypedCallback::Bind<&LevelNormal::OnPieceSelect>(this)));
}

void LevelNormal::DoDisable() {
  LevelBase::DoDisable();
  // The delayed refill captures `this`, so it is cancelled before the level goes away.
  delayBomb_.Cancel();
  delayBomb_ = {};
  if (isBombBoosterUsing_) EndBombMode();
}

// An empty gameGrids means every grid instance, otherwise only the listed ones count. Destroyed
// and inactive grids are left out either way. The list is built anew on each call, because a grid
// can go inactive between two calls.
std::vector<GameGrid*> LevelNormal::ActiveGrids() const {
  std::vector<GameGrid*> out;
  auto take = [&out](GameGrid* g) {
    if (g && g->gameObject() && !g->gameObject()->IsDestroyed() && g->gameObject()->activeInHierarchy())
      out.push_back(g);
  };
  if (gameGrids.empty())
    for (GameGrid* g : GameGrid::Instances()) take(g);
  else
    for (const auto& g : gameGrids) take(g.Get());
  return out;
}

void LevelNormal::OnDelayBoosterUsing(const BoosterUsingInfo& info) {
  if (!IsPlaying()) return info.Reject();
  info.Accept();
  const auto* delay = dynamic_cast<const DelayBoosterData*>(info.boosterData);
  // Adds 30 seconds when the info carries no DelayBoosterData.
  AddTime(delay ? delay->timeAddToLevel : 30);
  info.Used();
}

void LevelNormal::OnSwapBoosterUsing(const BoosterUsingInfo& info) {
  if (!IsPlaying()) return info.Reject();
  info.Accept();
  for (GameGrid* g : ActiveGrids()) g->ShufflePieces(0.3f);
  info.Used();
}

void LevelNormal::OnBombBoosterUsing(const BoosterUsingInfo& info) {
  if (!IsPlaying() || isBombBoosterUsing_) return info.Reject();  // one bomb waits at a time
  info.Accept();
  // Input stays off while the bomb waits; EndBombMode or OnFinish turns it on again.
  if (onInputChange) onInputChange->Raise(false);
  for (GameGrid* g : ActiveGrids()) g->HighLightAllOn();
  if (popupManager_) popupManager_->DismissAll();
  isBombBoosterUsing_ = true;
  // A copy is kept because the final answer, Used or Reject, is given only after this handler has
  // returned.
  bombUsingInfo_ = info;
}

void LevelNormal::EndBombMode() {
  isBombBoosterUsing_ = false;
  if (onInputChange) onInputChange->Raise(true);
  for (GameGrid* g : ActiveGrids()) g->HighLightAllOff();
}

void LevelNormal::OnPieceSelect(GamePiece* const& piece) {
  if (!IsPlaying()) return;
  // Set before the bomb checks, so an ordinary selection marks the play as begun too.
  GamePlayRuntimeData::SetIsPlaying(true);
  if (!isBombBoosterUsing_ || !piece || !piece->gameObject()) return;
  GameGrid* grid = piece->GameGridRef();
  const BoardModel::Piece* p = grid ? grid->model().Get(piece->Handle()) : nullptr;
  if (!p || !p->active || !p->inGrid) return;  // bomb mode stays on
  // A piece held by a blocker cannot be blown up: the bomb waits for another piece.
  if (p->blocked) return;
  // The mode ends before the piece is cleared. If the clearing finishes the level, OnFinish then
  // finds no bomb waiting and does not hand back one that was spent.
  EndBombMode();
  // Read before the board changes, since clearing may alter the piece behind `p`.
  const bool available = grid->model().IsAvailable(*p);
  const PieceHandle handle = piece->Handle();
  if (available) {
    const BoosterData* data = bombUsingInfo_.boosterData;
    if (data && !data->effect.empty()) {
      const engine::Vec2 at = grid->GetWorldPosition(p->x, p->y);
      if (engine::GameObject* fx = engine::SceneLoader::Instantiate(data->effect, gameObject()->scene(), nullptr)) {
        fx->transform().SetPosition(at);
        // The timer holds a Ref rather than the pointer, so it does nothing if the effect is
        // already gone after 1.5 s.
        engine::Ref<engine::GameObject> ref = fx;
        App::Delay(1.5f, [ref] {
          if (engine::GameObject* o = ref.Get()) engine::Destroy(o);
        });
      }
    }
    // The board clears the piece and, 0.5 s later, removes its tile and refills (once it is idle).
    spdlog::info("[LevelNormal] the bomb clears the piece at ({}, {})", p->x, p->y);
    grid->model().Bomb(handle, 0.5f);
    delayBomb_.Cancel();
    engine::Ref<GameGrid> target = grid;
    // Refills the other active grids at the same 0.5 s mark. The bombed grid is skipped because
    // its own Bomb call takes care of its refill.
    delayBomb_ = App::Delay(0.5f, [this, target] {
      delayBomb_ = {};
      for (GameGrid* g : ActiveGrids())
        if (g != target.Get()) g->model().RefreshFill();
    });
  } else {
    grid->model().ClearGamePiece(handle);  // only the blocking element goes
  }
  // The stored info is emptied before Used is called, so whatever that call sets off finds no bomb
  // request left over.
  BoosterUsingInfo served = bombUsingInfo_;
  bombUsingInfo_ = {};
  served.Used();
}

void LevelNormal::Tick() {
  // The clock is the heads-up countdown's (set up by onSetUpTime, ended by its completion event);
  // the level only counts the seconds played.
  if (!IsPlaying() || !playDuration) return;
  playDuration->SetValue(playDuration->GetValue() + engine::Time::deltaTime());
}

void LevelNormal::OnPointCountChanged(const int32_t& points) {
  // Passing the target wins as well as meeting it: with a target of 30, a step from 28 to 31 wins.
  if (!IsPlaying() || points < targetPoint) return;
  for (GameGrid* g : ActiveGrids()) g->HighLightAllOff();  // no guide or bomb mark outlives the level
  Win();
}

void LevelNormal::OnTimeCountDownComplete() {
  if (!IsPlaying()) return;
  for (GameGrid* g : ActiveGrids()) g->HighLightAllOff();
  // Set before Lose, so the reason is in place when the loss is handled.
  loseType_ = "out_of_time";
  Lose();
}

void LevelNormal::AddPoints(int32_t points) {
  if (!IsPlaying() || points <= 0) return;
  points_ += points;
  // Setting the variable notifies OnPointCountChanged, so calling the check here too would run it
  // twice. Only without levelPoint does the private total points_ decide the win.
  if (levelPoint) levelPoint->SetValue(levelPoint->GetValue() + points);
  else OnPointCountChanged(points_);
}

void LevelNormal::OnSelectPiece() {
  if (IsPlaying()) GamePlayRuntimeData::SetIsPlaying(true);
}

// Only raises the event with the extra seconds; levelTime itself stays as it was. Zero and
// negative amounts are ignored.
void LevelNormal::AddTime(int32_t seconds) {
  if (!IsPlaying() || seconds <= 0) return;
  if (onAddTime) onAddTime->Raise(seconds);
}

void LevelNormal::OnFinish() {
  LevelBase::OnFinish();
  if (isBombBoosterUsing_) {
    // The level ended before a piece was chosen: the bomb goes back to the player.
    isBombBoosterUsing_ = false;
    for (GameGrid* g : ActiveGrids()) g->HighLightAllOff();
    BoosterUsingInfo pending = bombUsingInfo_;
    bombUsingInfo_ = {};
    pending.Reject();
  }
  // Raised whether or not a bomb was waiting. The branch above does not go through EndBombMode, so
  // this is what turns input back on after an unused bomb.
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
      .Field("onInputChange", &LevelNormal::onInputChange)
      .Field("gameGrids", &LevelNormal::gameGrids)
      .Field("runProgressUp", &LevelNormal::runProgressUp)
      .Field("levelTargetPointCount", &LevelNormal::levelTargetPointCount)
      .Field("runProgressUpVariable", &LevelNormal::runProgressUpVariable)
      .Field("pieceSelectEvent", &LevelNormal::pieceSelectEvent)
      .Field("delayBoosterUsing", &LevelNormal::delayBoosterUsing)
      .Field("bombBoosterUsing", &LevelNormal::bombBoosterUsing)
      .Field("swapBoosterUsing", &LevelNormal::swapBoosterUsing);
  // These three can also be called by name through reflection, so each checks IsPlaying itself
  // instead of relying on its caller.
  t.Method("AddPoints", &LevelNormal::AddPoints)
      .Method("OnSelectPiece", &LevelNormal::OnSelectPiece)
      .Method("AddTime", &LevelNormal::AddTime);
}

}  // namespace game
