// The bot base: win and lose groups, the group runner's timing, the speed table.
#include <gtest/gtest.h>

#include "tests/scene_bots/BotFixture.h"

namespace botstest {
namespace {

// Tests how a bot runs its win and lose groups, using steps that record when they started and how
// often they ran or stopped. Bot returns an inactive bot wired to fresh events, so a test sets the
// groups, activates it and then raises an event or calls PlayWin. Run lengths are chosen to fall
// just before and just after a step's end.
class Groups : public BotFixture {
 protected:
  TimedTestStep* Step(float seconds, bool doneAtOnce = false) {
    auto* s = Object<TimedTestStep>("Step");
    s->seconds = seconds;
    // With this flag the step counts as done on execution, whatever its seconds say.
    s->isDoneDefault = doneAtOnce;
    s->gameObject()->SetActive(true);
    return s;
  }
  game::NewBot* Bot() {
    auto* b = Object<game::NewBot>("Bot");
    win = NewAsset<game::LevelWinEvent>();
    lose = NewAsset<game::GameEvent>();
    b->onLevelWin = win;
    b->onLevelLose = lose;
    return b;
  }
  game::LevelWinEvent* win = nullptr;
  game::GameEvent* lose = nullptr;
};

TEST_F(Groups, ParallelGroupHoldsTheNextGroupUntilItsSlowestStepAtTheFirstCheckAfterIt) {
  auto* bot = Bot();
  auto* fast = Step(1);
  auto* slow = Step(3);
  auto* next = Step(0.5f);
  bot->loseGroups = {{game::ActionPlayMode::Parallel, {fast, slow}}, {game::ActionPlayMode::Sequential, {nullptr, next}}};
  bot->gameObject()->SetActive(true);
  Frames(1);
  const double t0 = Now();
  lose->Raise();
  // No frame has passed since the raise, so the first group starts inside the raise itself.
  EXPECT_EQ(fast->startedAt, t0);
  EXPECT_EQ(slow->startedAt, t0) << "both steps of a parallel group start in the same frame";
  // At 2.9 s the fast step is long done and the slow one still holds the group; 0.2 s more passes
  // its end at 3 s.
  Run(2.9f);
  EXPECT_EQ(next->executions, 0);
  Run(0.2f);
  ASSERT_EQ(next->executions, 1) << "the missing step is skipped";
  EXPECT_NEAR(next->startedAt - t0, 3.0, 1.5 * kDt) << "the next group starts at the first check after 3 s";
  // The last step starts near 3 s and takes 0.5 s, so the run is over well before 4.1 s.
  Run(1);
  EXPECT_FALSE(bot->loseRoutine.IsRunning()) << "ends when the last group is done";
}

TEST_F(Groups, SequentialStepsWaitForEachOtherAndADoneAtOnceStepLetsTheNextRunAtTheNextCheck) {
  auto* bot = Bot();
  auto* first = Step(10, true);
  auto* second = Step(1);
  auto* third = Step(0);
  bot->winGroups = {{game::ActionPlayMode::Sequential, {first, second, third}}};
  bot->gameObject()->SetActive(true);
  Frames(1);
  const double t0 = Now();
  bot->PlayWin();
  // Even after a step that is done at once, the next waits for a later check and does not start
  // within PlayWin.
  EXPECT_EQ(second->executions, 0);
  Frames(2);  // the runner's next check (raised between frames here, so at most two frames away)
  EXPECT_EQ(second->executions, 1) << "the first step's own work goes on; the runner moves on";
  EXPECT_LE(second->startedAt - t0, 2 * kDt + 1e-6);
  // The second step began at most two frames after t0, so its one second is not up here but is
  // after the next 0.2 s.
  Run(0.9f);
  EXPECT_EQ(third->executions, 0);
  Run(0.2f);
  EXPECT_EQ(third->executions, 1);

  // Playing again starts from the first group; the first run's steps are not stopped.
  bot->PlayWin();
  EXPECT_EQ(first->executions, 2);
  EXPECT_EQ(first->stops + second->stops, 0);
  // Stopping reaches each step of the groups, running or not: the third has not started again in
  // this second run, yet its count rises.
  bot->StopGroups(bot->winGroups);
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(third->stops, 1);
}

TEST_F(Groups, TheBaseBotRunsItsLoseGroupsOnLoseOnlyAndAnEmptyListEndsAtOnce) {
  auto* bot = Bot();
  auto* step = Step(1);
  bot->winGroups = {{game::ActionPlayMode::Sequential, {step}}};
  bot->gameObject()->SetActive(true);
  Frames(1);
  win->Raise(game::LevelWinInfo{"normal", 1});
  EXPECT_EQ(step->executions, 0) << "a plain bot never celebrates by itself";
  lose->Raise();
  EXPECT_FALSE(bot->loseRoutine.IsRunning()) << "empty lose groups: no routine left running";
  bot->gameObject()->SetActive(false);
  lose->Raise();
  // The groups are filled now, so silence on the next raise can only come from the bot being
  // inactive.
  bot->loseGroups = {{game::ActionPlayMode::Sequential, {step}}};
  lose->Raise();
  EXPECT_EQ(step->executions, 0) << "a disabled bot hears nothing";
}

TEST_F(Groups, SpeedTableTakesTheFirstExactMatch) {
  auto* bot = Bot();
  // Without a table the speed is 1, as it is for a name the table lacks; names are compared with
  // case.
  EXPECT_EQ(bot->GetSpeed("Run"), 1.f);
  auto* cfg = NewAsset<game::Charactor3DAnimationConfigs>();
  cfg->animations = {{"Run", 1.5f}, {"Run", 2}, {"Jump", 0.5f}};
  bot->configs = cfg;
  EXPECT_EQ(bot->GetSpeed("Run"), 1.5f);
  EXPECT_EQ(bot->GetSpeed("run"), 1.f);
  EXPECT_EQ(bot->GetSpeed("Jump"), 0.5f);
}

}  // namespace
}  // namespace botstest
