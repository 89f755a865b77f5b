#pragma once
// The game's local-notification layer: the notice record, the service interface with its device
// implementation (which maps the game's text ids to the device's integer ids in the preferences
// store) and its logging implementation, channel assets of prepared notices, the start-up
// preparation, and NotificationManager with the hearts-full and daily notices.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/routine/Routine.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "level/energy/EnergyData.h"

namespace game {

struct NotificationData {
  std::string Id;
  std::string Title;
  std::string Message;
  bool Repeat = false;
  bool UseBigPicture = false;
  std::string PictureName;
  bool UseCustomIcons = false;
  std::string SmallIcon = "icon_0";
  std::string LargeIcon = "icon_1";
  bool UseSpecificTime = false;
  int Hour = 9;
  int Minute = 0;
  int DelayMinutes = 1;
};

/// The picture file name reduced to its base name; empty when it is unusable ("..", empty).
std::string SafePictureName(const std::string& name);
/// When a notice fires, on the local clock.
DateTime NotificationFireTime(const NotificationData& data, const DateTime& now);

class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void Schedule(const NotificationData& data) = 0;
  virtual void Send(const NotificationData& data) = 0;
  virtual void Cancel(const std::string& id) = 0;
  virtual void CancelAll() = 0;
  virtual void ClearBadge() = 0;
};

class NotificationServiceAndroid : public INotificationService {
 public:
  static constexpr const char* DefaultChannelId = "default_channel";
  static constexpr const char* NotificationListKey = "notification_android_id_list";

  NotificationServiceAndroid();
  void Schedule(const NotificationData& data) override;
  void Send(const NotificationData& data) override;
  void Cancel(const std::string& id) override;
  void CancelAll() override;
  void ClearBadge() override;
  const std::vector<std::string>& TrackedIds() const { return listNotificationId; }

 private:
  void Post(const NotificationData& data, const DateTime& fire, bool repeatHandling);
  void SaveList();
  std::vector<std::string> listNotificationId;
};

class NotificationServiceConsole : public INotificationService {
 public:
  void Schedule(const NotificationData& data) override;
  void Send(const NotificationData& data) override;
  void Cancel(const std::string& id) override;
  void CancelAll() override;
  void ClearBadge() override;
};

class NotificationPlatform {
 public:
  /// The current service, made on first use (the device service).
  static INotificationService* Current();
  /// Installs a service (nullptr: none, so the next Current() makes the device one again).
  static void SetCurrent(std::unique_ptr<INotificationService> service);
  static bool HasCurrent();
};

class NotificationChannel : public EntityAsset {
 public:
  std::vector<NotificationData> notifications;
  /// Title and message are translation keys (or plain texts), shown in the current language.
  void ScheduleRandom();
  void SendRandom();
  void CancelAll();
  void ClearBadge();
  static void Reflect(engine::TypeBuilder<NotificationChannel>& t);
};

class NotificationPrepare : public SceneEntity {
 public:
  std::vector<engine::AssetRef<NotificationChannel>> notificationChannels;
  bool autoSchedule = true;
  void Awake() override;
  void Initialize() override;
  /// Copies a packaged picture (content/notifications/<name>) into the data folder once.
  static bool CopyBigPicture(const std::string& name);
  static void Reflect(engine::TypeBuilder<NotificationPrepare>& t);
};

struct DailyRewardNotification {
  int Hour = 9;
  std::string Id, Title, Message;
};

class NotificationManager : public SceneEntity {
 public:
  int timeScheduleNext = 30;
  /// The hearts: the count, the maximum and the seconds one heart takes to refill are its own.
  engine::AssetRef<EnergyData> energyData;
  std::string heartFullNotificationId;
  std::string heartFullNotificationTitle;
  std::string heartFullNotificationMessage;
  engine::AssetRef<IntVariable> levelCurrent;
  /// True once every day of the daily login track is claimed.
  engine::AssetRef<BoolVariable> dailyRewardComplete;
  std::vector<DailyRewardNotification> dailyRewardNotifications;

  bool IsNotificationReady() const { return NotificationPlatform::HasCurrent(); }
  void ScheduleSafe();
  void ScheduleEnergy();
  void ScheduleDailyReward();
  void CancelDailyReward();
  void CancelAll();
  /// Minutes until the hearts are full: rounded up, at least one.
  static int MinutesUntilFull(int count, int max, int secondsPerHeart);

  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  static void Reflect(engine::TypeBuilder<NotificationManager>& t);

 private:
  void OnFocus(bool focused);
  DateTime timeScheduleCache_{INT64_MIN, DateTimeKind::Local};
  Subscription focusSub_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::NotificationData> : game::RecordCodec<game::NotificationData, Codec<game::NotificationData>> {
  using R = game::NotificationData;
  static auto Fields() {
    return std::make_tuple(game::F("Id", &R::Id), game::F("Title", &R::Title), game::F("Message", &R::Message),
                           game::F("Repeat", &R::Repeat), game::F("UseBigPicture", &R::UseBigPicture),
                           game::F("PictureName", &R::PictureName), game::F("UseCustomIcons", &R::UseCustomIcons),
                           game::F("SmallIcon", &R::SmallIcon), game::F("LargeIcon", &R::LargeIcon),
                           game::F("UseSpecificTime", &R::UseSpecificTime), game::F("Hour", &R::Hour),
                           game::F("Minute", &R::Minute), game::F("DelayMinutes", &R::DelayMinutes));
  }
};
template <>
struct Codec<game::DailyRewardNotification>
    : game::RecordCodec<game::DailyRewardNotification, Codec<game::DailyRewardNotification>> {
  using R = game::DailyRewardNotification;
  static auto Fields() {
    return std::make_tuple(game::F("Hour", &R::Hour), game::F("Id", &R::Id), game::F("Title", &R::Title),
                           game::F("Message", &R::Message));
  }
};
}  // namespace engine
