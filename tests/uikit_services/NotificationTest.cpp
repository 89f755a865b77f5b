// Local notifications: fire times, the tracked ids in the preferences store, the hearts-full
// notice and its reschedule, and picture names.
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "platform/notifications/LocalNotifications.h"
#include "home/notifications/Notifications.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"

using namespace game;

namespace {
using uikittest::Local;
// Checks when notifications fire, which ids are remembered and how picture names are cut down. The
// manager works out the wait from the energy asset, hands a notice to the platform's pending list
// and keeps that notice's id in the preferences, so the tests compare those two places. The device
// clock moves only when a test changes it, which makes the expected fire times exact. Data has to
// be set up before the energy asset gets its count, because the hearts are kept there.
int64_t Unix(const DateTime& t) { return (t.ticks - TimeUtils::Epoch.ticks) / TimeUtils::kTicksPerSecond; }

class NotificationTest : public uikittest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::LocalNotifications::Reset();
    NotificationPlatform::SetCurrent(nullptr);
    Data::Initialize(std::make_shared<FileDataService>(LocalStorageSettings{}));  // the hearts live in the store
  }
  void TearDown() override {
    NotificationPlatform::SetCurrent(nullptr);
    // Drops the data service while its folder still exists; the base TearDown deletes the folder.
    Data::Initialize(nullptr);
    ServicesTest::TearDown();
  }
  NotificationManager* Manager(int count, int max, int secondsPerHeart) {
    energy = Asset<EnergyData>("vars/energy");
    energy->id = "energy";
    energy->max = max;
    energy->timeIncrease = secondsPerHeart;
    energy->SetCount(count);
    level = Asset<IntVariable>("vars/level");
    level->SetValue(12);
    auto* m = scene->CreateObject("Notifications")->AddComponent<NotificationManager>();
    m->energyData = energy;
    m->levelCurrent = level;
    m->heartFullNotificationId = "hearts_full";
    m->heartFullNotificationTitle = "Hearts are full";
    // {0} takes the level, 12 here. The percent signs must come through unchanged, which shows
    // that the message is not treated as a printf format.
    m->heartFullNotificationMessage = "Level {0} is waiting %s%n";
    // The fields are filled in after AddComponent, so the first frame may run only once they are
    // all set.
    Frame();
    return m;
  }
  EnergyData* energy = nullptr;
  IntVariable* level = nullptr;
};

struct FireCase {
  int hour, minute, second;
  int64_t expectedDayOffset;
};
}  // namespace

// The comparison is strict: at 08:59:00 the notice fires the same day, but at exactly 09:00:00 it
// already moves to the next day. The offset is added to 4 March.
TEST_F(NotificationTest, SpecificTimeFiresTodayOnlyBeforeTheHour) {
  const FireCase cases[] = {{8, 59, 0, 0}, {9, 0, 0, 1}, {9, 0, 1, 1}, {23, 0, 0, 1}};
  NotificationData d;
  d.UseSpecificTime = true;
  d.Hour = 9;
  for (const auto& c : cases) {
    const DateTime at = Local(2026, 3, 4, c.hour, c.minute, c.second);
    const DateTime fire = NotificationFireTime(d, at);
    EXPECT_EQ(fire.ticks, Local(2026, 3, 4 + int(c.expectedDayOffset), 9, 0, 0).ticks) << c.hour << ":" << c.minute;
  }
}

TEST_F(NotificationTest, HeartsFullRescheduleCancelsTheOldNoticeAndRoundsMinutesUp) {
  NotificationManager* m = Manager(115, 120, 60);
  m->ScheduleEnergy();
  auto pending = platform::LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  // 120 - 115 = 5 hearts are missing at 60 s each, which is 300 s or 5 minutes.
  EXPECT_EQ(pending[0].fireUnixSeconds, Unix(now) + 5 * 60);
  EXPECT_EQ(pending[0].message, "Level 12 is waiting %s%n");
  const int firstId = pending[0].id;

  energy->SetCount(119);
  energy->timeIncrease = 30;  // 30 s left: at least one minute, not zero
  m->ScheduleEnergy();
  pending = platform::LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  // A new id together with a pending count of one shows that the old notice was cancelled and not
  // merely joined by another.
  EXPECT_NE(pending[0].id, firstId);
  EXPECT_EQ(pending[0].fireUnixSeconds, Unix(now) + 60);
  EXPECT_EQ(engine::Preferences::GetInt("hearts_full"), pending[0].id);

  // With nothing left to refill, the call only cancels: the pending notice goes and so does its
  // stored id.
  energy->SetCount(120);
  m->ScheduleEnergy();
  EXPECT_TRUE(platform::LocalNotifications::Pending().empty());
  EXPECT_FALSE(engine::Preferences::HasKey("hearts_full"));
}

// Missing hearts times seconds per heart, rounded up to whole minutes and never below one. One
// heart at 61 s gives 2, five at 1800 s give 9000 / 60 = 150, and a full count or a negative time
// gives 1.
TEST_F(NotificationTest, MinutesUntilFullTable) {
  struct Case { int count, max, perHeart, minutes; };
  for (const Case c : {Case{115, 120, 60, 5}, Case{119, 120, 30, 1}, Case{119, 120, 61, 2}, Case{0, 5, 1800, 150},
                       Case{3, 3, 60, 1}, Case{0, 5, -10, 1}})
    EXPECT_EQ(NotificationManager::MinutesUntilFull(c.count, c.max, c.perHeart), c.minutes)
        << c.count << "/" << c.max << " " << c.perHeart;
}

TEST_F(NotificationTest, FocusLossesCloseTogetherScheduleOnce) {
  NotificationManager* m = Manager(100, 120, 60);
  (void)m;
  int scheduled = 0;
  auto count = [&] { scheduled = int(platform::LocalNotifications::Pending().size() ? 1 : 0); };
  App::NotifyApplicationFocus(false);
  Frame();
  Frame();
  count();
  EXPECT_EQ(scheduled, 1);
  const int id = engine::Preferences::GetInt("hearts_full");
  // Only the device clock jumps here, while the engine runs a mere 0.1 s, so the guard goes by the
  // device clock. A loss after 10 s keeps the id; the next, 31 s after the first and 21 s after
  // the ignored one, replaces it.
  now.ticks += 10 * TimeUtils::kTicksPerSecond;
  App::NotifyApplicationFocus(false);
  Run(0.1f);
  EXPECT_EQ(engine::Preferences::GetInt("hearts_full"), id);  // not rescheduled
  now.ticks += 21 * TimeUtils::kTicksPerSecond;
  App::NotifyApplicationFocus(false);
  Run(0.1f);
  EXPECT_NE(engine::Preferences::GetInt("hearts_full"), id);
  EXPECT_EQ(platform::LocalNotifications::Pending().size(), 1u);
}

// The ids are stored as one comma-separated string that the constructor reads back. An empty
// string must give an empty list, not a list holding one empty id.
TEST_F(NotificationTest, TrackedIdsSurviveARestartAndUnknownIdsCancelNothing) {
  engine::Preferences::SetString(NotificationServiceAndroid::NotificationListKey, "a,b");
  NotificationServiceAndroid restored;
  EXPECT_EQ(restored.TrackedIds(), (std::vector<std::string>{"a", "b"}));
  engine::Preferences::SetString(NotificationServiceAndroid::NotificationListKey, "");
  EXPECT_TRUE(NotificationServiceAndroid().TrackedIds().empty());

  NotificationServiceAndroid s;
  NotificationData d;
  d.Id = "daily_9";
  s.Schedule(d);
  s.Cancel("never_scheduled");
  EXPECT_EQ(platform::LocalNotifications::Pending().size(), 1u);
  EXPECT_EQ(engine::Preferences::GetString(NotificationServiceAndroid::NotificationListKey), "daily_9");
  s.CancelAll();
  EXPECT_TRUE(platform::LocalNotifications::Pending().empty());
  EXPECT_EQ(engine::Preferences::GetString(NotificationServiceAndroid::NotificationListKey, "x"), "");
}

// Both slash kinds count as separators and the last part is kept, so "a/b\\c.png" gives "c.png". A
// last part that contains two dots in a row is refused outright, which is why "pic..png" gives an
// empty name.
TEST_F(NotificationTest, PictureNamesAreReducedToTheirBaseName) {
  struct Case { const char* in; const char* out; };
  for (const Case c : {Case{"hearts.png", "hearts.png"}, Case{"../../etc/passwd", "passwd"},
                       Case{"a/b\\c.png", "c.png"}, Case{"..", ""}, Case{"x/..", ""}, Case{"", ""},
                       Case{"pic..png", ""}})
    EXPECT_EQ(SafePictureName(c.in), c.out) << c.in;

  NotificationServiceAndroid s;
  NotificationData d;
  d.UseBigPicture = true;
  d.PictureName = "../secret/../../big.png";
  s.Schedule(d);
  ASSERT_EQ(platform::LocalNotifications::Pending().size(), 1u);
  EXPECT_EQ(platform::LocalNotifications::Pending()[0].largeIcon, "big.png");  // the folders are dropped
  EXPECT_FALSE(NotificationPrepare::CopyBigPicture("../outside.png"));
}
