#pragma once
// The level driver: runs the player's visit to a level from its start to its end screen.
// GamePlayManagerBase holds the mechanism (start, win and lose steps, replay and next, music);
// GamePlayManager adds the game's rules (hearts, streaks, missions, reports, milestones, the race,
// bonus and pre-win screens, the continue offer, extra-mode advance, replay and quit).
//
// The driver shows its screens on the "GamePlay" popup manager through LevelScreens, where each
// screen registers how it is shown; a screen that is not registered counts as opened and closed
// at once (no purchase, no confirmation), so the level's road goes on.
#include <vector>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/reflect/Codec.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "gameplay/LevelBase.h"
#include "level/loading/LevelLoad.h"
#include "level/screens/WinReward.h"
#include "services/analytics/TrackingEnum.h"

namespace game {

class PopupBase;
class PopupManagerBase;
class SoundData;
class PlaySoundEvent;
class StopSoundEvent;
class EnergyData;
class GamePlayConfigs;
class TrackingLevelStartAnalytics;
class TrackingLevelEndAnalytics;
class TrackingAdjustAnalytics;
class LevelDataHelper;
class MissionVariable;
class FeatureInGameSource;
class LevelRaceData;
class LevelNormal;

enum class EGamePlayManagerState { None = 0, Playing = 1, Win = 2, Lose = 3, Finished = 4 };

/// The show data of the win screen: the level just won (its level id and its number as shown).
/// `paid`: the driver paid `payout` when the win was decided; the screen only shows it.
struct WinScreenLevel {
  int32_t levelId = 0;
  int32_t levelShowed = 0;
  bool paid = false;
  WinPayout payout;
};

/// The show data of the bonus chest when the driver has paid its coins at the win.
struct BonusChestPaid {
  int32_t coins = 0;
};

/// An offer screen's answer after it closed.
class IOfferResult {
 public:
  virtual ~IOfferResult() = default;
  virtual bool IsBuySuccess() const = 0;
};

/// The show data of the get-more-hearts offer: where it was opened from.
struct GetMorePopupData {
  EPlacement placement = EPlacement::none;
};

/// The quit offer: its confirmation runs `onQuit` once.
class IQuitConfirm {
 public:
  virtual ~IQuitConfirm() = default;
  virtual void OnceQuit(std::function<void()> onQuit) = 0;
};

/// How the driver's screens are shown. A screen registers under its type name ("WinPopup"); the
/// show function opens it on `manager` with `data` and calls `opened` with the open popup.
class LevelScreens {
 public:
  using Opened = std::function<void(PopupBase*)>;
  using ShowFn = std::function<void(PopupManagerBase* manager, bool animatedHide, const std::any& data, Opened opened)>;
  /// Sets the screen `name` opens; returns the one it replaces (empty when there was none).
  static ShowFn Register(const std::string& name, ShowFn show);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
  /// Opens `name`; `opened` gets the popup, or nullptr at once when the screen is not available.
  static void Show(const std::string& name, PopupManagerBase* manager, bool animatedHide, const std::any& data, Opened opened);
  /// Adds a handler that runs once, at the popup's next close (nothing when `popup` is null: then
  /// `onClosed` runs at once).
  static void OnceClosed(PopupBase* popup, std::function<void()> onClosed);
  /// Runs `onShown` once the popup has finished opening (at once when it has, or when `popup` is
  /// null): the steps after a screen has opened wait for its opening animation.
  static void OnceShown(PopupBase* popup, std::function<void()> onShown);

 private:
  static std::map<std::string, ShowFn>& Table();
};

class GamePlayManagerBase : public SceneEntity {
 public:
  EGamePlayManagerState state = EGamePlayManagerState::None;
  engine::AssetRef<GameEvent> nextLevelDataEvent;
  engine::AssetRef<GameEvent> backLevelDataEvent;
  engine::AssetRef<GameEvent> playLevelCurrent;
  engine::AssetRef<GameEvent> replayLevelCurrent;
  engine::AssetRef<GameEvent> onLevelPlayContinue;
  engine::AssetRef<GameEvent> onNextLevelInWinEvent;
  engine::AssetRef<GameEvent> onReplayLevelInLoseEvent;
  engine::AssetRef<LevelWinEvent> onLevelWin;
  engine::AssetRef<LevelLoseEvent> onLevelLose;
  engine::AssetRef<PlayLevelEvent> playLevelEvent;
  engine::AssetRef<GameEvent> onLevelLoseFinish;
  engine::AssetRef<LevelStartEvent> onLevelStart;
  engine::AssetRef<StringGameEvent> onLoadSceneEvent;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;
  engine::AssetRef<SoundData> soundBG;

  bool IsPlaying() const { return state == EGamePlayManagerState::Playing; }
  bool IsCanReplay() const { return state == EGamePlayManagerState::Playing || state == EGamePlayManagerState::Finished; }
  LevelBase* Level() const { return level_.Get(); }

  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;

  virtual void StartGame();
  virtual void OnPrePlayLevel();
  virtual void OnStartLevel(LevelBase* const& level);
  virtual void OnPrepareStartLevel(LevelBase* level);
  virtual void OnLevelReplay();
  virtual void OnNextLevelInWin();
  virtual void OnReplayLevelInLose();
  virtual void OnLevelWin(const LevelWinInfo& info);
  virtual void OnAfterLevelWin(const LevelWinInfo& info) { (void)info; }
  virtual void OnLevelLose(const LevelLoseInfo& info);
  virtual void OnAfterLevelLose(const LevelLoseInfo& info) { (void)info; }
  virtual void OnNotBuyWhenFailed(std::function<void()> onBuySuccess, std::function<void()> onNotBuy);
  virtual void UpdateBGM(SoundData* sound) { soundBG_ = sound; }
  virtual void OnBackHome();

  void OnLevelContinue();
  void OnNextLevel();
  void OnBackLevel();
  void StopSoundBg();
  void PlaySoundBg();
  void ShowFailedPopup(std::function<void()> onBuySuccess, std::function<void()> onNotBuy);

  static void Reflect(engine::TypeBuilder<GamePlayManagerBase>& t);

 protected:
  /// Raised payload-free listener of the play-level event.
  void OnPlayLevelRaised(LevelAsset* const&) { OnPrePlayLevel(); }
  /// The base win steps (advance, win screen after the record's delay).
  void BaseLevelWin(const LevelWinInfo& info);
  /// Advances the mode's level number and the window, once per attempt (a special level's win
  /// advances when it is decided, before its own screen).
  void AdvanceLevel();
  /// Resumes a game that a screen left paused (every exit path of a level runs it).
  static void ResumeIfPaused();
  /// Opens the lose screen once the cast's result sequences have played (ResultSequences), or
  /// once the cap has passed since the final loss; called when the record's time is up.
  void ShowLoseAfterSequences(float recordTime);

  DelayHandle delayShowWin_;
  DelayHandle delayShowLose_;
  /// What the win screen is shown with (set by the game's driver before the base win steps).
  std::any winScreenData_;
  engine::Ref<PopupManagerBase> popupManager_;
  engine::Ref<LevelBase> level_;
  engine::AssetRef<SoundData> soundBG_;
  /// The level number and the window have advanced for this attempt's win.
  bool advanced_ = false;
  /// A loss is being offered a revive: further win and lose events wait for its answer.
  bool lossPending_ = false;
  /// Game time of the final loss (the lose screen's wait counts from it).
  double loseFinishedAt_ = 0;
};

class GamePlayManager : public GamePlayManagerBase {
 public:
  engine::AssetRef<GameEvent> onBackHomeFinish;
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<GamePlayConfigs> gameplayConfigs;
  engine::AssetRef<StringGameEvent> onShowMessageEvent;
  std::string stringFormatMinusEnergy = "-{0}";
  engine::AssetRef<IntVariable> reviveCount;
  engine::AssetRef<TrackingLevelStartAnalytics> trackingLevelStartAnalytics;
  engine::AssetRef<TrackingLevelEndAnalytics> trackingLevelEndAnalytics;
  engine::AssetRef<StringVariable> playType;
  engine::AssetRef<IntVariable> levelShowedCurrent;
  engine::AssetRef<IntVariable> levelLoopByCurrent;
  engine::AssetRef<LevelDataHelper> levelDataHelper;
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::AssetRef<IntVariable> totalDurationStart;
  engine::AssetRef<IntGameEvent> onLevelAddTime;
  engine::AssetRef<FloatVariable> playDuration;
  engine::AssetRef<IntVariable> maxItem;
  engine::AssetRef<IntVariable> totalItem;
  engine::AssetRef<IntVariable> clearedItem;
  /// The level points, shown on the headless end line (optional).
  engine::AssetRef<IntVariable> levelPoint;
  engine::AssetRef<IntVariable> matchTotal;
  engine::AssetRef<IntVariable> comboCount;
  engine::AssetRef<FloatVariable> iapTotalRevenue;
  engine::AssetRef<FloatVariable> adTotalRevenue;
  engine::AssetRef<TrackingAdjustAnalytics> level5ReachedAnalytics;
  engine::AssetRef<TrackingAdjustAnalytics> level10ReachedAnalytics;
  engine::AssetRef<TrackingAdjustAnalytics> level15ReachedAnalytics;
  engine::AssetRef<TrackingAdjustAnalytics> level20ReachedAnalytics;
  engine::AssetRef<IntVariable> winStreakCount;
  engine::AssetRef<IntVariable> longStreakStat;
  engine::AssetRef<IntVariable> firstTryWinStat;
  engine::AssetRef<MissionVariable> playLevelMission;
  engine::AssetRef<MissionVariable> recuseTheKingMission;
  engine::AssetRef<MissionVariable> reachA3WinStreakMission;
  engine::AssetRef<MissionVariable> reachA5WinStreakMission;
  engine::AssetRef<MissionVariable> recuseTheKingWithin30sMission;
  engine::AssetRef<MissionVariable> recuseTheKingWithin50sMission;
  engine::AssetRef<FeatureInGameSource> featureSource;
  engine::AssetRef<IntVariable> diamondAmountCache;
  engine::AssetRef<IntVariable> diamondAmount;
  engine::AssetRef<LevelRaceData> glamRushData;
  engine::AssetRef<GameEvent> onHideBannerAd;
  engine::AssetRef<GameEvent> onShowBannerAd;
  /// What a win pays; the driver pays it when the win is decided and saves it.
  engine::AssetRef<WinReward> winReward;
  /// A bonus level's chest coins (set by the level before it wins).
  engine::AssetRef<IntVariable> coinBonus;

  void DoEnable() override;
  void DoDisable() override;
  void StartGame() override;
  void OnPrepareStartLevel(LevelBase* level) override;
  void OnLevelReplay() override;
  void OnReplayLevelInLose() override;
  void OnLevelWin(const LevelWinInfo& info) override;
  void OnAfterLevelWin(const LevelWinInfo& info) override;
  void OnAfterLevelLose(const LevelLoseInfo& info) override;
  void OnNotBuyWhenFailed(std::function<void()> onBuySuccess, std::function<void()> onNotBuy) override;
  void OnBackHome() override;

  void OnLevelAddTime(const int32_t& time) { totalDurationEnd_ += time; }
  void OnReplay();
  void FeatureBreaking(std::function<void()> onBreak);
  void ResetMode();
  void LogEndLevelTracking(ELevelResult result, const std::string& loseBy);

  /// Hearts are enough for one more play (or unlimited hearts run).
  bool HasEnoughEnergy() const;
  int32_t EnergyCost() const;

  static void Reflect(engine::TypeBuilder<GamePlayManager>& t);

 private:
  std::string ModeName() const;
  int32_t LevelNumber() const;
  /// Charges the attempt once: hearts, streak, mission, user-play count, extra-mode advance.
  void ChargeAttempt(bool showMessage);
  void GoHome();
  void RaceStep(std::function<void()> then);
  /// Pays the win just decided (and a bonus level's chest) and saves the progress.
  void PayWin(WinScreenLevel& won, bool bonus);

  engine::Ref<LevelNormal> levelNormal_;
  int32_t totalDurationEnd_ = 0;
  DelayHandle delayShowBonus_;
  // One end record and one charge per attempt, however many paths reach them.
  bool endRecorded_ = false;
  bool charged_ = false;
  Subscription addTimeSubscription_;
};

}  // namespace game
