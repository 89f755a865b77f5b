/*
 * Runs one level attempt after another, from its start to a win, loss, replay or quit, and opens
 * the screens that follow. Level events come in through the listeners bound in DoEnable; state and
 * lossPending_ decide whether a result still counts, and OnPrePlayLevel resets them for the next
 * attempt. LevelScreens finds screens by name and reports back through callbacks, which link the
 * steps into a chain. GamePlayManagerBase holds the plain flow, while GamePlayManager adds hearts,
 * rewards, missions and tracking around the same steps. Its endRecorded_ and charged_ flags limit
 * each attempt to one record and one charge.
 */
#include "engine/reflect/Registry.h"
#include "level/driver/GamePlayManager.h"

#include <algorithm>
#include <memory>

#include <spdlog/spdlog.h>

#include "level/kinds/LevelNormal.h"
#include "engine/core/Report.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "level/config/GamePlayConfigs.h"
#include "gameplay/ResultSequences.h"
#include "level/energy/EnergyData.h"
#include "level/features/FeatureInGame.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/SoundData.h"
#include "framework/variables/MissionVariable.h"

namespace game {

namespace {
// A result or play type that has no tracking name is reported as "lose" or "home".
std::string NameOf(ELevelResult r) { return TrackName(r).value_or("lose"); }
std::string NameOf(EPlayType t) { return TrackName(t).value_or("home"); }
}  // namespace

// ---- screens ----

std::map<std::string, LevelScreens::ShowFn>& LevelScreens::Table() {
  // Built at first use, so a screen can be registered however early in the program's start.
  static std::map<std::string, ShowFn> t;
  return t;
}
LevelScreens::ShowFn LevelScreens::Register(const std::string& name, ShowFn show) {
  // After the swap `show` holds the function registered before, or an empty one, and the caller
  // gets it back to restore later.
  ShowFn& slot = Table()[name];
  std::swap(slot, show);
  return show;
}
void LevelScreens::Unregister(const std::string& name) { Table().erase(name); }
bool LevelScreens::Has(const std::string& name) { return Table().count(name) != 0; }

void LevelScreens::Show(const std::string& name, PopupManagerBase* manager, bool animatedHide, const std::any& data, Opened opened) {
  auto it = Table().find(name);
  // An unknown screen or a missing manager still calls `opened`, with null. Most chains below read
  // that as a screen that has already closed, so a missing screen does not leave the game stuck.
  if (it == Table().end() || !manager) {
    spdlog::info("[GamePlayManager] no {} screen{}; the level goes on", name, manager ? "" : " (no \"GamePlay\" popup manager)");
    if (opened) opened(nullptr);
    return;
  }
  it->second(manager, animatedHide, data, std::move(opened));
}

namespace {
// One-shot: the popup is reused, so a handler left behind would run again at its next show or close.
void Once(PopupBase* popup, PopupEvent PopupBase::*event, std::function<void()> fn) {
  // The handler has to know its own id to remove itself, but Add returns the id only after the
  // handler is built. The shared int is filled in afterwards and read when the event fires.
  auto id = std::make_shared<int>(0);
  engine::Ref<PopupBase> ref(popup);
  *id = (popup->*event).Add([id, ref, event, fn] {
    if (PopupBase* p = ref.Get()) (p->*event).Remove(*id);
    if (fn) fn();
  });
}
}  // namespace

void LevelScreens::OnceClosed(PopupBase* popup, std::function<void()> onClosed) {
  // No popup counts as one already closed, and the continuation runs inside this call.
  if (!popup) {
    if (onClosed) onClosed();
    return;
  }
  Once(popup, &PopupBase::OnClosed, std::move(onClosed));
}

void LevelScreens::OnceShown(PopupBase* popup, std::function<void()> onShown) {
  // Waits only for a popup that is still on its way in. One that is missing, already shown or
  // inactive gets its continuation now, since waiting for OnShow could hold up the caller's step.
  if (!popup || popup->IsShown() || !popup->gameObject()->activeInHierarchy()) {
    if (onShown) onShown();
    return;
  }
  Once(popup, &PopupBase::OnShow, std::move(onShown));
}

namespace {
bool BoughtIn(PopupBase* popup) {
  // A null popup, or one that does not implement IOfferResult, counts as not bought, because
  // dynamic_cast yields null for both.
  auto* offer = dynamic_cast<IOfferResult*>(popup);
  return offer && offer->IsBuySuccess();
}
}  // namespace

// ---- base ----

void GamePlayManagerBase::ResumeIfPaused() {
  if (App::IsGameCurrentlyPaused()) App::ResumeGame();
}

void GamePlayManagerBase::Initialize() {
  SceneEntity::Initialize();
  // Looked up before StartGame, so the manager is known by the time any end screen is asked for.
  popupManager_ = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  if (!popupManager_) spdlog::warn("[GamePlayManager] no \"GamePlay\" popup manager; end screens cannot open");
  StartGame();
}

void GamePlayManagerBase::DoEnable() {
  SceneEntity::DoEnable();
  // Each event reference is optional; one left unset means that input is not heard.
  if (onLevelWin) KeepUntilDisable(onLevelWin->AddListener(LevelWinEvent::TypedCallback::Bind<&GamePlayManagerBase::OnLevelWin>(this)));
  if (onLevelLose) KeepUntilDisable(onLevelLose->AddListener(LevelLoseEvent::TypedCallback::Bind<&GamePlayManagerBase::OnLevelLose>(this)));
  if (replayLevelCurrent) KeepUntilDisable(replayLevelCurrent->AddListener(GameEvent::Callback::Bind<&GamePlayManagerBase::OnLevelReplay>(this)));
  if (onLevelPlayContinue) KeepUntilDisable(onLevelPlayContinue->AddListener(GameEvent::Callback::Bind<&GamePlayManagerBase::OnLevelContinue>(this)));
  if (onLevelStart) KeepUntilDisable(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&GamePlayManagerBase::OnStartLevel>(this)));
  if (onNextLevelInWinEvent) KeepUntilDisable(onNextLevelInWinEvent->AddListener(GameEvent::Callback::Bind<&GamePlayManagerBase::OnNextLevelInWin>(this)));
  if (onReplayLevelInLoseEvent)
    KeepUntilDisable(onReplayLevelInLoseEvent->AddListener(GameEvent::Callback::Bind<&GamePlayManagerBase::OnReplayLevelInLose>(this)));
  if (playLevelEvent) KeepUntilDisable(playLevelEvent->AddListener(PlayLevelEvent::TypedCallback::Bind<&GamePlayManagerBase::OnPlayLevelRaised>(this)));
}

void GamePlayManagerBase::DoDisable() {
  SceneEntity::DoDisable();
  // Both delays capture a bare `this`, so neither may fire once the manager is disabled.
  delayShowWin_.Cancel();
  delayShowLose_.Cancel();
}

void GamePlayManagerBase::StartGame() {
  // The flags are reset before the raise, so a level that starts during it already finds the state
  // Playing.
  OnPrePlayLevel();
  if (playLevelCurrent) playLevelCurrent->Raise();
}

void GamePlayManagerBase::OnPrePlayLevel() {
  StopSoundBg();
  // Playing, with no loss pending, is what lets OnLevelWin and OnLevelLose accept a result again.
  state = EGamePlayManagerState::Playing;
  lossPending_ = false;
  advanced_ = false;
  // A lose screen still waiting for the cast belongs to the attempt that is over.
  delayShowLose_.Cancel();
}

void GamePlayManagerBase::OnStartLevel(LevelBase* const& level) {
  // The track is chosen while preparing and played afterwards, so a level's own music is settled
  // before any sound starts.
  OnPrepareStartLevel(level);
  PlaySoundBg();
}

void GamePlayManagerBase::OnPrepareStartLevel(LevelBase* level) {
  level_ = level;
  UpdateBGM(soundBG.Get());
}

void GamePlayManagerBase::OnLevelReplay() { StartGame(); }
// The win has already advanced the level data, so a plain start is enough to play the next level.
void GamePlayManagerBase::OnNextLevelInWin() { StartGame(); }
void GamePlayManagerBase::OnReplayLevelInLose() { StartGame(); }

void GamePlayManagerBase::OnLevelWin(const LevelWinInfo& info) {
  if (!IsPlaying() || lossPending_) return;  // a second win, or a win after the loss, changes nothing
  BaseLevelWin(info);
}

void GamePlayManagerBase::BaseLevelWin(const LevelWinInfo& info) {
  // Leaving Playing first makes any later win or loss event a no-op.
  state = EGamePlayManagerState::Win;
  StopSoundBg();
  // Advanced before the delay, so a player who leaves ahead of the win screen keeps the progress.
  AdvanceLevel();
  delayShowWin_.Cancel();
  delayShowWin_ = App::Delay(info.time, [this, info] {
    // winScreenData_ is a member read when the delay fires, so it must be filled before then. The
    // state becomes Finished and the after-win work runs only once the popup is shown, or at once
    // if there is none.
    LevelScreens::Show("WinPopup", popupManager_.Get(), true, winScreenData_, [this, info](PopupBase* popup) {
      LevelScreens::OnceShown(popup, [this, info] {
        state = EGamePlayManagerState::Finished;
        OnAfterLevelWin(info);
      });
    });
  });
}

void GamePlayManagerBase::AdvanceLevel() {
  // Bonus and pre-win levels come here twice, first when the win is decided and again from
  // BaseLevelWin after their screen. Without the flag the next-level event would be raised twice
  // and a level skipped.
  if (advanced_) return;
  advanced_ = true;
  if (nextLevelDataEvent) nextLevelDataEvent->Raise();
}

void GamePlayManagerBase::OnLevelLose(const LevelLoseInfo& info) {
  if (!IsPlaying() || lossPending_) return;
  StopSoundBg();
  // The state stays Playing while the revive offer is open, so this flag is what shuts out a
  // second result. A purchase clears it and the same attempt goes on; a refusal makes the loss
  // final.
  lossPending_ = true;
  ShowFailedPopup([this] { lossPending_ = false; }, [this, info] {
    lossPending_ = false;
    if (onLevelLoseFinish) onLevelLoseFinish->Raise();
    state = EGamePlayManagerState::Lose;
    OnAfterLevelLose(info);
    delayShowLose_.Cancel();
    // The starting point for the waiting limit in ShowLoseAfterSequences, which may run several
    // times.
    loseFinishedAt_ = engine::Time::time();
    delayShowLose_ = App::Delay(info.time, [this, info] { ShowLoseAfterSequences(info.time); });
  });
}

void GamePlayManagerBase::ShowLoseAfterSequences(float recordTime) {
  // The cast plays its answer to the loss (a trap beaming the hero, the king's sad steps) before
  // the screen covers it, but a sequence that runs long does not keep the player waiting.
  const double waited = engine::Time::time() - loseFinishedAt_;
  // The limit is the larger of the two times, measured from the final loss and not from this call.
  // It is tested once a second: with a recordTime of 2.5 the checks come at about 2.5, 3.5 and 4.5
  // seconds, so the screen can open up to about a second after the last sequence ends.
  if (ResultSequences::Playing() > 0 && waited < double(std::max(recordTime, ResultSequences::kLoseScreenCap))) {
    delayShowLose_ = App::Delay(1, [this, recordTime] { ShowLoseAfterSequences(recordTime); });
    return;
  }
  LevelScreens::Show("LosePopup", popupManager_.Get(), true, {}, [this](PopupBase* popup) {
    LevelScreens::OnceShown(popup, [this] { state = EGamePlayManagerState::Finished; });
  });
}

void GamePlayManagerBase::ShowFailedPopup(std::function<void()> onBuySuccess, std::function<void()> onNotBuy) {
  LevelScreens::Show("ResurrectionPopup", popupManager_.Get(), true, {}, [this, onBuySuccess, onNotBuy](PopupBase* popup) {
    engine::Ref<PopupBase> ref(popup);
    LevelScreens::OnceClosed(popup, [this, ref, onBuySuccess, onNotBuy] {
      // The outcome is read after the popup has closed. If the popup never opened or is gone, it
      // counts as not bought and the loss goes ahead.
      if (BoughtIn(ref.Get())) {
        if (onBuySuccess) onBuySuccess();
      } else {
        OnNotBuyWhenFailed(onBuySuccess, onNotBuy);
      }
    });
  });
}

void GamePlayManagerBase::OnNotBuyWhenFailed(std::function<void()>, std::function<void()> onNotBuy) {
  // The base has no second offer to make, so the purchase callback stays unused here;
  // GamePlayManager uses it for its continue screen.
  if (onNotBuy) onNotBuy();
}

void GamePlayManagerBase::OnBackHome() {
  StopSoundBg();
  // A pause belongs to the whole app, not to this scene, so it is lifted before the menu loads.
  ResumeIfPaused();
  if (onLoadSceneEvent) onLoadSceneEvent->Raise(std::string("menu"));
}

void GamePlayManagerBase::OnLevelContinue() {
  // The revived level must be able to win or lose again, and both handlers refuse while this flag
  // is set.
  lossPending_ = false;
  PlaySoundBg();
}

void GamePlayManagerBase::OnNextLevel() {
  // Raised directly and not through AdvanceLevel, so it steps on even when this attempt has
  // already advanced.
  if (nextLevelDataEvent) nextLevelDataEvent->Raise();
  StartGame();
}

void GamePlayManagerBase::OnBackLevel() {
  if (backLevelDataEvent) backLevelDataEvent->Raise();
  StartGame();
}

void GamePlayManagerBase::StopSoundBg() {
  // Works on soundBG_, the track currently chosen, which can be the level's own and not the
  // default in soundBG.
  if (stopSoundEvent && soundBG_) stopSoundEvent->Raise(soundBG_.Get());
}

void GamePlayManagerBase::PlaySoundBg() {
  // Stopping first keeps a restart from laying a second copy of the track over the first.
  StopSoundBg();
  if (playSoundEvent && soundBG_) playSoundEvent->Raise(soundBG_.Get());
}

void GamePlayManagerBase::Reflect(engine::TypeBuilder<GamePlayManagerBase>& t) {
  t.Base<SceneEntity>();
  // The state is bound, but lossPending_ and advanced_ are not: they belong to a running attempt
  // and OnPrePlayLevel sets them.
  t.Field("state", &GamePlayManagerBase::state)
      .Field("nextLevelDataEvent", &GamePlayManagerBase::nextLevelDataEvent)
      .Field("backLevelDataEvent", &GamePlayManagerBase::backLevelDataEvent)
      .Field("playLevelCurrent", &GamePlayManagerBase::playLevelCurrent)
      .Field("replayLevelCurrent", &GamePlayManagerBase::replayLevelCurrent)
      .Field("onLevelPlayContinue", &GamePlayManagerBase::onLevelPlayContinue)
      .Field("onNextLevelInWinEvent", &GamePlayManagerBase::onNextLevelInWinEvent)
      .Field("onReplayLevelInLoseEvent", &GamePlayManagerBase::onReplayLevelInLoseEvent)
      .Field("onLevelWin", &GamePlayManagerBase::onLevelWin)
      .Field("onLevelLose", &GamePlayManagerBase::onLevelLose)
      .Field("playLevelEvent", &GamePlayManagerBase::playLevelEvent)
      .Field("onLevelLoseFinish", &GamePlayManagerBase::onLevelLoseFinish)
      .Field("onLevelStart", &GamePlayManagerBase::onLevelStart)
      .Field("onLoadSceneEvent", &GamePlayManagerBase::onLoadSceneEvent)
      .Field("playSoundEvent", &GamePlayManagerBase::playSoundEvent)
      .Field("stopSoundEvent", &GamePlayManagerBase::stopSoundEvent)
      .Field("soundBG", &GamePlayManagerBase::soundBG);
  t.Method("OnBackHome", &GamePlayManagerBase::OnBackHome)
      .Method("OnLevelReplay", &GamePlayManagerBase::OnLevelReplay)
      .Method("OnNextLevelInWin", &GamePlayManagerBase::OnNextLevelInWin)
      .Method("OnReplayLevelInLose", &GamePlayManagerBase::OnReplayLevelInLose);
}

// ---- the game's driver ----

namespace {
// These helpers accept unset references: adding does nothing and ValueOf gives 0, so callers need
// no checks of their own.
void AddMission(const engine::AssetRef<MissionVariable>& m, int32_t n = 1) {
  if (m) m->Add(n);
}
void AddInt(const engine::AssetRef<IntVariable>& v, int32_t n) {
  if (v) v->SetValue(v->GetValue() + n);
}
int32_t ValueOf(const engine::AssetRef<IntVariable>& v) { return v ? v->GetValue() : 0; }
/// The format under a translation key in the current language; a format that is no key stands.
std::string TranslatedFormat(const std::string& keyOrFormat) {
  return LocalizationTables::Translate(keyOrFormat, LocalizationService::CurrentLanguage()).value_or(keyOrFormat);
}
/// The level id in the level copy's name ("Level_7" -> 7); `fallback` without one.
int32_t LevelIdOf(LevelNormal* level, int32_t fallback) {
  if (!level || !level->gameObject()) return fallback;
  const std::string& name = level->gameObject()->Name();
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  // No digits at the end, or more than six, gives the fallback; the cap keeps std::stoi within int
  // range. For "Level_12" the scan stops at index 6 and "12" is parsed, while "Level_1234567"
  // falls back.
  if (i == name.size() || name.size() - i > 6) return fallback;
  return std::stoi(name.substr(i));
}
}  // namespace

std::string GamePlayManager::ModeName() const {
  GameModeData* mode = gameModeSetup ? gameModeSetup->GetCurrent() : nullptr;
  return mode ? mode->modeName : std::string("normal");
}

int32_t GamePlayManager::LevelNumber() const {
  // The shared variable wins over the mode's own number, and 1 stands in when neither is set.
  if (levelShowedCurrent) return levelShowedCurrent->GetValue();
  GameModeData* mode = gameModeSetup ? gameModeSetup->GetCurrent() : nullptr;
  return mode ? mode->LevelShowedCurrent() : 1;
}

int32_t GamePlayManager::EnergyCost() const { return gameplayConfigs ? gameplayConfigs->EnergyToPlay() : 15; }

bool GamePlayManager::HasEnoughEnergy() const {
  // Without energy data the heart limit does not apply. Otherwise a count equal to the cost is
  // enough: at a cost of 15, 15 hearts pass and 14 do not, unless the player is immortal.
  if (!energyData) return true;
  return energyData->IsImmortal() || energyData->Count() >= EnergyCost();
}

void GamePlayManager::DoEnable() {
  GamePlayManagerBase::DoEnable();
  if (onLevelAddTime) {
    addTimeSubscription_ = onLevelAddTime->AddListener(IntGameEvent::TypedCallback::Bind<&GamePlayManager::OnLevelAddTime>(this));
  }
}

void GamePlayManager::DoDisable() {
  GamePlayManagerBase::DoDisable();
  addTimeSubscription_.Reset();
  // The bonus delay captures a bare `this` too, so it ends with the manager's enable.
  delayShowBonus_.Cancel();
  delayShowBonus_ = {};
  // Otherwise a pause begun in this scene could outlast the manager that would lift it.
  ResumeIfPaused();
}

void GamePlayManager::StartGame() {
  if (GamePlayRuntimeData::IsMinusEnergy()) {
    // Set by ChargeAttempt in the attempt before, so the message about lost hearts appears at the
    // next start. It is cleared even when the player is immortal and nothing is shown, so it
    // cannot turn up later.
    GamePlayRuntimeData::SetIsMinusEnergy(false);
    const bool immortal = energyData && energyData->IsImmortal();
    if (!immortal && onShowMessageEvent)
      onShowMessageEvent->Raise(FormatText(TranslatedFormat(stringFormatMinusEnergy), {std::to_string(EnergyCost())}));
  }
  ResumeIfPaused();
  GamePlayManagerBase::StartGame();
}

void GamePlayManager::OnPrepareStartLevel(LevelBase* level) {
  auto* normal = dynamic_cast<LevelNormal*>(level);
  // Stops before the base step, so level_ and levelNormal_ keep their old values.
  if (!normal) {
    spdlog::error("[GamePlayManager] the level that started is not a timed match level; it is not driven");
    return;
  }
  GamePlayManagerBase::OnPrepareStartLevel(level);
  levelNormal_ = normal;
  // Must follow the base call, which has just chosen the default track; a level with its own clips
  // replaces it here.
  if (normal->soundBGM && !normal->soundBGM->audioClips.empty()) UpdateBGM(normal->soundBGM.Get());
  if (!normal->gameObject() || normal->gameObject()->IsDestroyed()) return;
  // A new attempt may be recorded and charged once more. Without these resets, later attempts
  // would go untracked and cost no hearts.
  endRecorded_ = false;
  charged_ = false;
  // A level starts with no diamonds: a run that ended inside a level carries none into this one.
  if (diamondAmountCache) diamondAmountCache->SetValue(0);
  const std::string mode = ModeName();
  const int32_t levelNumber = LevelNumber();
  // Counted before it is read, so the first play of a level has playIndex 1, which the milestone
  // test below relies on.
  if (levelDataHelper) levelDataHelper->AddPlayLevelCount(levelNumber, mode);
  const int32_t playIndex = levelDataHelper ? levelDataHelper->GetPlayLevelCount(levelNumber, mode) : 1;
  const int32_t loseIndex = levelDataHelper ? levelDataHelper->GetPlayLevelLoseCount(levelNumber, mode) : 0;
  // Milestones go out only on the first play in normal mode, so replaying level 5 sends nothing.
  // On other levels, such as 6, no milestone is picked.
  if (gameModeSetup && gameModeSetup->IsNormalMode() && playIndex == 1) {
    TrackingAdjustAnalytics* milestone = nullptr;
    if (levelNumber == 5) milestone = level5ReachedAnalytics.Get();
    if (levelNumber == 10) milestone = level10ReachedAnalytics.Get();
    if (levelNumber == 15) milestone = level15ReachedAnalytics.Get();
    if (levelNumber == 20) milestone = level20ReachedAnalytics.Get();
    const double revenue = double((iapTotalRevenue ? iapTotalRevenue->GetValue() : 0.f) + (adTotalRevenue ? adTotalRevenue->GetValue() : 0.f));
    if (milestone) milestone->TrackEvent(revenue, std::string("USD"));
  }
  // The end duration begins equal to the starting one. It is kept in the same unit as
  // totalDurationStart and multiplied by 1000 when reported.
  totalDurationEnd_ = ValueOf(totalDurationStart);
  if (trackingLevelStartAnalytics)
    trackingLevelStartAnalytics->TrackEvent(playIndex, loseIndex, ValueOf(totalDurationStart) * 1000, ValueOf(maxItem), ValueOf(totalItem));
  engine::Report::Line("level", std::to_string(levelNumber) + " start");
}

void GamePlayManager::LogEndLevelTracking(ELevelResult result, const std::string& loseBy) {
  if (endRecorded_) return;  // one end record per attempt
  // Set before anything is recorded, so a later quit or replay in the same attempt adds no second
  // record.
  endRecorded_ = true;
  if (reviveCount) reviveCount->SetValue(0);
  const std::string mode = ModeName();
  const int32_t level_ = LevelNumber();
  // Replays and quits count as losses here too. The count is raised before it is read, so
  // loseIndex includes this attempt.
  if (result != ELevelResult::win && levelDataHelper) levelDataHelper->AddPlayLevelLoseCount(level_, mode);
  const int32_t playIndex = levelDataHelper ? levelDataHelper->GetPlayLevelCount(level_, mode) : 1;
  const int32_t loseIndex = levelDataHelper ? levelDataHelper->GetPlayLevelLoseCount(level_, mode) : 0;
  const int64_t start = int64_t(ValueOf(totalDurationStart)) * 1000;
  const int64_t end = int64_t(totalDurationEnd_) * 1000;
  int64_t play = playDuration ? int64_t(double(playDuration->GetValue()) * 1000.0) : 0;
  // Play time is capped at the total so that the two parts add up to it. With a total of 60
  // seconds, 42.5 played gives 42500 and 17500 left; 61.2 played gives 60000 and 0.
  play = std::min(play, end);
  const int64_t remain = std::max<int64_t>(end - play, 0);
  if (trackingLevelEndAnalytics)
    trackingLevelEndAnalytics->TrackEvent(int32_t(playIndex), loseIndex, int32_t(start), int32_t(end), float(play), float(remain),
                                          ValueOf(maxItem), ValueOf(totalItem), ValueOf(clearedItem), NameOf(result),
                                          loseBy, ValueOf(matchTotal), ValueOf(comboCount));
  if (result == ELevelResult::win) {
    // The faster win also satisfies the slower mission: 28 seconds counts for both, 41 only for
    // the second, and 50.001 for neither.
    if (play <= 30000) {
      AddMission(recuseTheKingWithin30sMission);
      AddMission(recuseTheKingWithin50sMission);
    } else if (play <= 50000) {
      AddMission(recuseTheKingWithin50sMission);
    }
  }
  // Scripts follow wins, losses and quits; a replay shows as the next start.
  if (result == ELevelResult::win || result == ELevelResult::lose || result == ELevelResult::quit) {
    std::string line = std::to_string(level_) + " " + NameOf(result);
    if (result == ELevelResult::lose) line += " " + loseBy;
    // A win on level 12 with 340 points reads "12 win points 340"; a quit carries no points.
    if (levelPoint && result != ELevelResult::quit) line += " points " + std::to_string(levelPoint->GetValue());
    engine::Report::Line("level", line);
  }
}

void GamePlayManager::ResetMode() {
  if (!gameModeSetup) return;
  // In the other modes a charged attempt also moves on to the next level. The event is raised
  // directly, so advanced_ is left alone.
  if (gameModeSetup->IsNormalMode() || gameModeSetup->IsDailyMode()) return;
  if (nextLevelDataEvent) nextLevelDataEvent->Raise();
}

void GamePlayManager::ChargeAttempt(bool showMessage) {
  if (charged_) return;  // one charge per attempt
  // Lost, replayed and abandoned attempts all pass through here, and the flag keeps them from
  // paying twice. A win does not come here, so it costs no hearts and keeps the streak.
  charged_ = true;
  AddMission(playLevelMission);
  if (winStreakCount) winStreakCount->SetValue(0);
  // Picked up by the next StartGame. Going home passes false, so no message waits for a later
  // start.
  if (showMessage) GamePlayRuntimeData::SetIsMinusEnergy(true);
  if (energyData) energyData->Minus(EnergyCost());
  ResetMode();
  if (levelDataHelper) levelDataHelper->AddPlayCount(LevelNumber(), ModeName());
}

void GamePlayManager::OnLevelWin(const LevelWinInfo& info) {
  // Repeats the base's test because rewards, missions and counters are handled before
  // BaseLevelWin, which has no test of its own.
  if (!IsPlaying() || lossPending_) return;
  const std::string mode = ModeName();
  const int32_t level_ = LevelNumber();
  // The play count grows in ChargeAttempt, on attempts that were lost or given up, so zero means
  // the level was won at the first try. A missing helper counts as a first try as well.
  if (!levelDataHelper || levelDataHelper->GetPlayCount(level_, mode) <= 0) AddInt(firstTryWinStat, 1);
  if (glamRushData) glamRushData->AddCountCache(1);
  AddInt(winStreakCount, 1);
  const int32_t streak = ValueOf(winStreakCount);
  // A streak of 4 adds to the first mission only, and a streak of 5 or more adds to both, again at
  // every further win.
  if (streak >= 3) AddMission(reachA3WinStreakMission);
  if (streak >= 5) AddMission(reachA5WinStreakMission);
  if (longStreakStat && longStreakStat->GetValue() < streak) longStreakStat->SetValue(streak);
  AddMission(playLevelMission);
  LogEndLevelTracking(ELevelResult::win, "Null");
  LevelNormal* normal = levelNormal_.Get();
  const bool bonus = normal && normal->IsBonusLevel();
  const bool preWin = normal && normal->IsPreWinLevel();
  WinScreenLevel won;
  won.levelId = LevelIdOf(normal, level_);
  won.levelShowed = level_;
  // PayWin writes the payout and the paid mark into `won`, so the copy for the win screen must be
  // taken after it.
  PayWin(won, bonus);
  winScreenData_ = won;
  if (bonus || preWin) {
    if (bonus) StopSoundBg();
    // BaseLevelWin waits until the special screen has closed, so the state is set now to keep a
    // second result out in the meantime.
    state = EGamePlayManagerState::Win;
    // Decided: the next start is the next level even if the player leaves on the special screen.
    AdvanceLevel();
    Data::Save();
    const std::string screen = bonus ? "LevelBonusPopup" : "LevelPreWinSequencePopup";
    std::any data = preWin ? normal->PreWinData() : std::any(BonusChestPaid{ValueOf(coinBonus)});
    delayShowBonus_.Cancel();
    delayShowBonus_ = App::Delay(0.15f, [this, info, screen, data, preWin] {
      // A pre-win level keeps its music through the short delay; a bonus level has already stopped
      // it above.
      if (preWin) StopSoundBg();
      LevelScreens::Show(screen, popupManager_.Get(), false, data, [this, info](PopupBase* popup) {
        // Closing the special screen leads into the ordinary win. If the screen could not open,
        // that happens straight away.
        LevelScreens::OnceClosed(popup, [this, info] { BaseLevelWin(info); });
      });
    });
    return;
  }
  AddMission(recuseTheKingMission);
  BaseLevelWin(info);
  // Saved after BaseLevelWin, so the reward and the step to the next level are stored together.
  Data::Save();
}

void GamePlayManager::PayWin(WinScreenLevel& won, bool bonus) {
  WinReward* reward = winReward.Get();
  if (!reward) {
    spdlog::warn("[GamePlayManager] no win reward asset; the win screen pays the win");
    return;
  }
  // The payout follows the id taken from the level object's name, which can differ from the number
  // shown to the player.
  won.payout = reward->For(won.levelId);
  reward->Pay(won.payout);
  // Marked only after Pay, so the win screen can tell a win already paid from one it still has to
  // pay.
  won.paid = true;
  if (bonus) reward->PayBonus(ValueOf(coinBonus), "level_bonus_popup");
}

void GamePlayManager::OnAfterLevelWin(const LevelWinInfo& info) {
  GamePlayManagerBase::OnAfterLevelWin(info);
  if (gameModeSetup && gameModeSetup->IsDailyMode() && GamePlayRuntimeData::onDailyLevelWon) GamePlayRuntimeData::onDailyLevelWon();
  if (diamondAmount && diamondAmountCache) {
    // Diamonds gathered in the level reach the player's total only after a win: 100 plus 12 cached
    // gives 112. Emptying the cache keeps them from being added twice.
    diamondAmount->SetValue(diamondAmount->GetValue() + diamondAmountCache->GetValue());
    diamondAmountCache->SetValue(0);
  }
}

void GamePlayManager::OnAfterLevelLose(const LevelLoseInfo& info) {
  // Missions, streak, hearts (with the message at the next start), extra-mode advance, counters.
  ChargeAttempt(true);
  LogEndLevelTracking(ELevelResult::lose, info.type);
  GamePlayManagerBase::OnAfterLevelLose(info);
}

void GamePlayManager::RaceStep(std::function<void()> then) {
  // Without a started and running race `then` runs at once. It is called unchecked here, so
  // callers must pass a real function.
  if (!glamRushData || !glamRushData->IsStarted() || !glamRushData->IsRunning()) {
    then();
    return;
  }
  glamRushData->AddCountCache(1);
  glamRushData->Finished();
  if (onHideBannerAd) onHideBannerAd->Raise();
  // The rest of the chain waits for the race popup to close, and the banner returns only after
  // `then` has run. If the popup cannot open, both happen immediately.
  LevelScreens::Show("GlamRushPopup", popupManager_.Get(), true, {}, [this, then](PopupBase* popup) {
    LevelScreens::OnceClosed(popup, [this, then] {
      then();
      if (onShowBannerAd) onShowBannerAd->Raise();
    });
  });
}

void GamePlayManager::OnNotBuyWhenFailed(std::function<void()> onBuySuccess, std::function<void()> onNotBuy) {
  auto raceThenBase = [this, onBuySuccess, onNotBuy] {
    RaceStep([this, onBuySuccess, onNotBuy] { GamePlayManagerBase::OnNotBuyWhenFailed(onBuySuccess, onNotBuy); });
  };
  // The continue screen is offered only when a running feature would be lost; otherwise the
  // refusal goes directly to the race step.
  if (!featureSource || !featureSource->IsHaveFeatureRunning()) {
    raceThenBase();
    return;
  }
  LevelScreens::Show("ContinuePopup", popupManager_.Get(), true, std::any(featureSource.Get()),
                     [this, onBuySuccess, raceThenBase](PopupBase* popup) {
                       engine::Ref<PopupBase> ref(popup);
                       LevelScreens::OnceClosed(popup, [this, ref, onBuySuccess, raceThenBase] {
                         // A purchase here has the same effect as one in the revive offer. Without
                         // one the features are broken first, then the race ends, and only then
                         // does the loss become final.
                         if (BoughtIn(ref.Get())) {
                           if (onBuySuccess) onBuySuccess();
                           return;
                         }
                         if (featureSource) featureSource->BreakAllFeature();
                         raceThenBase();
                       });
                     });
}

// ---- replay and quit ----

void GamePlayManager::OnLevelReplay() {
  if (!IsCanReplay()) return;
  if (playType) playType->SetValue(NameOf(EPlayType::restart));
  if (IsPlaying()) LogEndLevelTracking(ELevelResult::replay, "Null");
  // Outside a running play nothing is at stake, so the restart skips the confirmation, the heart
  // check and the charge.
  if (!GamePlayRuntimeData::IsPlaying()) {
    GamePlayManagerBase::OnLevelReplay();
    return;
  }
  FeatureBreaking([this] {
    // Hearts are checked before OnReplay charges them. When short, the player is offered more, and
    // the check is repeated after that popup closes to choose between replaying and going home.
    if (HasEnoughEnergy()) {
      OnReplay();
      return;
    }
    // This popup lives in the "Overlay" manager. Without one, Show reports null, the hearts are
    // still too few and the player goes home.
    PopupManagerBase* overlay = PopupManagerRegister::Has("Overlay") ? PopupManagerRegister::Get("Overlay") : nullptr;
    LevelScreens::Show("GetMoreHeartPopup", overlay, true, std::any(GetMorePopupData{EPlacement::replay_button_in_gameplay}),
                       [this](PopupBase* popup) {
                         LevelScreens::OnceClosed(popup, [this] {
                           if (HasEnoughEnergy()) OnReplay();
                           else OnBackHome();
                         });
                       });
  });
}

void GamePlayManager::OnReplay() {
  // Charged before the base restarts, because StartGame sets up a new attempt and shows the heart
  // message this charge asks for.
  if (IsPlaying()) ChargeAttempt(true);
  GamePlayManagerBase::OnLevelReplay();
}

void GamePlayManager::OnReplayLevelInLose() {
  if (playType) playType->SetValue(NameOf(EPlayType::restart));
  // No charge here: OnAfterLevelLose has already taken the hearts for the lost attempt.
  GamePlayManagerBase::OnReplayLevelInLose();
}

void GamePlayManager::OnBackHome() {
  FeatureBreaking([this] { GoHome(); });
}

void GamePlayManager::GoHome() {
  // Running tweens are killed before the scene is left, so they do not keep animating its objects.
  if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->KillAll(false);
  if (IsPlaying()) {
    LogEndLevelTracking(ELevelResult::quit, "Null");
    // A quit is recorded whenever the level plays, but hearts are taken only if the runtime flag
    // says play has really begun.
    if (GamePlayRuntimeData::IsPlaying()) ChargeAttempt(false);
    state = EGamePlayManagerState::None;  // the attempt is over: nothing more is recorded or charged
  }
  // Listeners hear this before the base raises the event that loads the menu.
  if (onBackHomeFinish) onBackHomeFinish->Raise();
  GamePlayManagerBase::OnBackHome();
}

void GamePlayManager::FeatureBreaking(std::function<void()> onBreak) {
  // Leaving breaks live features only while the level plays; after its end nothing is at stake.
  const bool atStake = IsPlaying() && GamePlayRuntimeData::IsPlaying() && featureSource && featureSource->IsHaveFeatureRunning();
  if (!atStake) {
    onBreak();
    return;
  }
  LevelScreens::Show("QuitPopup", popupManager_.Get(), true, std::any(featureSource.Get()), [this, onBreak](PopupBase* popup) {
    if (!popup) return;  // no confirmation screen: the level goes on
    // `onBreak` runs only after the player confirms; backing out leaves the level as it was. On
    // confirmation the features are broken first, then the race step runs, and the replay or trip
    // home comes last.
    auto* quit = dynamic_cast<IQuitConfirm*>(popup);
    if (!quit) return;
    quit->OnceQuit([this, onBreak] {
      if (featureSource) featureSource->BreakAllFeature();
      RaceStep(onBreak);
    });
  });
}

void GamePlayManager::Reflect(engine::TypeBuilder<GamePlayManager>& t) {
  t.Base<GamePlayManagerBase>();
  // Most of these references may stay unset, which switches off only their own part: missions are
  // not counted, numbers read as 0 and the heart cost falls back to 15.
  t.Field("onBackHomeFinish", &GamePlayManager::onBackHomeFinish)
      .Field("energyData", &GamePlayManager::energyData)
      .Field("gameplayConfigs", &GamePlayManager::gameplayConfigs)
      .Field("onShowMessageEvent", &GamePlayManager::onShowMessageEvent)
      .Field("stringFormatMinusEnergy", &GamePlayManager::stringFormatMinusEnergy)
      .Field("reviveCount", &GamePlayManager::reviveCount)
      .Field("trackingLevelStartAnalytics", &GamePlayManager::trackingLevelStartAnalytics)
      .Field("trackingLevelEndAnalytics", &GamePlayManager::trackingLevelEndAnalytics)
      .Field("playType", &GamePlayManager::playType)
      .Field("levelShowedCurrent", &GamePlayManager::levelShowedCurrent)
      .Field("levelLoopByCurrent", &GamePlayManager::levelLoopByCurrent)
      .Field("levelDataHelper", &GamePlayManager::levelDataHelper)
      .Field("gameModeSetup", &GamePlayManager::gameModeSetup)
      .Field("totalDurationStart", &GamePlayManager::totalDurationStart)
      .Field("onLevelAddTime", &GamePlayManager::onLevelAddTime)
      .Field("playDuration", &GamePlayManager::playDuration)
      .Field("maxItem", &GamePlayManager::maxItem)
      .Field("totalItem", &GamePlayManager::totalItem)
      .Field("clearedItem", &GamePlayManager::clearedItem)
      .Field("levelPoint", &GamePlayManager::levelPoint)
      .Field("matchTotal", &GamePlayManager::matchTotal)
      .Field("comboCount", &GamePlayManager::comboCount)
      .Field("iapTotalRevenue", &GamePlayManager::iapTotalRevenue)
      .Field("adTotalRevenue", &GamePlayManager::adTotalRevenue)
      .Field("level5ReachedAnalytics", &GamePlayManager::level5ReachedAnalytics)
      .Field("level10ReachedAnalytics", &GamePlayManager::level10ReachedAnalytics)
      .Field("level15ReachedAnalytics", &GamePlayManager::level15ReachedAnalytics)
      .Field("level20ReachedAnalytics", &GamePlayManager::level20ReachedAnalytics)
      .Field("winStreakCount", &GamePlayManager::winStreakCount)
      .Field("longStreakStat", &GamePlayManager::longStreakStat)
      .Field("firstTryWinStat", &GamePlayManager::firstTryWinStat)
      .Field("playLevelMission", &GamePlayManager::playLevelMission)
      .Field("recuseTheKingMission", &GamePlayManager::recuseTheKingMission)
      .Field("reachA3WinStreakMission", &GamePlayManager::reachA3WinStreakMission)
      .Field("reachA5WinStreakMission", &GamePlayManager::reachA5WinStreakMission)
      .Field("recuseTheKingWithin30sMission", &GamePlayManager::recuseTheKingWithin30sMission)
      .Field("recuseTheKingWithin50sMission", &GamePlayManager::recuseTheKingWithin50sMission)
      .Field("featureSource", &GamePlayManager::featureSource)
      .Field("diamondAmountCache", &GamePlayManager::diamondAmountCache)
      .Field("diamondAmount", &GamePlayManager::diamondAmount)
      .Field("glamRushData", &GamePlayManager::glamRushData)
      .Field("onHideBannerAd", &GamePlayManager::onHideBannerAd)
      .Field("onShowBannerAd", &GamePlayManager::onShowBannerAd)
      .Field("winReward", &GamePlayManager::winReward)
      .Field("coinBonus", &GamePlayManager::coinBonus);
}

}  // namespace game
