/*
 * Declares the components that show a running level, built so that shared parts do the work once.
 * The countdown base keeps the clock and calls virtual hooks, which the warning and ring variants
 * extend by calling the base version as well. One floating text type serves both the added-time
 * note and the pooled notifications, and the marker row fills and refreshes its single markers.
 * References to other objects and assets are set through reflection and may be empty, which the
 * code checks before use.
 */
#pragma once
// The level's heads-up display: the countdown that owns the level's clock (with its warning and
// ring-clock variants), the points against the target, the mode filter; the floating messages;
// and the level info readers (hard-level warning, the row of level markers).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "gameplay/LevelBase.h"

namespace game {

class SoundData;
class PlaySoundEvent;
class PauseSoundEvent;
class GameModeSetup;
class LevelInfoData;
class LevelStorage;
class LocalizedText;

// A stopped clock and a held one differ: running_ says whether a countdown exists, isPause_
// whether its time passes.
class TimeCountDownUI : public SceneEntity {
 public:
  // Seconds gathered before an update is sent; a long frame is sent as one larger update.
  float timeToUpdate = 0.1f;
  engine::AssetRef<GameEvent> timeCountDownComplete;
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> levelAddTime;
  engine::AssetRef<IntGameEvent> onTimeCountDownUpdateEvent;

  // Turns on the per-frame Tick, without which the countdown would never advance.
  TimeCountDownUI() { tick = true; }

  void Play(const int32_t& time);
  void Run();
  void Stop();
  /// Holds the countdown (the level has finished: a win's screens, the offers after a loss) or lets
  /// it go on (the level continues); `Run` and `Stop` set the same hold.
  void Pause() { isPause_ = true; }
  // Only lifts the hold; it does not start a countdown that was stopped or has ended.
  void Resume() { isPause_ = false; }
  // Also true after Stop, so it does not prove that a countdown is waiting; IsRunning tells that.
  bool IsHeld() const { return isPause_; }
  bool IsRunning() const { return running_; }
  float TimeCurrent() const { return timeCurrent_; }
  float TotalTime() const { return totalTime_; }
  /// One frame of `dt` seconds of game time.
  void Step(float dt);

  // An override has to call the base version, which stores the time. It starts nothing; Play calls
  // Run afterwards.
  virtual void SetUp(int32_t time);
  // Called after each lump is taken off, with the seconds it took; timeCurrent_ may already be
  // slightly below zero.
  virtual void OnTimeUpdate(float elapsed) { (void)elapsed; }
  virtual void OnTimeUpdateComplete();
  virtual void OnLevelAddTime(const int32_t& time);

  void DoEnable() override;
  void DoDisable() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<TimeCountDownUI>& t);

 protected:
  // The time given to SetUp, in seconds, and the full mark for the ring; added time does not
  // change it.
  float totalTime_ = 0;
  float timeCurrent_ = 0;
  bool isPause_ = false;

 private:
  // Passes the event on to the virtual method, so a subclass's reaction to added time runs too.
  void OnAddTimeRaised(const int32_t& time) { OnLevelAddTime(time); }
  bool running_ = false;
  // Frame time gathered since the last update and not yet taken from timeCurrent_.
  float acc_ = 0;
};

/// Two looks of the time display: idle, and the warning (shown with a pulse).
class WarringAnimator : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> target;
  engine::ObjectRef<engine::GameObject> warningLook;

  void Idle();
  void Action();
  bool IsAction() const { return action_; }
  static void Reflect(engine::TypeBuilder<WarringAnimator>& t);

 private:
  // True while the warning is on, so a repeated Action starts no second pulse.
  bool action_ = false;
  engine::TweenHandle pulse_;
};

// A countdown that warns near its end. The warning comes from two sources, the time left and an
// outside call to WarringRun, and each has its own flag.
class WarringUI : public TimeCountDownUI {
 public:
  // Seconds left, inclusive, at which the warning starts.
  int32_t timeRemainToShowWarring = 10;
  engine::ObjectRef<WarringAnimator> warringAnimator;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<PauseSoundEvent> pauseSoundEvent;
  engine::AssetRef<SoundData> soundWarring;
  // Receives the seconds played since the last set-up.
  engine::AssetRef<FloatVariable> playDuration;

  void SetUp(int32_t time) override;
  void OnTimeUpdate(float elapsed) override;
  void Default();
  void WarringRun();
  void HideWarringRun();
  void OnLevelFinish();
  bool IsWarring() const { return isWarring_; }

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<WarringUI>& t);

 private:
  // The time-based warning has begun; it guards the sound event against repeats.
  bool isWarring_ = false;
  // Set between WarringRun and HideWarringRun, and keeps updates above the threshold from
  // returning to the idle look.
  bool isShowWarring_ = false;
};

// A text that rises and fades once per Show, then hides through its CanvasGroup. It does not
// deactivate itself; that is left to the callback.
class MessengerText : public SceneEntity {
 public:
  engine::ObjectRef<LocalizedText> txtMessenger;
  float moveUpDistance = 50;
  float duration = 1.5f;
  // The share of duration that passes before fading: 0.5 keeps the text opaque for the first half.
  float fadeDelay = 0.5f;

  MessengerText() { tick = true; }

  void UpdateText(const std::string& message);
  void SetUpStartPos(engine::Vec2 worldPosition);
  // The callback runs when the rise ends, but not if the object is disabled before that.
  void Show(std::function<void()> onShowComplete = {});
  bool IsRising() const { return rising_; }
  engine::Vec2 StartPos() const { return startPos_; }

  void Awake() override;
  void DoDisable() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<MessengerText>& t);

 private:
  void End(bool notify);
  // Local position where each rise begins; it is not changed by rising, so a reused text starts
  // from the same place.
  engine::Vec2 startPos_{};
  bool rising_ = false;
  bool waitFrame_ = false;
  float t_ = 0;
  std::function<void()> onComplete_;
};

// One look of the ring clock, used while the time left is at most `time` and above the entry
// before it.
struct CharacterHealthUIData {
  int32_t time = 0;
  engine::AssetRef<engine::Sprite> circle;
  engine::AssetRef<engine::Sprite> circleValue;
};

class CharacterHealthUI : public TimeCountDownUI {
 public:
  engine::ObjectRef<engine::GameObject> root;
  engine::ObjectRef<MessengerText> template_;
  // The added seconds take the place of {0}, so 5 reads "+5s".
  std::string stringFormatTimeAdd = "+{0}s";
  engine::ObjectRef<engine::Image> circleUI;
  engine::ObjectRef<engine::Image> circleValueUI;
  engine::ObjectRef<engine::Text> txtTime;
  // Has to be ordered by rising time, since the first match wins.
  std::vector<CharacterHealthUIData> data;

  void UpdateUI();
  void SetUp(int32_t time) override;
  void OnTimeUpdate(float elapsed) override;
  void OnTimeUpdateComplete() override;
  void OnLevelAddTime(const int32_t& time) override;
  MessengerText* AddedTimeText() const { return text_.Get(); }

  static void Reflect(engine::TypeBuilder<CharacterHealthUI>& t);

 private:
  // The reused copy of the template; it reads as null once the copy is destroyed, and a new one is
  // then made.
  engine::Ref<MessengerText> text_;
};

class PointUI : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> pointVariable;
  engine::AssetRef<IntVariable> pointTargetVariable;
  // True shows points gained, false or unset shows points still to go.
  engine::AssetRef<BoolVariable> runProgressUpVariable;
  engine::ObjectRef<engine::Text> txtPoint;
  std::string stringFormatTextPoint = "{0}/{1}";
  engine::ObjectRef<engine::Image> fillValue;

  void OnLevelStart();
  void OnPointCountChanged(const int32_t& points);
  void UpdateUI();

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<PointUI>& t);

 private:
  std::string shownText_;  // kept, so a new count allocates nothing
};

class GamePlayUI : public SceneEntity {
 public:
  engine::AssetRef<GameModeSetup> gameModeSetup;
  // Shown in normal mode only, despite the name's wider sound.
  std::vector<engine::ObjectRef<engine::GameObject>> listObjectDeactivateInMode;
  // Shown in every mode except the daily one.
  std::vector<engine::ObjectRef<engine::GameObject>> listObjectDeactivateInDailyMode;

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<GamePlayUI>& t);
};

class MessengerNotificationManager : public SceneEntity {
 public:
  // Parent for new message texts; the manager's own object is used if it is empty.
  engine::ObjectRef<engine::GameObject> root;
  engine::ObjectRef<MessengerText> template_;
  engine::AssetRef<StringGameEvent> onShowMessage;

  void ShowMessenger(const std::string& message);
  size_t Showing() const { return listCache_.size(); }
  size_t PoolSize() const { return free_.size(); }

  void Initialize() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<MessengerNotificationManager>& t);

 private:
  MessengerText* Rent();
  void Return(MessengerText* text);
  // Texts now rising. A text belongs either here or in free_, and moves between them through
  // ShowMessenger and Return.
  std::vector<engine::Ref<MessengerText>> listCache_;
  std::vector<engine::Ref<MessengerText>> free_;
};

class LevelIconUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> bgUI;
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<engine::Text> txtLevel;
  std::string stringFormatLevel = "{0}";
  engine::AssetRef<engine::Sprite> bgActiveSprite;
  engine::AssetRef<engine::Sprite> bgDeActiveSprite;
  engine::Color colorTextActive = engine::Color::White();
  // Same as the active colour by default, so the text differs only once one of them is set.
  engine::Color colorTextDeActive = engine::Color::White();

  void UpdateUI(int32_t level, engine::Sprite* icon);
  void RefreshUI(int32_t levelCurrent);
  int32_t Level() const { return level_; }
  bool IsActive() const { return active_; }
  static void Reflect(engine::TypeBuilder<LevelIconUI>& t);

 private:
  int32_t level_ = 0;
  bool active_ = false;
};

class LevelProcessUI : public SceneEntity {
 public:
  engine::AssetRef<LevelStorage> levelStorage;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::ObjectRef<engine::Image> processValue;
  engine::AssetRef<LevelInfoData> data;
  // The number of entries is also the row length, so adding a marker changes which levels share a
  // row.
  std::vector<engine::ObjectRef<LevelIconUI>> listLevelIconUI;
  engine::AssetRef<LevelStartEvent> onLevelStart;

  void OnLevelStart();
  /// Shows the row for the current level number `c`.
  void ShowRow(int32_t c);
  engine::Sprite* GetLevelIcon(int32_t levelId) const;
  int32_t RowStart() const { return levelStartCount_; }

  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<LevelProcessUI>& t);

 private:
  void OnLevelStartRaised(LevelBase* const&) { OnLevelStart(); }
  // First level of the row on show. The -1 matches no real row, so the first ShowRow always fills
  // the markers.
  int32_t levelStartCount_ = -1;
};

class LevelHardWarringUI : public SceneEntity {
 public:
  // Its value is used as the level id to look up.
  engine::AssetRef<IntVariable> levelLoopBy;
  engine::AssetRef<LevelInfoData> levelInforData;
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<LocalizedText> txtDesc;
  // Seconds the game stays paused for a hard level.
  float timeHide = 3;
  // Seconds the board stays visible after the game has resumed.
  float timeDelayHide = 0.5f;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundWarring;
  engine::AssetRef<BoolVariable> onOffHardLevelAnimationVariable;
  engine::AssetRef<LevelStartEvent> onLevelStart;

  void OnLevelStart();
  /// Shows the warning of level id `levelId`.
  void ShowFor(int32_t levelId);
  bool IsGamePaused() const { return paused_; }

  void Initialize() override;
  void CleanUp() override;
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<LevelHardWarringUI>& t);

 private:
  void OnLevelStartRaised(LevelBase* const&) { OnLevelStart(); }
  void OnSwitch(const bool& on);
  void StopHide();
  engine::TweenHandle delayTime_;
  // Held apart from the until-disable subscriptions, because the switch also has to be heard while
  // the object is inactive.
  Subscription switchSub_;
  bool paused_ = false;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
// Lets the reflected `data` list of CharacterHealthUI be encoded entry by entry. A specialization
// has to be declared before its first use, so it stays in this header beside the struct.
template <>
struct Codec<game::CharacterHealthUIData> : game::RecordCodec<game::CharacterHealthUIData, Codec<game::CharacterHealthUIData>> {
  using R = game::CharacterHealthUIData;
  // A member added to the struct has to be listed here as well, or it is not part of the record.
  static auto Fields() {
    return std::make_tuple(game::F("time", &R::time), game::F("circle", &R::circle), game::F("circleValue", &R::circleValue));
  }
};
}  // namespace engine
