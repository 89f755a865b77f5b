// The lose screen of a shipped level waits for the cast's answer to the loss: the trap of level 4
// steps up to its post and beams the hero before the screen covers it, and a sequence that never
// ends keeps the screen back no longer than its cap.
#include "ShippedLevelSupport.h"
#include "gameplay/ResultSequences.h"
#include "level/screens/OfferPopups.h"

using namespace shippedlevel;

namespace {

class LoseSequenceTest : public ShippedLevelTest {
 protected:
  /// From the home screen into level `n`, as a player who has met the guides.
  void PlayLevel(int n) {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    MeetTheGuides();
    Normal()->SetLevelCurrent(n);
    assets().Load<game::GameEvent>("level/events/level_reload")->Raise();
    Run(0.5);
    ASSERT_NO_FATAL_FAILURE(ToGameplay());
    ASSERT_NE(Level(), nullptr);
  }
  bool LoseScreenOpen() {
    game::PopupManagerBase* m = game::PopupManagerRegister::Get("GamePlay");
    game::LosePopup* p = m ? m->GetPopup<game::LosePopup>() : nullptr;
    return p && p->gameObject()->activeInHierarchy();
  }
  /// Lets the level's time run out, declines the revive and returns the seconds from the final
  /// loss (once the offer has closed) until the lose screen opened (-1: not within 4 s); `atOpen`
  /// runs in the frame it opened.
  double LoseAndWaitForTheScreen(const std::function<void()>& atOpen = {}) {
    Run(Level()->levelTime + 1.0);  // no moves
    EXPECT_TRUE(Level()->IsLose());
    double lostAt = -1;
    game::Subscription final = assets().Load<game::GameEvent>("level/events/level_lose_finish")->Listen([&] { lostAt = Now(); });
    EXPECT_TRUE(CloseOpenPopup()) << "the revive offer is open";  // and declined
    const double declinedAt = Now();
    while (Now() < declinedAt + 5) {
      Frames(1);
      if (LoseScreenOpen()) {
        if (atOpen) atOpen();
        EXPECT_GE(lostAt, 0) << "the final loss came first";
        return Now() - lostAt;
      }
    }
    return -1;
  }
};

TEST_F(LoseSequenceTest, TheTrapBeamsTheHeroBeforeTheLoseScreenCoversIt) {
  ASSERT_NO_FATAL_FAILURE(PlayLevel(4));
  engine::GameObject* level = Level()->gameObject();
  engine::GameObject* hero = level->Find("Trap/Hero");
  ASSERT_NE(hero, nullptr);
  bool heroShownAtOpen = true;
  const double waited = LoseAndWaitForTheScreen([&] { heroShownAtOpen = hero->activeSelf(); });
  ASSERT_GT(waited, 0) << "the lose screen opens";
  EXPECT_FALSE(heroShownAtOpen) << "the beam reached the hero (and hid it) before the screen opened";
  EXPECT_GT(waited, 0.9) << "not at the record's 0.5 s, over the attack";
  EXPECT_LE(waited, game::ResultSequences::kLoseScreenCap);
  EXPECT_EQ(game::ResultSequences::Playing(), 0) << "every sequence has played";
  EXPECT_EQ(LogCount("[error]"), 0);
}

TEST_F(LoseSequenceTest, ASequenceThatNeverEndsHoldsTheScreenNoLongerThanTheCap) {
  ASSERT_NO_FATAL_FAILURE(PlayLevel(1));
  game::ResultSequenceHold endless;
  game::Subscription sub = assets().Load<game::GameEvent>("level/events/level_lose_finish")->Listen([&] { endless.Take(); });
  const double waited = LoseAndWaitForTheScreen();
  EXPECT_NEAR(waited, game::ResultSequences::kLoseScreenCap, 1.5 / 60) << "the cap, counted from the final loss";
  EXPECT_EQ(game::ResultSequences::Playing(), 1);
  EXPECT_EQ(LogCount("[error]"), 0);
}

}  // namespace
