// The shipped "gameplay" scene over the game's content: the level driver starts level 1 from the
// level window, a loss by time and a win by points take their road, and the ads, reports and heart
// counter see the real mode, level and hearts.
#include "ShippedLevelSupport.h"
#include "board/GameGrid.h"
#include "engine/ui/Text.h"
#include "level/kinds/LevelVariants.h"
#include "board/GamePiece.h"
#include "engine/render/SpriteRenderer.h"
#include "shop/skins/SkinData.h"
#include "services/ads/AdPlacements.h"
#include "shell/localization/Localization.h"
#include "home/notifications/Notifications.h"
#include "support/LogCheck.h"

using namespace shippedlevel;

namespace {

// The tests enter the shipped gameplay scene through the menu and end levels by running the clock,
// adding points or raising the level events themselves. They then read the outcome from the
// driver's state, the hearts, the mode's current level and the recorded reports. Events and
// counters are loaded from the asset paths the game uses, so raising an event here reaches the
// game's own handlers. ToMenu has to run before ToGameplay, and anything that must be in place
// when the level starts is set between the two.
class GameplayLevelTest : public ShippedLevelTest {};

// Every lookup is guarded, so a missing scene, object or text gives an empty string and a failed
// comparison instead of a crash.
std::string TitleText(engine::World& w) {
  auto* s = w.GetScene("gameplay");
  auto* o = s ? s->Find("Canvas/TopBar/LevelName") : nullptr;
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : "";
}

std::string HeartText(engine::World& w) {
  auto* s = w.GetScene("gameplay");
  auto* o = s ? s->Find("Canvas/HeartCounter/Count") : nullptr;
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : "";
}

TEST_F(GameplayLevelTest, ALossByTimeEndsTheAttemptOnceAndChargesFifteen) {
  // A fatal assertion inside a helper only leaves that helper. The wrapper ends the test as well,
  // so the lines below do not run without a level.
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr) << "level 1 is on screen";
  EXPECT_EQ(level->levelTime, 60);
  EXPECT_EQ(Driver()->state, game::EGamePlayManagerState::Playing);
  EXPECT_EQ(assets().Load<game::IntVariable>("level/stats/total_duration_start")->GetValue(), 60);
  EXPECT_EQ(assets().Load<game::IntVariable>("level/stats/max_item")->GetValue(), 1000) << "the level scene spawner's statistic";
  EXPECT_EQ(HeartText(world()), "120");
  auto* counter = world().GetScene("gameplay")->Find("Canvas/HeartCounter");
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->Find("Full")->activeSelf()) << "full hearts show the full marker";
  EXPECT_FALSE(counter->Find("Timer")->activeSelf());
  EXPECT_TRUE(assets().Load<game::BannerAd>("ads/banner_ad")->IsShowed()) << "the gameplay banner";
  EXPECT_EQ(assets().Load<game::InterAd>("ads/inter_ad")->levelCurrent->GetValue(), 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].event, "level_start");
  EXPECT_EQ(records[0].p["level"], "1");
  EXPECT_EQ(records[0].p["mode"], "normal");

  // One second more than the level's 60.
  Run(61);
  ASSERT_TRUE(CloseOpenPopup()) << "the revive offer is open";  // and declined
  Run(0.6);
  // 120 - 15 = 105.
  EXPECT_EQ(Energy()->Count(), 105);
  EXPECT_EQ(HeartText(world()), "105");
  // Goes on well past the loss, so a late second charge or a second end report would show up in
  // the checks below.
  Run(5);
  EXPECT_EQ(Energy()->Count(), 105) << "one charge per loss";
  EXPECT_FALSE(counter->Find("Full")->activeSelf());
  EXPECT_TRUE(counter->Find("Timer")->activeSelf()) << "the next heart's countdown";
  EXPECT_EQ(Driver()->state, game::EGamePlayManagerState::Finished);
  auto ends = Ends();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].p["result"], "lose");
  EXPECT_EQ(ends[0].p["lose_by"], "out_of_time");
  EXPECT_EQ(ends[0].p["level"], "1");
  EXPECT_EQ(ends[0].p["mode"], "normal");
  EXPECT_EQ(Normal()->LevelCurrent(), 1) << "a loss does not advance the normal mode";
  EXPECT_EQ(assets().Load<game::IntVariable>("level/stats/win_streak")->GetValue(), 0);
}

TEST_F(GameplayLevelTest, AWinByPointsAdvancesOnceAndTheLevelHandlesItFirst) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  auto* finish = assets().Load<game::GameEvent>("level/events/level_finish");
  // Starts as None, so finding Playing later also proves that the finish event was raised.
  game::EGamePlayManagerState driverAtFinish = game::EGamePlayManagerState::None;
  auto sub = finish->Listen([&] { driverAtFinish = Driver()->state; });
  EXPECT_EQ(TitleText(world()), "Level 1");
  const int32_t target = level->targetPoint;
  // Stops exactly one point short, whatever the level already holds: with a target of 100 and 20
  // points held it would add 79.
  level->AddPoints(target - 1 - level->Points());
  EXPECT_TRUE(level->IsPlaying());
  level->AddPoints(1);
  EXPECT_TRUE(level->IsWin());
  // The listener noted the driver's state during the event itself; by now the driver may have
  // moved on.
  EXPECT_EQ(driverAtFinish, game::EGamePlayManagerState::Playing) << "the level's own handler runs before the driver's";
  EXPECT_EQ(Normal()->LevelCurrent(), 2) << "the mode advances at the win";
  EXPECT_EQ(assets().Load<game::InterAd>("ads/inter_ad")->levelCurrent->GetValue(), 2);
  // The level is already won, so both this win and the forced loss after it must be ignored: the
  // mode stays at 2, no hearts are charged, the streak is 1 and there is one end report.
  assets().Load<game::LevelWinEvent>("level/events/level_win")->Raise(game::LevelWinInfo{"normal", 1});
  assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Raise(game::LevelLoseInfo{"forced", 0});
  EXPECT_EQ(Normal()->LevelCurrent(), 2) << "a second win does not advance again";
  Run(1.5);
  EXPECT_EQ(Driver()->state, game::EGamePlayManagerState::Finished);
  EXPECT_EQ(Energy()->Count(), 120) << "a win costs nothing";
  EXPECT_EQ(assets().Load<game::IntVariable>("level/stats/win_streak")->GetValue(), 1);
  ASSERT_EQ(Ends().size(), 1u);
  EXPECT_EQ(Ends()[0].p["result"], "win");

  // Next: the window's current level is level 2 now.
  assets().Load<game::GameEvent>("level/events/next_level_in_win")->Raise();
  Run(0.2);
  // Level() is asked again because the earlier pointer belongs to the level that has just been
  // replaced.
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->levelTime, 60);
  EXPECT_EQ(Level()->targetPoint, 160) << "Level_2 is on screen";
  EXPECT_EQ(TitleText(world()), "Level 2") << "the title follows the level";
  EXPECT_EQ(records.back().event, "level_start");
  EXPECT_EQ(records.back().p["level"], "2");
}

TEST_F(GameplayLevelTest, AStartOfALevelThatIsNotTimedIsSkipped) {
  // Announced before the scene runs, so that the error is already expected when the driver logs
  // it.
  testsupport::ExpectLoggedError("[GamePlayManager] the level that started is not a timed match level");
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* start = assets().Load<game::LevelStartEvent>("level/events/level_start");
  auto* obj = world().GetScene("gameplay")->CreateObject("NotALevel");
  // A plain LevelBase, not the LevelNormal that the driver plays in the other tests.
  auto* plain = obj->AddComponent<game::LevelBase>();
  // Taken after the real level has made its own start report, so only the raise below could change
  // the count.
  const size_t before = records.size();
  start->Raise(plain);
  EXPECT_EQ(records.size(), before) << "no start report for a level the driver cannot drive";
  EXPECT_EQ(LogCount("not a timed match level"), 1);
}

}  // namespace

namespace {

// The screen's own texts follow the player's language like the home screen's.
TEST_F(GameplayLevelTest, TheHeartCounterAndHomeButtonSpeakThePlayersLanguage) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* o = world().Find("Localization");
  auto* service = o ? o->GetComponent<game::LocalizationService>() : nullptr;
  ASSERT_NE(service, nullptr);
  // Looks the text up anew on each call and so sees a language change. The marker tells a missing
  // object from one whose text is empty.
  auto text = [&](const char* path) {
    auto* t = world().GetScene("gameplay")->Find(path);
    auto* c = t ? t->GetComponent<engine::Text>() : nullptr;
    return c ? c->text() : std::string("<missing>");
  };
  EXPECT_EQ(text("Canvas/HeartCounter/Full"), "Full");
  EXPECT_EQ(text("Canvas/HomeButton/Label"), "Home");
  // Changed while the scene is open: the texts must follow without the scene being loaded again.
  service->ChangeLanguage(int(game::LanguageType::French));
  EXPECT_EQ(text("Canvas/HeartCounter/Full"), "Plein");
  EXPECT_EQ(text("Canvas/HomeButton/Label"), "Accueil");
}

TEST_F(GameplayLevelTest, TheHeartsFullNoticeReadsTheRealHearts) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  auto* obj = world().Find("Notifications");
  ASSERT_NE(obj, nullptr) << "the notices live in the services scene";
  auto* notices = obj->GetComponent<game::NotificationManager>();
  ASSERT_NE(notices, nullptr);
  // Compares the objects themselves, since a second object with equal numbers would miss later
  // charges.
  ASSERT_EQ(notices->energyData.Get(), Energy()) << "the notices read the hearts the level flow charges";
  Energy()->Minus(30);
  EXPECT_EQ(Energy()->Count(), 90);
  EXPECT_EQ(Energy()->Max(), 120);
  // 30 hearts are missing and timeIncrease is in seconds, hence the division by 60. At 60 seconds
  // a heart the result would be 30 minutes.
  EXPECT_EQ(game::NotificationManager::MinutesUntilFull(Energy()->Count(), Energy()->Max(), Energy()->timeIncrease),
            30 * Energy()->timeIncrease / 60);
}

}  // namespace

namespace {

/// A reused revive offer the test answers.
class FakeRevive : public game::PopupBase, public game::IOfferResult {
 public:
  // The answer the offer gives when asked. While it is false, closing the offer counts as
  // declining it.
  bool bought = false;
  bool IsBuySuccess() const override { return bought; }
};

TEST_F(GameplayLevelTest, AReusedReviveOfferChargesEachLossOnceAndABoughtReviveNothing) {
  // Declared before fakeOffer, whose callback refers to both variables. Locals are destroyed in
  // reverse order, so the fake screen goes first and cannot be left with dangling references.
  FakeRevive revive;
  int shows = 0;
  ASSERT_NO_FATAL_FAILURE(ToMenu());  // the game registers its own screens as it starts; the fake one replaces the shipped offer
  shippedlevel::ScopedLevelScreen fakeOffer("ResurrectionPopup", [&](game::PopupManagerBase*, bool, const std::any&, game::LevelScreens::Opened opened) {
    ++shows;
    // Hands over the same object at every showing. A handler left on OnClosed by one loss would
    // therefore run again at the next, which is what the later charges check.
    opened(&revive);
  });
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* lose = assets().Load<game::LevelLoseEvent>("level/events/level_lose");
  Run(61);  // out of time: the offer opens and waits
  ASSERT_EQ(shows, 1);
  lose->Raise(game::LevelLoseInfo{"out_of_time", 0});  // a forced loss while the offer is open
  EXPECT_EQ(shows, 1) << "one offer per loss";
  // Nobody closes the fake on screen, so the test raises its close event itself.
  revive.OnClosed.Invoke();  // declined
  Run(1);
  EXPECT_EQ(Energy()->Count(), 105);
  assets().Load<game::GameEvent>("level/events/replay_level_in_lose")->Raise();
  Run(61);
  ASSERT_EQ(shows, 2);
  const int32_t before = Energy()->Count();  // a heart came back during the minute of play
  revive.OnClosed.Invoke();
  Run(1);
  // The difference is taken across the close alone, so hearts regained during play do not blur it.
  // A leftover handler would make it 30.
  EXPECT_EQ(before - Energy()->Count(), 15) << "the second loss is charged once, not with the first loss's handler again";
  EXPECT_EQ(Ends().size(), 2u);

  assets().Load<game::GameEvent>("level/events/replay_level_in_lose")->Raise();
  Run(61);
  ASSERT_EQ(shows, 3);
  const int32_t beforeRevive = Energy()->Count();
  // Has to be set before the close, because a close with the value still false was a decline in
  // both rounds above.
  revive.bought = true;
  revive.OnClosed.Invoke();
  // The fake only reports the purchase; the event that lets the level go on is raised here by the
  // test.
  assets().Load<game::GameEvent>("level/events/level_play_continue")->Raise();
  EXPECT_EQ(Driver()->state, game::EGamePlayManagerState::Playing);
  EXPECT_TRUE(Level()->IsPlaying()) << "a bought revive plays on";
  EXPECT_EQ(Energy()->Count(), beforeRevive);
  // Still the two reports of the declined losses.
  EXPECT_EQ(Ends().size(), 2u) << "no end record for a revived loss";
}

}  // namespace

TEST_F(GameplayLevelTest, TheBoardDropsADragAndTakesNoneAfterTheLevelsFinish) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  engine::GameObject* board = level->gameObject()->Find("Board");
  ASSERT_NE(board, nullptr);
  game::GameGrid* grid = board->GetComponent<game::GameGrid>();
  ASSERT_NE(grid, nullptr);
  Run(1);  // the board has filled and settled
  game::BoardModel& m = grid->model();
  ASSERT_TRUE(m.CanDrag());
  // Press, drag and one tick of a 60th of a second bring the board to a preview, the state the
  // finish has to break off.
  m.PressPiece(m.At(2, 2), {0, 0});
  m.DragPiece({0.6f, 0});
  m.Tick(1.0f / 60);
  ASSERT_TRUE(m.IsPreviewing()) << "a drag is under way";
  // Adding the whole target wins from any score of zero or more.
  level->AddPoints(level->targetPoint);  // the level is won and finishes
  ASSERT_TRUE(level->IsWin());
  // No frame has run since the points were added, so the board must react during the finish itself
  // and not at its next update.
  EXPECT_FALSE(m.CanDrag()) << "the level's finish stops the board taking drags";
  EXPECT_FALSE(m.IsPreviewing()) << "the drag under way ends without its swap";
  Run(2);
  // The board must be at rest here. Otherwise the press could be refused because pieces are still
  // moving, and the check would say nothing about the finish.
  ASSERT_TRUE(m.IsIdle());
  m.PressPiece(m.At(3, 2), {0, 0});
  EXPECT_EQ(m.state(), game::GameState::None) << "a new press is refused";
}

// Each shipped level attaches its board's end to its own final loss ("Level Failed") through its
// level controller.
TEST_F(GameplayLevelTest, TheLevelsControllerEndsItsBoardAtTheFinalLoss) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  engine::GameObject* controller = level->gameObject()->Find("BoardResults/OnLoseFinish");
  ASSERT_TRUE(controller && controller->GetComponent<game::LevelController>()) << "placed in the level";
  game::BoardModel& m = level->gameObject()->Find("Board")->GetComponent<game::GameGrid>()->model();
  Run(1);
  // Makes sure the flag is not already set, so the change further down is due to the event.
  EXPECT_FALSE(m.gameOver()) << "a playing board";
  // Raises the final loss directly, without playing the level to its end or answering a revive
  // offer.
  assets().Load<game::GameEvent>("level/events/level_lose_finish")->Raise();
  Run(0.1);
  EXPECT_TRUE(m.gameOver()) << "the final loss ends the board";
}

// The board's pieces read their pictures from the board's colour asset through the brick skin in
// use: with the candy bricks chosen, every blue piece of level 1 is a candy brick.
TEST_F(GameplayLevelTest, ThePiecesWearTheBrickSkinInUse) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  auto* skins = assets().Load<game::SkinSource>("rewards/owners/skins_brick");
  ASSERT_NE(skins, nullptr);
  game::SkinData* candy = skins->GetDataById("skin_brick_candy");
  ASSERT_NE(candy, nullptr);
  // The skin is unlocked and chosen while the menu is still open, so the level's board is built
  // with it already in use.
  candy->Unlock();
  ASSERT_TRUE(skins->SetCurrent("skin_brick_candy"));
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  Run(1);
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  engine::GameObject* board = level->gameObject()->Find("Board");
  std::vector<game::ColorPiece*> pieces;
  board->GetComponentsInChildren(pieces);
  int blue = 0;
  for (game::ColorPiece* p : pieces) {
    // Colour 0 is the blue this test looks for. Inactive pieces are not on show, so their pictures
    // do not matter.
    if (p->_color != 0 || !p->gameObject()->activeInHierarchy()) continue;
    auto* r = p->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
    // Both the renderer and its sprite are checked first, because the next line reads the sprite's
    // key.
    ASSERT_TRUE(r && r->sprite);
    EXPECT_EQ(r->sprite->key(), "sprites/skins/bricks/skin_brick_candy_blue");
    ++blue;
  }
  // Guards against a loop that found no blue piece and so compared nothing.
  EXPECT_GT(blue, 0) << "level 1 has blue pieces";
}
