/*
 * Declares the scene objects that show one race. Race data, counters and events are reached
 * through AssetRef fields, while tweens, delays and subscriptions sit in private members of the
 * object that runs them. On the track popup, avatars bound to a GlamRushPlayerData stand among a
 * list of points, and a point's Position is in the same space that an avatar's Jump takes. Popups
 * with work tied to a showing override the show and dismiss hooks, and the other scene entities
 * use enable and disable or Initialize and CleanUp. Each class has its own Reflect; the plain
 * struct RaceAnalytics has a codec at the end instead.
 */
#pragma once
// The daily race on screen: the race popup with its track of step points, the avatars that jump
// from point to point and drop out, the completion and failed popups; and the ways in: the scene
// driver, the home button, the introduction, the simulated matchmaking and the losing countdown.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/race/GlamRushData.h"
#include "framework/runner/DelayHandle.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupManager.h"
#include "shell/services/RecordCodec.h"
#include "ui/placement/Placement.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"

namespace game {

/// The feature analytics shared by the race's popups ("blossom").
struct RaceAnalytics {
  // These six references are repeated by name in the codec at the end of the header, so a
  // reference added, renamed or removed here needs the same change there.
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<TrackingFeatureCloseAnalytics> trackingFeatureCloseAnalytics;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;

  // Opened and Closed are const because they work through the references and leave the struct
  // itself as it was.
  void Opened() const;
  void Closed() const;
};

/// GamePlay while the gameplay scene is open, Menu otherwise.
EPopupManagerType RacePopupManagerType(const engine::AssetRef<StringVariable>& sceneName);
/// The manager of RacePopupManagerType, or nullptr.
PopupManagerBase* RacePopupManager(const engine::AssetRef<StringVariable>& sceneName);

// One avatar on the track, tied to one race player through data_. The public fields hold the
// timing and easing settings; data_ and the tween handles are run state and belong to this object
// alone.
class GlamRushPlayerUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> model;
  engine::ObjectRef<engine::Image> icon;
  float height = 5;
  float timeJump = 1;
  float timeDelayJumpMin = 0.5f;
  float timeDelayJumpMax = 1;
  float timeLose = 0.5f;
  float timeDelayLoseMin = 0.5f;
  float timeDelayLoseMax = 1;
  engine::Ease easeLose = engine::Ease::InQuad;

  void SetUp(GlamRushPlayerData* data);
  /// Jumps to `position` of the track's space (see GlamRushPlayerPointUI::Position).
  void Jump(engine::Vec2 position);
  void Lose();
  void Drop();
  void SetScale(float s);
  void SetPosition(engine::Vec2 p);
  // Both questions test data_ first, so an avatar with no player answers false instead of reading
  // through an empty reference. A false from IsPlaying can therefore mean either that the player
  // is out or that no player is set.
  bool IsPlaying() const { return data_ && data_->IsPlaying(); }
  bool IsMyPlayer() const { return data_ && data_->isMyPlayer; }
  GlamRushPlayerData* Data() const { return data_.Get(); }

  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<GlamRushPlayerUI>& t);

 private:
  engine::Ref<GlamRushPlayerData> data_;
  /// One arc of height `arc` from the present place to `to`, in the parent's space.
  engine::TweenHandle JumpTo(engine::Vec2 to, float arc, float duration);
  // The jump, its delay, the loss and its delay each have their own handle, so one of them can be
  // stopped or replaced without touching the other three.
  engine::TweenHandle tweenJump_, tweenDelayJump_, tweenLose_, tweenDelayLose_;
};

// One step of the track. It supplies places and a scale for avatars but keeps no list of who
// stands on it; the avatars are held by the popup.
class GlamRushPlayerPointUI : public SceneEntity {
 public:
  engine::ObjectRef<BroadMessage> broadMessage;
  float playerScale = 1;
  float sizeX = 0.5f;
  float sizeY = 0.2f;
  engine::ObjectRef<engine::GameObject> target;
  float timeHide = 0.5f;
  // InBack moves a little the wrong way before it heads for its end value, so the hide starts with
  // a short pull back.
  engine::Ease easeHide = engine::Ease::InBack;

  /// Where the point stands on the track: its place in the track's own space, which the avatars
  /// share (they stand in a container laid over the track), so the popup's scale-in does not move it.
  engine::Vec2 Position() const { return gameObject()->transform().localPosition(); }
  float PlayerScale() const { return playerScale; }
  engine::Vec2 GetPositionRandom() const;
  // The arguments come as a list so that one call serves texts with and without placeholders: of
  // the popup's two point texts, the normal one has none and the current one has {0}.
  void UpdateText(const std::string& text, const std::vector<std::string>& arguments);
  void Hide();

  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<GlamRushPlayerPointUI>& t);

 private:
  engine::TweenHandle tweenHide_;
};

// The track popup. It owns the list of avatars and the tweens that pace a step, while the level
// and player counts live in shared variables that other code can read as well.
class GlamRushPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::GameObject> titleGroup;
  engine::ObjectRef<TimerUI> timerUI;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<IntVariable> levelCurrentCache;
  engine::AssetRef<IntVariable> levelMax;
  engine::ObjectRef<engine::Text> txtLevel;
  // The placeholders are filled by position: 3 for {0} and 7 for {1} give "3/7". A changed format
  // must keep both numbers if both are to be shown.
  std::string stringLevelFormat = "{0}/{1}";
  engine::AssetRef<IntVariable> playerCurrent;
  engine::AssetRef<IntVariable> playerMax;
  engine::ObjectRef<engine::Text> txtPlayer;
  std::string stringPlayerFormat = "{0}/{1}";
  engine::AssetRef<GameEvent> eventPlay;
  std::string pointTextNormal = "Beat levels on your first try to advance to the next steps!";
  std::string pointTextCurrent = "There are {0} players in the challenge!";
  engine::AssetRef<GlamRushConfig> config;
  engine::AssetRef<StringVariable> sceneName;
  engine::ObjectRef<engine::GameObject> btnStart;
  engine::ObjectRef<engine::GameObject> btnContinue;
  engine::ObjectRef<engine::GameObject> btnClose;
  engine::AssetRef<BoolVariable> isFinished;
  engine::AssetRef<BoolVariable> isDone;
  float timeNextLevel = 2;
  float timeDelayJump = 0.5f;
  engine::Ease easeNextLevel = engine::Ease::OutQuad;
  std::vector<engine::ObjectRef<GlamRushPlayerPointUI>> listPlayerPoint;
  int32_t playerCount = 7;
  engine::ObjectRef<engine::GameObject> playerTransform;
  engine::ObjectRef<GlamRushPlayerUI> playerTemplate;
  engine::ObjectRef<GlamRushPlayerUI> myPlayerTemplate;
  engine::AssetRef<GlamRushPlayerManagerData> managerData;
  engine::AssetRef<GlamRushPlayerPlaying> playersPlaying;
  RaceAnalytics analytics;
  engine::ObjectRef<WeeklyRankTutorialUI> tutorial;
  engine::AssetRef<GameEvent> onCloseEvent;

  // The text is the identity of the flag: changing it would leave behind any value already kept
  // under the old key, and the tutorial would count as not yet shown.
  static constexpr const char* kFirstShowTutorialKey = "glam_rush_first_show_tutorial";

  bool IsInGamePlay() const;
  void Refresh();
  void UpdateUI();
  void UpdateLevelText();
  void UpdatePlayerText();
  void OnClickStart();
  void Close() override;
  void ShowTutorial();
  bool IsFirstShowTutorial() const;
  void SetFirstShowTutorial(bool value);
  bool IsNextLevel() const { return isNextLevel_; }
  // Returns the live list, not a copy. A loop over it must not run code that adds or removes
  // avatars, since that can invalidate its iterators.
  const std::vector<engine::Ref<GlamRushPlayerUI>>& Players() const { return listPlayer_; }

  static void Reflect(engine::TypeBuilder<GlamRushPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void AfterDismissed() override;

 private:
  GlamRushPlayerPointUI* Point(int32_t index) const;
  // The dropped avatars are taken by value, so a delayed call can carry its own list and does not
  // depend on what happens to listPlayer_ in the meantime.
  void EndStep(int32_t randomValue, std::vector<engine::Ref<GlamRushPlayerUI>> dropped, int32_t nextIndex);
  std::vector<engine::Ref<GlamRushPlayerUI>> listPlayer_;
  bool isNextLevel_ = false;
  engine::Ref<PopupManagerBase> popupManager_;
  engine::Ref<GlamRushPlayerPointUI> pointCurrentCache_;
  // Each delay has a separate handle because the steps end at different times and may need to be
  // stopped one by one.
  engine::TweenHandle tweenNextLevel_, tweenDelayButton_, tweenDelayComplete_, tweenDelayJump_;
  Subscription childClosed_;
};

// Shows the player's share of the reward. The amount is held in coinReward_, which is 0 until it
// is worked out, so CoinReward has no meaning before then.
class GlamRushCompletePopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Text> txtReward;
  engine::ObjectRef<LocalizedText> txtDesc;
  std::string stringFormatDesc;
  engine::ObjectRef<engine::GameObject> btnClaim;
  engine::ObjectRef<engine::GameObject> btnContinue;
  engine::AssetRef<GlamRushData> glamRushData;
  engine::AssetRef<GlamRushPlayerPlaying> players;
  engine::ObjectRef<GlamRushPlayerUI> playerTemplate;
  engine::ObjectRef<engine::GameObject> playerGroup;
  engine::AssetRef<RewardManager> rewardManager;

  int32_t CoinReward() const { return coinReward_; }
  void Refresh();
  /// The claim button: pays the share once.
  void Claim();
  // Continue has no path of its own: it goes through the virtual Close, so whatever this popup's
  // Close does also happens when the player continues.
  void Continue() { Close(); }
  void Close() override;

  static void Reflect(engine::TypeBuilder<GlamRushCompletePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  int32_t coinReward_ = 0;
  DelayHandle delayHide_;
  // The popup is the sole owner of this reward, which is freed when it is replaced or the popup is
  // destroyed. Code that is given the raw pointer must not keep it longer than that.
  std::unique_ptr<RewardData> coin_;
};

// Adds no state or hooks to PopupUI. The separate type lets this popup be registered and found
// under its own name.
class GlamRushFailedPopup : public PopupUI {
 public:
  static void Reflect(engine::TypeBuilder<GlamRushFailedPopup>& t);
};

// GlamRushManager refers to the button, which is defined after it, so the name has to be declared
// first.
class GlamRushButton;

class GlamRushManager : public SceneEntity {
 public:
  engine::ObjectRef<GlamRushButton> glamRushButton;
  engine::AssetRef<GlamRushData> glamRushData;

  void Initialize() override;
  void CleanUp() override;
  void OnReset();

  static void Reflect(engine::TypeBuilder<GlamRushManager>& t);

 private:
  // The subscription is a member so that it lasts as long as the manager needs it and can be ended
  // in CleanUp; a local one would not outlive Initialize.
  Subscription resetSubscription_;
  bool initialized_ = false;
};

// The race's home button. Two subscriptions and one delay are kept as members, since they outlive
// the call that starts them and need an end when the button is disabled.
class GlamRushButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<GlamRushData> glamRushData;
  engine::ObjectRef<engine::GameObject> broad;
  float timeDelayShowPopupWhenHaveUpdate = 0.5f;
  engine::ObjectRef<engine::GameObject> notice;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::GameObject> groupStart;
  engine::ObjectRef<ButtonActiveUI> buttonActiveUI;
  engine::ObjectRef<engine::Text> txtUnlock;
  // With 12 for {0} this reads "Level 12". The longer format further down is a separate setting,
  // so the button label and the message can be worded independently.
  std::string stringFormatTextUnlock = "Level {0}";
  EPlacement placement = EPlacement::home_shop;
  engine::AssetRef<StringGameEvent> sendMessageEvent;
  std::string stringFormatTextNoti = "Unlock at level {0}";

  bool IsAvailable() const;
  bool IsActiveInHierachy() const override;
  void DoEnable() override;
  void DoDisable() override;
  void UpdateUI();
  void RefreshUI() override;
  void OnDone();
  void UpdateNotice();
  void OnClick() override;
  void ShowMessage();

  static void Reflect(engine::TypeBuilder<GlamRushButton>& t);

 private:
  Subscription doneSubscription_, startSubscription_;
  DelayHandle delayHandle_;
};

// The introduction popup. Besides being a popup it implements IRaceIntroduction, so code that
// knows just that interface can ask whether the player is joining.
class GlamRushStartPopup : public PopupUI, public IRaceIntroduction {
 public:
  engine::AssetRef<StringVariable> sceneName;
  engine::ObjectRef<TimerUI> timerUI;
  engine::AssetRef<TrackingFeatureFirstShowAnalytics> trackingFeatureFirstShowAnalytics;
  engine::AssetRef<BoolVariable> isFirstShowFeature;
  /// The player pressed start in this showing.
  bool IsStart = false;

  bool IsInGamePlay() const;
  // Worked out at each call rather than stored, so the answer follows the scene name if it changes
  // while this object lives.
  EPopupManagerType popupManagerType() const { return RacePopupManagerType(sceneName); }
  void OnStart();
  // Reports IsStart as it is now. Read before the player has pressed start, it says false, which
  // then means "not yet" as much as "no".
  bool IsJoining() const override { return IsStart; }

  static void Reflect(engine::TypeBuilder<GlamRushStartPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;
};

// Grows a target from scaleStart to scaleEnd. With isStartOnEnable switched off, Action is the
// public way to start it.
class GlamRushPlayerJoinAnimation : public SceneEntity {
 public:
  bool isStartOnEnable = true;
  engine::ObjectRef<engine::GameObject> target;
  engine::Vec2 scaleStart{0, 0};
  engine::Vec2 scaleEnd{1, 1};
  float timeScale = 0.3f;
  // OutBack overshoots its end value and then settles, so with the default scales the target is
  // briefly larger than 1 before it rests at 1.
  engine::Ease ease = engine::Ease::OutBack;

  void Action();
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<GlamRushPlayerJoinAnimation>& t);

 private:
  engine::Ref<engine::GameObject> target_;
  engine::TweenHandle tween_;
};

class GlamRushLoadingPopup : public PopupUI {
 public:
  engine::AssetRef<StringVariable> sceneName;
  engine::AssetRef<GlamRushData> glamRushData;
  engine::ObjectRef<engine::Text> txtLoading;
  std::string stringFormat = "{0}/{1}";
  engine::ObjectRef<engine::GameObject> btnContinue;
  // OutQuad is fast at first and slows towards the end, so a count driven by it climbs quickly and
  // lingers on its last values.
  engine::Ease easeLoading = engine::Ease::OutQuad;
  float timeLoading = 1.5f;
  float timeDelayComplete = 0.5f;
  engine::ObjectRef<engine::GameObject> playerGroup;

  bool IsInGamePlay() const;
  EPopupManagerType popupManagerType() const { return RacePopupManagerType(sceneName); }
  void OnLoadingComplete();
  void OnContinue();
  // A reference to the popup's own list; it must not be used after the popup is gone.
  const std::vector<engine::Ref<GlamRushPlayerJoinAnimation>>& Icons() const { return listPlayerIcon_; }

  static void Reflect(engine::TypeBuilder<GlamRushLoadingPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;

 private:
  engine::TweenHandle tweenLoading_, tweenDelayComplete_;
  std::vector<engine::Ref<GlamRushPlayerJoinAnimation>> listPlayerIcon_;
  bool collected_ = false;
};

class GlamRushLosingPopup : public PopupUI {
 public:
  engine::ObjectRef<TimerUI> timerUI;
  RaceAnalytics analytics;

  void OnTimerFinished();
  static void Reflect(engine::TypeBuilder<GlamRushLosingPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterDismissed() override;

 private:
  engine::Ref<GlamRushData> data_;
  // Kept for the length of a showing: while it is alive the timer can call back into this popup,
  // so it must not outlast it.
  Subscription timerSubscription_;
};

class GlamRushStopPopup : public PopupUI {
 public:
  // Both callbacks start empty, and calling an empty std::function throws, so each has to be set
  // or tested before it is called.
  std::function<void()> ActionStop;
  std::function<void()> ActionKeep;

  void Stop();
  void Keep();
  void Close() override;
  static void Reflect(engine::TypeBuilder<GlamRushStopPopup>& t);
};

}  // namespace game

// The struct passes itself to RecordCodec as a template argument, which lets the base reach Fields
// at compile time without virtual calls. The specialisation must be visible before any code uses
// the codec for RaceAnalytics.
template <>
struct engine::Codec<game::RaceAnalytics> : game::RecordCodec<game::RaceAnalytics, engine::Codec<game::RaceAnalytics>> {
  // Each entry pairs a stored name with the member it fills. The names are the data format:
  // renaming a member is harmless, but changing its text here breaks the match with data already
  // written.
  static constexpr auto Fields() {
    return std::make_tuple(game::F("featureOpenIndex", &game::RaceAnalytics::featureOpenIndex),
                           game::F("featureDurationPlay", &game::RaceAnalytics::featureDurationPlay),
                           game::F("trackingFeatureOpenAnalytics", &game::RaceAnalytics::trackingFeatureOpenAnalytics),
                           game::F("featureOpenEvent", &game::RaceAnalytics::featureOpenEvent),
                           game::F("trackingFeatureCloseAnalytics", &game::RaceAnalytics::trackingFeatureCloseAnalytics),
                           game::F("featureCloseEvent", &game::RaceAnalytics::featureCloseEvent));
  }
};
