#pragma once
// The challenge calendar on screen: the month popup (a grid of day cells under weekday headers,
// month arrows, play today, replay a missed day for coins or an ad, and the month's progress bar
// with its milestone chests), and its home button. The popup selects a date, never a cell: moving
// to another month clears the selection and every show starts on today, and every play re-checks
// the date at the press (and at the ad's answer) before anything is charged.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/modes/EndlessAdventureButton.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/calendar/ChallengeCalendar.h"
#include "framework/events/GameEvents.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"
#include "shell/services/RecordCodec.h"
#include "ui/rewards/RewardManager.h"

namespace game {

class GameModeSetup;
class GameModeData;
class LocalizedText;
class RewardAd;
class RewardGroupUI;
class TrackingResourceSpendAnalytics;

/// The calendar's home button: the extra modes' button with its level gate, opening the calendar.
class CalenderBtn : public EndlessAdventureButton {
 public:
  engine::ObjectRef<engine::GameObject> iconNoti;

  void DoEnable() override;
  void OnClick() override;
  void RefreshUI() override;

  static void Reflect(engine::TypeBuilder<CalenderBtn>& t);
};

class WeekDayUI : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> titleTxt;
  void SetTitle(const std::string& title, engine::Color color);
  static void Reflect(engine::TypeBuilder<WeekDayUI>& t);
};

struct DayEleData {
  DayEleType dayEleType = DayEleType::Inactive;
  engine::AssetRef<engine::Sprite> sprite;
  engine::Color color = engine::Color::White();
  engine::Color bgColor = engine::Color::White();
};

class DayEleUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Text> dayTxt;
  engine::ObjectRef<engine::GameObject> contentObj;
  engine::ObjectRef<engine::Image> contentImg;
  engine::ObjectRef<engine::GameObject> tickObj;
  engine::ObjectRef<engine::GameObject> btn;
  std::vector<DayEleData> dayEleDatas;
  DayData data;
  CallbackList<void(DayEleUI*)> OnClickDay;

  void Setup(const DayData& dayData);
  void SetActive(bool isActive);
  void OnClickBtn();
  bool IsPressable() const;

  static void Reflect(engine::TypeBuilder<DayEleUI>& t);
};

class ChestCheckPointAnimation : public SceneEntity {
 public:
  engine::ObjectRef<engine::RectTransform> targetRect;
  float jumpPower = 50;
  float jumpDuration = 1;
  float shakeStrength = 15;

  void Play();
  void Stop();
  bool IsPlaying() const { return sequence_.IsActive(); }

  void Awake() override;
  void DoDisable() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<ChestCheckPointAnimation>& t);

 private:
  engine::RectTransform* Rect() const;
  engine::Vec2 start_{};
  bool started_ = false;
  engine::TweenHandle sequence_;
};

class CalenderCheckPoint : public SceneEntity {
 public:
  engine::ObjectRef<engine::Text> dayText;
  engine::ObjectRef<engine::Image> bgImg;
  engine::ObjectRef<engine::Image> iconImg;
  engine::ObjectRef<engine::GameObject> claimedMark;
  engine::ObjectRef<engine::GameObject> rewardBtn;
  engine::AssetRef<engine::Sprite> lockedSprite;
  engine::AssetRef<engine::Sprite> unlockedSprite;
  engine::ObjectRef<ChestCheckPointAnimation> chestCheckPointAnimation;
  engine::AssetRef<RewardManager> rewardManager;
  engine::ObjectRef<RewardGroupUI> rewardGroupUI;
  engine::Color claimedColor{0.55f, 0.55f, 0.55f, 1};
  CalenderCheckPointData data;
  CallbackList<void(CalenderCheckPoint*)> OnRewardButtonClicked;

  void Setup(const CalenderCheckPointData& d);
  void SetupRewards();
  /// The chest's button: toggles the preview; an unlocked chest whose claim is not stored pays once.
  void OnClickRewardBtn();
  void CloseRewardDisplay();
  bool IsPreviewOpen() const;

  static void Reflect(engine::TypeBuilder<CalenderCheckPoint>& t);

 private:
  void ShowClaimed();
  bool previewBuilt_ = false;
};

class ChallengeCalenderProgress : public SceneEntity {
 public:
  engine::AssetRef<ChallengeProgressConfig> config;
  engine::ObjectRef<engine::Image> fillImg;
  engine::ObjectRef<CalenderCheckPoint> calenderCheckPointTemplate;
  engine::ObjectRef<engine::GameObject> checkpointsContainer;

  void InitProgressLayout(int32_t month, int32_t year);
  void UpdateProgressState(int32_t currentProgress);
  void HandleRewardButtonClicked(CalenderCheckPoint* point);
  void CloseAllRewardDisplays();
  const std::vector<engine::Ref<CalenderCheckPoint>>& Chests() const { return chests_; }
  int32_t Month() const { return month_; }
  int32_t Year() const { return year_; }

  static void Reflect(engine::TypeBuilder<ChallengeCalenderProgress>& t);

 private:
  std::vector<engine::Ref<CalenderCheckPoint>> chests_;
  std::vector<MonthMilestone> milestones_;
  std::vector<Subscription> subs_;
  int32_t days_ = 0;
  int32_t month_ = 0;
  int32_t year_ = 0;
};

/// What the selected date allows now.
enum class ECalendarDayAction { None = 0, Play = 1, Replay = 2, Completed = 3 };

class ChallengeCalenderPopup : public PopupUI {
 public:
  static constexpr int32_t COIN = 100;

  CalendarSettings settings;
  engine::AssetRef<DailyModeConfig> dailyModeConfig;
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::AssetRef<GameModeData> dailyEasySettings;
  engine::AssetRef<GameModeData> dailyHardSettings;
  engine::ObjectRef<engine::GameObject> gridContent;
  engine::ObjectRef<DayEleUI> dayEleUITemplate;
  engine::ObjectRef<WeekDayUI> weekDayHeaderTemplate;
  engine::ObjectRef<LocalizedText> monthYearText;
  engine::ObjectRef<engine::GameObject> preBtn;
  engine::ObjectRef<engine::GameObject> nextBtn;
  engine::ObjectRef<engine::GameObject> playBtn;
  engine::ObjectRef<engine::GameObject> unCompleteBtnGroup;
  engine::ObjectRef<engine::GameObject> coinBtn;
  engine::ObjectRef<engine::GameObject> daySelectedVisual;
  engine::ObjectRef<engine::GameObject> completedMark;
  engine::ObjectRef<ChallengeCalenderProgress> progress;
  engine::AssetRef<StringGameEvent> loadSceneEvent;
  engine::AssetRef<GameEvent> onLevelLoadComplete;
  engine::AssetRef<RewardAd> rewardAd;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpendAnalytics;

  /// What `date` allows now: today not completed plays, a past day not completed replays.
  static ECalendarDayAction ActionOf(const CalendarDate& date);
  /// The level number of a date: day + month + year.
  static int32_t LevelOf(const CalendarDate& date) { return date.day + date.month + date.year; }

  void SpawnWeekHeaders();
  void GenerateGrid();
  void UpdateCalendarUI();
  void CheckButtonState();
  void PreMonth();
  void NextMonth();
  void HandleDayClicked(DayEleUI* cell);
  void OnPlayBtnClick();
  void OnCoinbtnClick();
  void OnAdsBtnClick();
  void OnLevelLoadComplete();

  CalendarDate ShownMonth() const { return shown_; }
  const std::optional<CalendarDate>& Selected() const { return selected_; }
  const std::vector<engine::Ref<DayEleUI>>& Cells() const { return cells_; }
  /// The cell showing `date` in the grid now, or nullptr.
  DayEleUI* CellOf(const CalendarDate& date) const;
  bool IsLoading() const { return loading_; }

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<ChallengeCalenderPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  void Build();
  void ShowMonth(const CalendarDate& month);
  void ClearSelection();
  /// Starts the day's level; `date` has been checked.
  void StartDay(const CalendarDate& date);
  std::vector<engine::Ref<DayEleUI>> cells_;
  std::vector<Subscription> cellSubs_;
  CalendarDate shown_{};
  std::optional<CalendarDate> selected_;
  bool built_ = false;
  bool loading_ = false;
  Subscription loadSub_;
};

}  // namespace game

template <>
struct engine::Codec<game::DayEleData> : game::RecordCodec<game::DayEleData, engine::Codec<game::DayEleData>> {
  static constexpr auto Fields() {
    return std::make_tuple(game::F("dayEleType", &game::DayEleData::dayEleType), game::F("sprite", &game::DayEleData::sprite),
                           game::F("color", &game::DayEleData::color), game::F("bgColor", &game::DayEleData::bgColor));
  }
};
