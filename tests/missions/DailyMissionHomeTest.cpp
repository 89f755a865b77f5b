// The daily missions in the shipped game: the home button locked below its level, then its countdown
// and dot; the popup over today's picks with its rows and weekly bar; claims that pay once; the
// same picks after a restart and new ones after midnight.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "events/missions/DailyMissionScreens.h"
#include "framework/data/Data.h"
#include "HomeFixture.h"
#include "ui/wallet/UserData.h"

using namespace game;

namespace {

class DailyHomeTest : public missiontest::HomeTest {
 protected:
  engine::GameObject* Button() { return HomeObject("DailyMissionButton"); }
  bool Shown(const std::string& path) {
    engine::GameObject* o = Button()->Find(path);
    return o && o->activeInHierarchy();
  }
  DailyMissionPopup* Popup() { return Menu()->GetPopup<DailyMissionPopup>(); }
  bool PopupShowing() { return Popup() && Popup()->gameObject()->activeInHierarchy(); }
  DailyMissionSource* Pool() { return assets().Load<DailyMissionSource>("events/missions/daily_missions"); }
  DailyMissionWeeklyUI* Weekly() { return Popup()->gameObject()->Find("Panel/Weekly")->GetComponent<DailyMissionWeeklyUI>(); }
  MissionElementUI* Row(size_t i) { return Popup()->Items().at(i).Get(); }
  void ReachLevel(int level) { HomeTest::ReachLevel(level, "DailyMissionButton"); }
  void OpenPopup() {
    TapOn(Button());
    ASSERT_TRUE(PopupShowing());
  }
  /// Moves the device clock on by `seconds` without running game time.
  void ClockForward(int64_t seconds) { start_.ticks += seconds * DateTime::kTicksPerSecond; }
  static std::vector<std::string> Ids(const std::vector<MissionData*>& list) {
    std::vector<std::string> out;
    for (auto* m : list) out.push_back(m->id);
    return out;
  }
  int32_t CoinsOf(const MissionData* m) {
    int32_t c = 0;
    for (auto* r : m->Rewards())
      if (r->Type() == ERewardType::Coin) c += r->Count();
    return c;
  }
};

TEST_F(DailyHomeTest, TheButtonOpensTodaysMissionsWhoseClaimsPayOnceAndFillTheWeeklyBar) {
  ToHome();
  ASSERT_NE(Button(), nullptr);
  EXPECT_TRUE(Shown("Look/Locked")) << "a new player is below the unlock level";
  EXPECT_EQ(TextOf(Button(), "Look/Locked/Level"), "Level 2");
  EXPECT_FALSE(Shown("Look/Unlocked/Timer"));
  Shot("daily_button_locked.png");

  ReachLevel(2);
  EXPECT_TRUE(Shown("Look/Unlocked"));
  EXPECT_EQ(TextOf(Button(), "Look/Unlocked/Timer/Text").substr(0, 6), "13h:59") << "to local midnight, from 10:00";
  EXPECT_FALSE(Shown("Look/Unlocked/Dot"));

  OpenPopup();
  const auto today = Pool()->GetMissionData();
  ASSERT_EQ(today.size(), 4u) << "two easy, one normal, one hard";
  ASSERT_EQ(Popup()->Items().size(), 4u);
  for (size_t i = 0; i < today.size(); ++i) EXPECT_EQ(Row(i)->Data(), today[i]);
  EXPECT_EQ(TextOf(Row(0)->gameObject(), "Bar/Count"), "0/" + std::to_string(today[0]->Max()));

  // The first mission done: its bar runs to the end and its claim button shows.
  MissionData* first = today[0];
  first->variable->SetCount(first->Max());
  Popup()->UpdateUI();
  Run(0.6);
  EXPECT_FLOAT_EQ(Row(0)->processValue->fillAmount, 1.f);
  EXPECT_TRUE(Row(0)->gameObject()->Find("Buttons/Claim")->activeInHierarchy());
  Shot("daily_mission_popup.png");

  // Claims: a double tap, a second row of the same mission and a row left from before a reset pay nothing more.
  const int32_t coins = UserData::Coin();
  Tap(CenterOf(Row(0)->gameObject()->Find("Buttons/Claim")));
  Row(0)->Claim();
  EXPECT_TRUE(first->IsClaimed());
  EXPECT_EQ(UserData::Coin(), coins + CoinsOf(first));
  EXPECT_EQ(Pool()->WeeklyData()->Point(), first->Point());
  Row(1)->Setup(first);
  Row(1)->Claim();
  EXPECT_EQ(UserData::Coin(), coins + CoinsOf(first)) << "a mission shown twice pays once";
  Run(0.6);
  EXPECT_FLOAT_EQ(Weekly()->processValue->fillAmount, float(first->Point()) / 300.f);
  EXPECT_TRUE(Row(0)->gameObject()->Find("Done")->activeInHierarchy());

  // Below its threshold a chest pays nothing; reached, it pays once.
  auto* marker = Weekly()->Items().at(0).Get();
  marker->Claim();
  EXPECT_FALSE(marker->Data()->IsClaimed());
  Pool()->AddWeeklyPoint(30 - Pool()->WeeklyData()->Point());
  Run(0.1);
  EXPECT_TRUE(marker->effect->activeInHierarchy()) << "the reached chest glows";
  Shot("daily_mission_weekly.png");
  const int32_t beforeChest = UserData::Coin();
  marker->Claim();
  marker->Claim();
  EXPECT_TRUE(marker->Data()->IsClaimed());
  int32_t chestCoins = 0;
  for (auto* r : marker->Data()->ResolveRewards())
    if (r->Type() == ERewardType::Coin) chestCoins += r->Count();
  EXPECT_EQ(UserData::Coin(), beforeChest + chestCoins);

  // The day changes while the popup is open: the rows follow the new draw, an old completion pays nothing.
  MissionData* second = today[1];
  second->variable->SetCount(second->Max());
  Pool()->isReset->SetValue(true);
  Run(0.1);
  EXPECT_FALSE(Pool()->isReset->GetValue());
  EXPECT_FALSE(first->IsClaimed());
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Row(i)->Data(), Pool()->GetMissionData()[i]);
  const int32_t afterReset = UserData::Coin();
  for (size_t i = 0; i < 4; ++i) Row(i)->Claim();
  EXPECT_EQ(UserData::Coin(), afterReset);
  EXPECT_EQ(Pool()->WeeklyData()->Point(), 30) << "the daily reset leaves the week alone";

  // Closing: the dot follows what can be claimed.
  Pool()->GetMissionData()[0]->variable->SetCount(Pool()->GetMissionData()[0]->Max());
  Popup()->Hide();
  Run(1.0);
  EXPECT_FALSE(PopupShowing());
  EXPECT_TRUE(Shown("Look/Unlocked/Dot"));
}

TEST_F(DailyHomeTest, TheSamePicksComeBackAfterARestartAndMidnightDrawsAgain) {
  ToHome();
  ReachLevel(2);
  OpenPopup();
  const auto picks = Ids(Pool()->GetMissionData());
  std::vector<std::string> firstRewards;
  for (auto* r : Pool()->GetMissionData()[0]->Rewards()) firstRewards.push_back(r->id);
  Pool()->GetMissionData()[0]->variable->SetCount(1);

  Data::Save();  // as the program does when it loses focus or quits
  Restart();
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  Run(0.5);
  EXPECT_EQ(Ids(Pool()->GetMissionData()), picks);
  std::vector<std::string> again;
  for (auto* r : Pool()->GetMissionData()[0]->Rewards()) again.push_back(r->id);
  EXPECT_EQ(again, firstRewards);
  EXPECT_EQ(Pool()->GetMissionData()[0]->Count(), 1);

  // The next day: the time checker's flag resets every mission and draws again.
  ClockForward(int64_t(14) * 3600);
  Run(1.5);
  EXPECT_FALSE(Pool()->isReset->GetValue());
  EXPECT_EQ(Pool()->GetMissionData().size(), 4u);
  for (auto* m : Pool()->GetMissionData()) EXPECT_EQ(m->Count(), 0);
}

}  // namespace
