// The monthly pass on the shipped home screen, as a player meets it on the game's own clock: the
// button, the start popup, the pass popup's loop (0.15 s, the scroll, the fill, the lock, the next
// level), premium bought through the billing stand-in from the popup, the reward and bank cells,
// and the finish popup after the month's pass has ended.
#include <string>

#include "engine/ui/Graphic.h"
#include "framework/data/LocalDateText.h"
#include "engine/ui/Text.h"
#include "level/energy/EnergyData.h"
#include "level_screens/LevelScreensSupport.h"
#include "shop/iap/IAPPackUI.h"
#include "shop/pass/BattlePassScreens.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/timer/TimerUI.h"
#include "ui/wallet/UserData.h"

namespace shoptest {
namespace {

class PassScreenTest : public levelscreens::LevelScreensTest {
 protected:
  using LevelScreensTest::Tap;
  using LevelScreensTest::TextOf;
  /// Home screen on `date` at 10:00, past the pass's unlock level.
  void Home(const char* date) {
    start_ = *game::ParseLocalDateText(std::string(date) + " 10:00:00");
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    assets().Load<game::IntVariable>("variables/level_current")->SetValue(10);
    Run(1.5);
  }
  void Tap(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    Tap(CenterOf(obj));
  }
  engine::GameObject* Find(const std::string& path) {
    engine::Scene* s = world().GetScene("menu");
    const size_t slash = path.find('/');
    for (const auto& root : s->roots())
      if (root->Name() == path.substr(0, slash)) return root->Find(path.substr(slash + 1));
    return nullptr;
  }
  game::BattlePassData* Pass() { return assets().Load<game::BattlePassData>("rewards/owners/pass"); }
  game::BattlePassLevelData* Level(int i) { return Pass()->listLevelData[size_t(i)].Get(); }
  game::PopupManagerBase* Menu() { return game::PopupManagerRegister::Get("Menu"); }
  game::BattlePassPopup* Popup() { return Menu()->GetPopup<game::BattlePassPopup>(); }
  bool Shown(game::PopupBase* p) { return p && p->gameObject()->activeInHierarchy() && p->IsShown(); }
  /// Opens the pass popup from the button, as a player who has passed the start popup.
  game::BattlePassPopup* OpenPass() {
    Pass()->FirstStart();
    Find("Canvas/BattlePassButton")->GetComponent<game::BattlePassButton>()->OnClick();
    Run(0.6);  // the opening animation
    return Popup();
  }
  float Fill(game::BattlePassLevelUI* cell) { return cell->processValue.Get()->fillAmount; }
};

TEST_F(PassScreenTest, TheButtonTheStartPopupAndTheLoopThatFillsTheLevels) {
  ASSERT_NO_FATAL_FAILURE(Home("2027-01-05"));
  const std::string b = "Canvas/BattlePassButton/Body";
  EXPECT_TRUE(Find(b + "/Unlocked")->activeInHierarchy());
  EXPECT_TRUE(Find(b + "/Unlocked/Timer")->activeInHierarchy());
  Run(1.0);  // a countdown shown for the first time reads from its next second
  EXPECT_EQ(TextOf(Find(b + "/Unlocked/Timer"), "Text"), "20d:13h");  // to 2027-01-26 00:00, truncated
  EXPECT_TRUE(Find(b + "/Dot")->activeSelf());  // before the first start
  Shot("pass_button.png");

  game::BattlePassData* pass = Pass();
  pass->AddPoint(7);  // 3 + 3 + 1 on the shipped 3-point levels
  Tap(Find(b + "/Unlocked"));
  Run(1.0);
  auto* start = Menu()->GetPopup<game::BattlePassStartPopup>();
  ASSERT_TRUE(Shown(start));
  Shot("pass_start_popup.png");
  Tap(start->gameObject()->Find("Panel/StartButton"));
  for (int i = 0; i < 120 && !Shown(Popup()); ++i) Run(1.0 / 60);
  game::BattlePassPopup* popup = Popup();
  ASSERT_TRUE(Shown(popup));
  Run(0.1);
  EXPECT_FALSE(Level(0)->IsUnlocked());  // 0.15 s after it has appeared, then the scroll
  EXPECT_TRUE(pass->IsFirstStart());
  ASSERT_EQ(popup->Cells().size(), 30u);
  EXPECT_EQ(TextOf(popup->Cells()[0]->gameObject(), "Badge/Text"), "0");
  EXPECT_EQ(TextOf(popup->Cells()[1]->gameObject(), "Badge/Text"), "1");
  EXPECT_TRUE(popup->tutorial.Get()->broad.Get()->activeSelf());  // the first opening ever
  popup->tutorial.Get()->Hide();

  // The loop on the game clock: scroll 0.25 s, one step, the fill tween 0.5 s, the lock, done.
  for (int i = 0; i < 60 && !Level(0)->IsUnlocked(); ++i) Run(1.0 / 60);
  ASSERT_TRUE(Level(0)->IsUnlocked());
  EXPECT_EQ(Level(0)->Value(), 3);
  game::BattlePassLevelUI* first = popup->Cells()[0].Get();
  Run(0.25);
  EXPECT_GT(Fill(first), 0.2f);
  EXPECT_LT(Fill(first), 0.9f);  // the fill is half way
  EXPECT_FALSE(Level(0)->IsDone());
  Run(0.3);
  EXPECT_FLOAT_EQ(Fill(first), 1.0f);
  EXPECT_FALSE(Level(0)->IsDone());  // the lock opens first
  Shot("pass_popup_filling.png");
  Run(6.0);
  EXPECT_TRUE(Level(0)->IsDone());
  EXPECT_TRUE(Level(1)->IsDone());
  EXPECT_FALSE(Level(2)->IsDone());
  EXPECT_EQ(Level(2)->Value(), 1);
  EXPECT_EQ(pass->Point(), 0);
  EXPECT_FALSE(popup->IsCycleRunning());
  EXPECT_EQ(TextOf(popup->gameObject(), "Panel/Progress/Level/Text"), "2");
  EXPECT_EQ(TextOf(popup->gameObject(), "Panel/Progress/Bar/Count"), "1/3");
  Shot("pass_popup.png");

  // Closing in the middle of a fill, and opening again, completes the level.
  pass->AddPoint(2);
  popup->Close();
  Run(0.6);
  const auto cells = popup->Cells();
  ASSERT_TRUE((OpenPass() == popup));
  Run(0.5);  // the step has run; the fill is under way
  ASSERT_EQ(Level(2)->Value(), 3);
  popup->Close();
  Run(1.0);
  EXPECT_FALSE(Level(2)->IsDone());
  ASSERT_TRUE((OpenPass() == popup));
  EXPECT_FALSE(popup->tutorial.Get()->broad.Get()->activeSelf());  // the tutorial once, ever
  Run(1.5);
  EXPECT_TRUE(Level(2)->IsDone());
  EXPECT_EQ(popup->Cells(), cells);  // the same cells: built once per popup object
  // The free reward of a done level: claimed once, a second press pays nothing.
  game::BattlePassFreeElementUI* free = cells[0]->freeElementUI.Get();
  ASSERT_TRUE(free->IsCanCollect());
  const int32_t before = game::UserData::Coin();
  Tap(free->gameObject()->Find("Claim/Button"));
  Run(0.5);
  EXPECT_EQ(game::UserData::Coin() - before, 40);
  free->Claim();
  EXPECT_EQ(game::UserData::Coin() - before, 40);
  EXPECT_FALSE(free->gameObject()->Find("Claim/Button")->activeSelf());
}

TEST_F(PassScreenTest, TheButtonsCountdownReadsTheTimeLeftFromTheFrameTheHomeScreenAppears) {
  ASSERT_NO_FATAL_FAILURE(Home("2027-01-05"));
  ASSERT_TRUE(game::Data::Save());
  ASSERT_NO_FATAL_FAILURE(Restart());  // the stored level opens the pass as the home screen starts
  // The home screen appeared less than a second ago: the countdown has not stepped yet.
  EXPECT_EQ(TextOf(Find("Canvas/BattlePassButton/Body/Unlocked/Timer"), "Text"), "20d:13h");
}

TEST_F(PassScreenTest, PremiumFromThePopupOpensTheLocksAndPaysThePremiumReward) {
  ASSERT_NO_FATAL_FAILURE(Home("2027-01-05"));
  game::BattlePassData* pass = Pass();
  pass->AddPoint(3);
  game::BattlePassPopup* popup = OpenPass();
  ASSERT_TRUE(Shown(popup));
  popup->tutorial.Get()->Hide();
  Run(3.0);
  ASSERT_TRUE(Level(0)->IsDone());
  game::BattlePassPremiumElementUI* premium = popup->Cells()[0]->premiumElementUI.Get();
  EXPECT_FALSE(premium->IsCanCollect());
  EXPECT_TRUE(premium->lockUI.Get()->gameObject()->activeSelf());

  auto* overlay = game::PopupManagerRegister::Get("Overlay");
  game::BattlePassActivePopup* active = nullptr;
  for (int showing = 0; showing < 3; ++showing) {  // three showings, then one purchase
    popup->Active();
    Run(0.6);
    active = overlay->GetPopup<game::BattlePassActivePopup>();
    ASSERT_TRUE(Shown(active));
    if (showing < 2) {
      active->Close();
      Run(0.6);
    }
  }
  EXPECT_EQ(active->BuySuccessHandlers(), 1u);
  EXPECT_TRUE(active->activePack.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(active->groupUnavailable.Get()->activeSelf());
  Shot("pass_premium_popup.png");
  int cyclesAsked = 0;
  auto count = active->OnBuySuccess.Connect({}, [&] { ++cyclesAsked; });
  Tap(active->ultimateActivePack.Get()->gameObject()->Find("Buy"));
  for (int i = 0; i < 300 && !pass->IsActive(); ++i) Run(1.0 / 60);  // the stand-in answers; the grant turns premium on
  ASSERT_TRUE(pass->IsActive());
  Run(0.1);  // the card's answer: the popup takes the premium and closes
  EXPECT_EQ(cyclesAsked, 1);
  EXPECT_EQ(assets().Load<game::EnergyData>("rewards/owners/energy")->Max(), 150) << "premium raises the hearts' maximum above the normal 120";
  EXPECT_TRUE(premium->lockUI.Get()->gameObject()->activeSelf());  // the lock waits 0.5 s
  Run(1.5);
  EXPECT_FALSE(premium->lockUI.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(premium->IsCanCollect());
  Run(10.0);  // the ultimate's five levels fill in front of the player
  EXPECT_TRUE(Level(5)->IsDone());
  Shot("pass_popup_premium.png");
  const int32_t before = game::UserData::Coin();
  premium->Claim();
  premium->Claim();
  EXPECT_EQ(game::UserData::Coin() - before, 100);
  // The premium popup offers nothing more this month.
  popup->Active();
  Run(0.6);
  EXPECT_FALSE(active->activePack.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(active->groupUnavailable.Get()->activeSelf());
}

// A locked premium cell keeps its reward counts readable: the lock sits in a corner clear of them.
TEST_F(PassScreenTest, APremiumCellsLockLeavesItsRewardCountsInSight) {
  ASSERT_NO_FATAL_FAILURE(Home("2027-01-05"));
  game::BattlePassPopup* popup = OpenPass();
  ASSERT_TRUE(Shown(popup));
  popup->tutorial.Get()->Hide();
  Run(1.0);
  int counts = 0;
  for (size_t i = 0; i < 4 && i < popup->Cells().size(); ++i) {
    game::BattlePassPremiumElementUI* premium = popup->Cells()[i]->premiumElementUI.Get();
    engine::GameObject* lock = premium->gameObject()->Find("PremiumLock/Lock");
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->activeInHierarchy());
    const engine::Rect lockRect = lock->GetComponent<engine::RectTransform>()->ScreenRect();
    std::vector<engine::GameObject*> stack{premium->gameObject()->Find("Rewards")};
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (!o || !o->activeInHierarchy()) continue;
      for (const auto& c : o->children()) stack.push_back(c.get());
      if (o->Name() != "Value") continue;
      ++counts;
      const engine::Rect hit = engine::Rect::Intersect(lockRect, o->GetComponent<engine::RectTransform>()->ScreenRect());
      EXPECT_EQ(hit.w * hit.h, 0.0f) << "level " << i << ": the lock covers a reward count";
    }
  }
  EXPECT_GE(counts, 4);
}

TEST_F(PassScreenTest, TheBankCellPaysAReachedThresholdOnceFromTheStoredCoins) {
  ASSERT_NO_FATAL_FAILURE(Home("2027-01-05"));
  game::BattlePassData* pass = Pass();
  pass->isPremium->SetValue(true);
  for (auto& l : pass->listLevelData) l->Done();
  pass->AddBonus(600);
  game::BattlePassPopup* popup = OpenPass();
  ASSERT_TRUE(Shown(popup));
  popup->tutorial.Get()->Hide();
  Run(1.0);
  game::BonusBankUI* bank = popup->BankCell();
  ASSERT_NE(bank, nullptr);
  ASSERT_EQ(bank->Items().size(), 3u);
  game::BonusBankElementUI* t500 = bank->Items()[0].Get();
  game::BonusBankElementUI* t1500 = bank->Items()[1].Get();
  EXPECT_TRUE(t500->IsCanClaim());
  EXPECT_FALSE(t1500->IsCanClaim());
  EXPECT_EQ(TextOf(t500->gameObject(), "Text"), "500");
  Shot("pass_bank.png");
  const int32_t before = game::UserData::Coin();
  t500->Claim();
  t500->Claim();
  EXPECT_EQ(game::UserData::Coin() - before, 500);
  EXPECT_EQ(t500->iconUI.Get()->color, t500->colorClaimed);
  // A cell that showed a bank since reset pays nothing: the stored coins decide.
  t1500->UpdateUI(2000);
  pass->ResetAll();
  t1500->Claim();
  EXPECT_EQ(game::UserData::Coin() - before, 500);
}

TEST_F(PassScreenTest, AfterTheFinishTheButtonOpensTheFinishPopupWhichGrantsOnce) {
  ASSERT_NO_FATAL_FAILURE(Home("2027-01-27"));
  game::BattlePassData* pass = Pass();
  ASSERT_TRUE(pass->IsFinished());
  pass->FirstStart();
  Level(0)->Unlock();
  Level(0)->Done();
  Level(1)->Unlock();  // in progress: its rewards count too
  Run(1.0);
  EXPECT_TRUE(Find("Canvas/BattlePassButton/Body/Unlocked/Complete")->activeInHierarchy());
  EXPECT_FALSE(Find("Canvas/BattlePassButton/Body/Unlocked/Timer")->activeSelf());
  Shot("pass_button_finished.png");
  Tap(Find("Canvas/BattlePassButton/Body/Unlocked"));
  Run(1.0);
  auto* finish = Menu()->GetPopup<game::BattlePassFinishPopup>();
  ASSERT_TRUE(Shown(finish));
  Shot("pass_finish_popup.png");
  const int32_t before = game::UserData::Coin();
  Tap(finish->gameObject()->Find("Panel/ClaimButton"));
  Run(0.2);
  EXPECT_EQ(game::UserData::Coin() - before, 80);  // two free coin rewards of 40, merged
  EXPECT_FALSE(pass->IsCanClaim());
  auto* claim = game::PopupManagerRegister::Get("Overlay")->GetPopup<game::ClaimRewardPopup>();
  ASSERT_NE(claim, nullptr);
  Run(1.0);
  ASSERT_TRUE(Shown(claim));
  EXPECT_EQ(claim->Data()->description, "Here are your unclaimed rewards from Winter Pass !");
  Shot("pass_finish_claim.png");
  claim->Claim();
  Run(2.0);
  EXPECT_EQ(game::UserData::Coin() - before, 80);  // the claim popup only showed them
  finish->Finish();
  EXPECT_EQ(game::UserData::Coin() - before, 80);
}

}  // namespace
}  // namespace shoptest
