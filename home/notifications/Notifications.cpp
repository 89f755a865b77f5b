/*
 * Posts local device notices, remembers them by id in the preferences and takes them back.
 * Channels, start-up code and the manager all reach one shared service through
 * NotificationPlatform, which builds the device service on first use. Start-up copies the
 * pictures, asks for permission and, with autoSchedule on, replaces everything pending with one
 * random notice per channel. The manager schedules a hearts-full notice when the app loses focus
 * and withdraws it when it initialises. The saved platform numbers let a later run cancel notices
 * posted by an earlier one.
 */
#include "home/notifications/Notifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "framework/runner/App.h"
#include "platform/notifications/LocalNotifications.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "framework/time/TimeUtils.h"

namespace game {
namespace {
constexpr int64_t kTicksPerMinute = 60 * TimeUtils::kTicksPerSecond;

// A notice text in the player's language when it is a translation key; any other text as it is.
std::string Localized(const std::string& text) {
  return LocalizationTables::Translate(text, LocalizationService::CurrentLanguage()).value_or(text);
}
// Works on its own copy, so the channel's stored notice keeps its translation keys and a later
// language change still takes effect.
NotificationData LocalizedNotice(NotificationData d) {
  d.Title = Localized(d.Title);
  d.Message = Localized(d.Message);
  return d;
}

std::unique_ptr<INotificationService>& Slot() {
  static std::unique_ptr<INotificationService> current;
  return current;
}
// Set before the default service is built, so a Current call made during that construction returns
// null instead of building a second one.
bool& Made() {
  static bool made = false;
  return made;
}
int64_t UnixSeconds(const DateTime& t) { return (t.ticks - TimeUtils::Epoch.ticks) / TimeUtils::kTicksPerSecond; }
}  // namespace

// Keeps what follows the last slash of either kind: "art/cat.png" gives "cat.png". An empty result
// means refused, as for "art/", "." or a name containing "..". Callers join the result to a folder
// path, so it must carry no directory part.
std::string SafePictureName(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty() || base == "." || base.find("..") != std::string::npos) return {};
  return base;
}

// At 20:00, a specific time of 21:00 fires today and 19:00 fires tomorrow; exactly 20:00 also
// moves to tomorrow. An hour of 25 is clamped to 23, and a negative delay counts as 0.
DateTime NotificationFireTime(const NotificationData& d, const DateTime& now) {
  if (d.UseSpecificTime) {
    const int hour = std::clamp(d.Hour, 0, 23), minute = std::clamp(d.Minute, 0, 59);
    DateTime fire = TimeUtils::StartOfDay(now);
    fire.ticks += int64_t(hour) * 60 * kTicksPerMinute + int64_t(minute) * kTicksPerMinute;
    if (!(now.ticks < fire.ticks)) fire.ticks += TimeUtils::kTicksPerDay;
    return fire;
  }
  DateTime fire = now;
  fire.ticks += int64_t(std::max(d.DelayMinutes, 0)) * kTicksPerMinute;
  return fire;
}

// ---- device service ----

NotificationServiceAndroid::NotificationServiceAndroid() {
  // Android 8 and later show no notice on an unregistered channel, so this comes before any
  // posting.
  platform::LocalNotifications::RegisterChannel(DefaultChannelId, "Default Channel", "General notifications", 3);
  // Restores the ids saved by an earlier run, dropping blanks and repeats: "a,,b,a" gives a and b.
  std::stringstream in(engine::Preferences::GetString(NotificationListKey, ""));
  for (std::string id; std::getline(in, id, ',');)
    if (!id.empty() && std::find(listNotificationId.begin(), listNotificationId.end(), id) == listNotificationId.end())
      listNotificationId.push_back(id);
}

// Send passes `repeatHandling` as false, so an immediate notice goes out once even when its data
// asks for repeats. A notice without an id is still posted, but only CancelAll can take it back.
void NotificationServiceAndroid::Post(const NotificationData& d, const DateTime& fire, bool repeatHandling) {
  platform::LocalNotice n;
  n.channel = DefaultChannelId;
  n.title = d.Title;
  n.message = d.Message;
  n.fireUnixSeconds = UnixSeconds(fire);
  // A fixed-time notice repeats every day (86400 s). Otherwise the delay is the interval, with a
  // minimum of one minute: 30 gives 1800 s and 0 gives 60 s.
  if (repeatHandling && d.Repeat)
    n.repeatSeconds = d.UseSpecificTime ? 86400 : int64_t(std::max(d.DelayMinutes, 1)) * 60;
  if (d.UseCustomIcons) {
    n.smallIcon = d.SmallIcon;
    n.largeIcon = d.LargeIcon;
  }
  // Comes after the custom icons, so an accepted picture replaces the custom large icon.
  if (d.UseBigPicture && !d.PictureName.empty()) {
    const std::string picture = SafePictureName(d.PictureName);
    if (picture.empty())
      spdlog::warn("[Notification] picture name '{}' refused", d.PictureName);
    else
      n.largeIcon = picture;
  }
  const int platformId = platform::LocalNotifications::Schedule(n);
  if (d.Id.empty()) return;
  // The comma separates ids in the saved list, so such an id would come back as two. The notice
  // itself has already been scheduled at this point.
  if (d.Id.find(',') != std::string::npos) {
    spdlog::warn("[Notification] id '{}' holds a ',' and cannot be tracked", d.Id);
    return;
  }
  if (std::find(listNotificationId.begin(), listNotificationId.end(), d.Id) == listNotificationId.end())
    listNotificationId.push_back(d.Id);
  // The id itself is the preference key, and only the newest number is kept under it. To replace a
  // pending notice, cancel its id before posting again.
  engine::Preferences::SetInt(d.Id, platformId);
  SaveList();
}

void NotificationServiceAndroid::Schedule(const NotificationData& d) {
  Post(d, NotificationFireTime(d, TimeUtils::Now()), true);
}
void NotificationServiceAndroid::Send(const NotificationData& d) { Post(d, TimeUtils::Now(), false); }

// An id that was never posted, or is already cancelled, has no key and is ignored.
void NotificationServiceAndroid::Cancel(const std::string& id) {
  if (id.empty() || !engine::Preferences::HasKey(id)) return;
  platform::LocalNotifications::Cancel(engine::Preferences::GetInt(id, 0));
  engine::Preferences::DeleteKey(id);
  std::erase(listNotificationId, id);
  SaveList();
}

void NotificationServiceAndroid::CancelAll() {
  platform::LocalNotifications::CancelAll();
  platform::LocalNotifications::CancelAllDisplayed();
  // The list is the record of which keys exist, so the keys are deleted before it is cleared.
  for (const auto& id : listNotificationId) engine::Preferences::DeleteKey(id);
  listNotificationId.clear();
  SaveList();
}

void NotificationServiceAndroid::ClearBadge() { platform::LocalNotifications::CancelAllDisplayed(); }

// Save also writes out the number stored or the keys deleted just before this call, so callers
// change those first.
void NotificationServiceAndroid::SaveList() {
  std::string joined;
  for (const auto& id : listNotificationId) joined += (joined.empty() ? "" : ",") + id;
  engine::Preferences::SetString(NotificationListKey, joined);
  engine::Preferences::Save();
}

// ---- logging service ----

void NotificationServiceConsole::Schedule(const NotificationData& d) {
  spdlog::info("[Notification] Schedule: {} - {}", d.Title, d.Message);
}
void NotificationServiceConsole::Send(const NotificationData& d) {
  spdlog::info("[Notification] Send: {} - {}", d.Title, d.Message);
}
void NotificationServiceConsole::Cancel(const std::string& id) { spdlog::info("[Notification] Cancel: {}", id); }
void NotificationServiceConsole::CancelAll() { spdlog::info("[Notification] CancelAll"); }
void NotificationServiceConsole::ClearBadge() { spdlog::info("[Notification] ClearBadge"); }

INotificationService* NotificationPlatform::Current() {
  if (!Slot() && !Made()) {
    Made() = true;
    Slot() = std::make_unique<NotificationServiceAndroid>();
  }
  return Slot().get();
}
// Passing null clears the flag too, so the next Current call builds the device service again.
void NotificationPlatform::SetCurrent(std::unique_ptr<INotificationService> s) {
  Slot() = std::move(s);
  Made() = Slot() != nullptr;
}
// Goes through Current, so merely asking can build the device service.
bool NotificationPlatform::HasCurrent() { return Current() != nullptr; }

// ---- channels ----

void NotificationChannel::ScheduleRandom() {
  // An empty channel has no entry to index. The drawn notice is translated when it is scheduled,
  // in the language current at that moment.
  if (notifications.empty()) return;
  if (auto* s = NotificationPlatform::Current())
    s->Schedule(LocalizedNotice(notifications[size_t(engine::Random::Range(0, int(notifications.size())))]));
}
void NotificationChannel::SendRandom() {
  if (notifications.empty()) return;
  if (auto* s = NotificationPlatform::Current())
    s->Send(LocalizedNotice(notifications[size_t(engine::Random::Range(0, int(notifications.size())))]));
}
// Reaches every notice of the shared service, not just those of this channel.
void NotificationChannel::CancelAll() {
  if (auto* s = NotificationPlatform::Current()) s->CancelAll();
}
void NotificationChannel::ClearBadge() {
  if (auto* s = NotificationPlatform::Current()) s->ClearBadge();
}
void NotificationChannel::Reflect(engine::TypeBuilder<NotificationChannel>& t) {
  t.Field("notifications", &NotificationChannel::notifications);
}

// ---- start-up ----

void NotificationPrepare::Awake() {
  // Set before the base Awake so that the flag is already true when the base code runs.
  isDontDestroyOnLoad = true;
  SceneEntity::Awake();
}

// True means the picture is in the data folder. A file already there is kept without comparing
// contents, so a changed picture needs a new file name to reach devices holding the old one.
bool NotificationPrepare::CopyBigPicture(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string base = SafePictureName(name);
  if (base.empty()) {
    spdlog::warn("Failed to load big picture: {} - the name is not a plain file name", name);
    return false;
  }
  std::error_code ec;
  const fs::path target = fs::path(engine::DataFolder::Path()) / base;
  if (fs::exists(target, ec)) return true;
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  const std::string source = db ? db->PathOf("notifications/" + base) : std::string();
  std::ifstream in(source, std::ios::binary);
  if (source.empty() || !in) {
    spdlog::warn("Failed to load big picture: {} - cannot read '{}'", base, source);
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Existence alone counts as done above, so a half-written file would be kept on every later
  // start; hence the atomic write.
  if (!engine::WriteFileAtomic(target.string(), bytes)) {
    spdlog::warn("Failed to load big picture: {} - cannot write the data folder", base);
    return false;
  }
  return true;
}

void NotificationPrepare::Initialize() {
  SceneEntity::Initialize();
  // Android 13 and later require this run-time permission for notices. The steps below do not
  // depend on the player's answer.
  const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  if (!platform::LocalNotifications::PermissionGranted(kPermission))
    platform::LocalNotifications::RequestPermission(kPermission);
  // Several notices may share a picture; the set lets each name be tried once per start. The
  // insert stands last in the condition so that only names in use are entered.
  std::set<std::string> seen;
  for (auto& ch : notificationChannels) {
    if (!ch) continue;
    for (const auto& n : ch->notifications)
      if (n.UseBigPicture && !n.PictureName.empty() && seen.insert(n.PictureName).second) CopyBigPicture(n.PictureName);
  }
  // The pictures are copied before this exit, so notices scheduled by other callers find them too.
  if (!autoSchedule) return;
  // Two separate loops are needed: one channel's CancelAll clears the whole service, so in a
  // single loop each channel would wipe the notice scheduled by the one before it.
  for (auto& ch : notificationChannels)
    if (ch) ch->CancelAll();
  for (auto& ch : notificationChannels)
    if (ch) ch->ScheduleRandom();
}

void NotificationPrepare::Reflect(engine::TypeBuilder<NotificationPrepare>& t) {
  t.Field("notificationChannels", &NotificationPrepare::notificationChannels)
      .Field("autoSchedule", &NotificationPrepare::autoSchedule);
}

// ---- manager ----

int NotificationManager::MinutesUntilFull(int count, int max, int secondsPerHeart) {
  // Rounds up so that the notice does not come before the last heart: 3 missing hearts at 1800 s
  // give 90 minutes, and 100 s give 2. The result is at least 1, and the product is taken in 64
  // bits so that large values do not overflow.
  const int64_t seconds = int64_t(std::max(secondsPerHeart, 0)) * int64_t(std::max(max - count, 0));
  return int(std::max<int64_t>(1, (seconds + 59) / 60));
}

void NotificationManager::Initialize() {
  SceneEntity::Initialize();
  CancelAll();
}

void NotificationManager::ListenEvents() {
  // The callback holds a plain `this`, so the subscription has to be dropped before the manager
  // goes away.
  focusSub_ = App::OnFocusEvent([this](bool focused) { OnFocus(focused); });
}
void NotificationManager::StopListenEvents() { focusSub_.Reset(); }

void NotificationManager::OnFocus(bool focused) {
  if (focused) return;
  const DateTime now = TimeUtils::Now();
  // INT64_MIN marks that nothing has been scheduled yet, and testing it first also keeps the
  // subtraction from overflowing. With timeScheduleNext at 10, a focus loss 10 s after the last
  // accepted one is skipped and one after 11 s goes through.
  if (timeScheduleCache_.ticks != INT64_MIN &&
      double(now.ticks - timeScheduleCache_.ticks) / double(TimeUtils::kTicksPerSecond) <= double(timeScheduleNext))
    return;
  timeScheduleCache_ = now;
  // The manager may be destroyed during the delay, so the callback holds a Ref and checks it.
  // Readiness is tested when the delay ends, not when focus is lost.
  engine::Ref<NotificationManager> self(this);
  App::Delay(int32_t(1), [self] {
    if (NotificationManager* m = self.Get(); m && m->IsNotificationReady()) m->ScheduleEnergy();
  });
}

void NotificationManager::ScheduleSafe() {
  if (IsNotificationReady()) ScheduleEnergy();
}

void NotificationManager::ScheduleEnergy() {
  INotificationService* s = NotificationPlatform::Current();
  if (!s) return;
  if (!energyData) {
    spdlog::warn("[NotificationManager] hearts are not wired; no hearts-full notice");
    return;
  }
  const int count = energyData->Count(), max = energyData->Max();
  // A notice posted earlier under this id would fire at its old time: take it back first.
  s->Cancel(heartFullNotificationId);
  // Checked after the cancel, so full hearts also leave no older notice pending.
  if (count >= max) return;
  NotificationData d;
  d.Id = heartFullNotificationId;
  d.Title = Localized(heartFullNotificationTitle);
  // Translated first and filled in afterwards, because the placeholder is part of the translated
  // text. Without a level variable the number is 0.
  d.Message = FormatText(Localized(heartFullNotificationMessage),
                         {std::to_string(levelCurrent ? levelCurrent->GetValue() : 0)});
  d.DelayMinutes = MinutesUntilFull(count, max, energyData->timeIncrease);
  s->Schedule(d);
}

// Each entry becomes a daily notice on the hour. Called at 15:00 with hours 12 and 19, the first
// starts tomorrow and the second today. Once the reward is marked complete, the call withdraws the
// reminders instead.
void NotificationManager::ScheduleDailyReward() {
  INotificationService* s = NotificationPlatform::Current();
  if (!s) return;
  if (dailyRewardComplete && dailyRewardComplete->GetValue()) {
    CancelDailyReward();
    return;
  }
  for (const auto& r : dailyRewardNotifications) {
    NotificationData d;
    d.Id = r.Id;
    d.Title = Localized(r.Title);
    d.Message = Localized(r.Message);
    d.Repeat = true;
    d.UseSpecificTime = true;
    d.Hour = r.Hour;
    d.Minute = 0;
    s->Schedule(d);
  }
}

// Cancels by the ids in the current list, so an entry has to keep the id it was posted under. The
// hearts notice is untouched.
void NotificationManager::CancelDailyReward() {
  if (INotificationService* s = NotificationPlatform::Current())
    for (const auto& r : dailyRewardNotifications) s->Cancel(r.Id);
}

// Withdraws the hearts notice alone; daily reminders stay scheduled, also when Initialize calls
// this.
void NotificationManager::CancelAll() {
  if (INotificationService* s = NotificationPlatform::Current()) s->Cancel(heartFullNotificationId);
}

void NotificationManager::Reflect(engine::TypeBuilder<NotificationManager>& t) {
  t.Field("timeScheduleNext", &NotificationManager::timeScheduleNext)
      .Field("energyData", &NotificationManager::energyData)
      .Field("heartFullNotificationId", &NotificationManager::heartFullNotificationId)
      .Field("heartFullNotificationTitle", &NotificationManager::heartFullNotificationTitle)
      .Field("heartFullNotificationMessage", &NotificationManager::heartFullNotificationMessage)
      .Field("levelCurrent", &NotificationManager::levelCurrent)
      .Field("dailyRewardComplete", &NotificationManager::dailyRewardComplete)
      .Field("dailyRewardNotifications", &NotificationManager::dailyRewardNotifications);
  t.Method("ScheduleSafe", &NotificationManager::ScheduleSafe)
      .Method("ScheduleDailyReward", &NotificationManager::ScheduleDailyReward)
      .Method("CancelDailyReward", &NotificationManager::CancelDailyReward);
}

}  // namespace game
