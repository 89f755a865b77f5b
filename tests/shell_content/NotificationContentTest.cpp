// Local notifications in the shipped game: the start-up schedules one notice of the come-back
// channel, and leaving the game with hearts missing posts the hearts-full notice at the time the
// energy asset's own refill interval and maximum give, in the player's language.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedGame.h"
#include "engine/io/Preferences.h"
#include "framework/runner/App.h"
#include "level/energy/EnergyData.h"
#include "platform/notifications/LocalNotifications.h"
#include "home/notifications/Notifications.h"
#include "framework/time/TimeUtils.h"

namespace {

// Runs the game to the home screen and reads back the notices waiting in the platform's list. Two
// clocks are in play: RunUntil advances the engine's virtual clock, while the date the game sees
// comes from the member now and moves only when a test changes it. Losing application focus stands
// for leaving the game, and a short run afterwards lets the notices be posted before Titled looks
// for them.
class NotificationContentTest : public shellcontent::ShippedGame {
 protected:
  // The clock goes in before a test calls StartToMenu, so notices scheduled during start-up
  // already use the fixed date.
  void SetUp() override {
    ShippedGame::SetUp();
    platform::LocalNotifications::Reset();
    game::NotificationPlatform::SetCurrent(nullptr);
    game::TimeUtils::SetClock([this] { return now; });
  }
  // The installed clock captures this fixture, so it is removed before the fixture is destroyed.
  void TearDown() override {
    game::NotificationPlatform::SetCurrent(nullptr);
    game::TimeUtils::SetClock(nullptr);
    ShippedGame::TearDown();
    platform::LocalNotifications::Reset();
  }
  // Returns copies of the matching notices, or an empty vector when none has the title.
  std::vector<platform::LocalNotice> Titled(const std::string& title) {
    std::vector<platform::LocalNotice> out;
    for (auto& n : platform::LocalNotifications::Pending())
      if (n.title == title) out.push_back(n);
    return out;
  }
  game::DateTime now = game::DateTime::FromFields(2026, 12, 28, 12, 0, 0, 0, game::DateTimeKind::Local);
};

TEST_F(NotificationContentTest, LeavingWithHeartsMissingPostsTheHeartsFullNoticeFromTheEnergyAsset) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_NE(world().Find("Notifications"), nullptr) << "the services scene holds the notifications";
  EXPECT_EQ(Titled("Come back and play!").size(), 1u) << "the start-up schedules one come-back notice";

  auto* energy = assets().Load<game::EnergyData>("rewards/owners/energy");
  ASSERT_NE(energy, nullptr);
  ASSERT_EQ(energy->timeIncrease, 60) << "a heart a minute";
  energy->SetCount(energy->Max() - 3);
  game::App::NotifyApplicationFocus(false);
  RunUntil(Now() + 0.1);
  auto hearts = Titled("Your hearts are full!");
  ASSERT_EQ(hearts.size(), 1u);
  EXPECT_EQ(hearts[0].message, "Level 1 is waiting for you.");
  const int64_t start = (now.ticks - game::TimeUtils::Epoch.ticks) / game::TimeUtils::kTicksPerSecond;
  // Three hearts at 60 seconds each put the notice 180 seconds after start.
  EXPECT_EQ(hearts[0].fireUnixSeconds - start, int64_t(3) * energy->timeIncrease) << "three hearts to refill";

  energy->SetCount(energy->Max());
  // Only 60 of the 180 seconds have passed, so the notice is not gone because it came due.
  now.ticks += 60 * game::TimeUtils::kTicksPerSecond;
  game::App::NotifyApplicationFocus(false);
  RunUntil(Now() + 0.1);
  EXPECT_TRUE(Titled("Your hearts are full!").empty()) << "full hearts take the notice back";
}

TEST_F(NotificationContentTest, TheNoticeIsWrittenInThePlayersLanguage) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  assets().Load<game::IntGameEvent>("localization/on_language_change")->Raise(int(game::LanguageType::Japanese));
  auto* energy = assets().Load<game::EnergyData>("rewards/owners/energy");
  energy->SetCount(energy->Max() - 1);
  game::App::NotifyApplicationFocus(false);
  RunUntil(Now() + 0.1);
  auto hearts = Titled("\u30cf\u30fc\u30c8\u304c\u6e80\u30bf\u30f3\u306b\u306a\u308a\u307e\u3057\u305f\uff01");
  ASSERT_EQ(hearts.size(), 1u) << "the Japanese title";
  // rfind from position 0 is a prefix test: the message must begin with the level and its number.
  EXPECT_EQ(hearts[0].message.rfind("\u30ec\u30d9\u30eb1", 0), 0u) << hearts[0].message;
}

}  // namespace
