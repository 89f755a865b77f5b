// The level's state machine: the start event sees the old state, records carry the configured
// delays, and win or lose events that reach a level which is not playing are ignored.
#include "LevelFlowSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "gameplay/LevelBase.h"

using namespace levelflowtest;

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class LevelStateTest : public LevelFlowTest {};

// Walks one level through start, loss, continue and win, with listeners that collect what each
// event carried, then sends events that come too late.
TEST_F(LevelStateTest, StartSeesNoneAndASecondWinChangesNothing) {
  WriteAsset("lf/start", {{"type", "LevelStartEvent"}});
  WriteAsset("lf/win", {{"type", "LevelWinEvent"}});
  WriteAsset("lf/lose", {{"type", "LevelLoseEvent"}});
  WriteAsset("lf/continue", {{"type", "GameEvent"}});
  WriteAsset("lf/finish", {{"type", "GameEvent"}});
  auto* start = assets().Load<game::LevelStartEvent>("lf/start");
  auto* win = assets().Load<game::LevelWinEvent>("lf/win");
  auto* lose = assets().Load<game::LevelLoseEvent>("lf/lose");
  auto* cont = assets().Load<game::GameEvent>("lf/continue");
  auto* finish = assets().Load<game::GameEvent>("lf/finish");
  std::vector<game::ELevelState> seen;
  // The state is read inside the listener, at the moment of the raise; read after the frame it
  // would already be playing.
  auto s1 = start->Listen([&](game::LevelBase* const& l) { seen.push_back(l->State()); });
  std::vector<std::pair<std::string, float>> wins, loses;
  auto s2 = win->Listen([&](const game::LevelWinInfo& i) { wins.emplace_back(i.type, i.time); });
  auto s3 = lose->Listen([&](const game::LevelLoseInfo& i) { loses.emplace_back(i.type, i.time); });
  int finishes = 0;
  auto s4 = finish->Listen([&] { ++finishes; });

  auto* obj = engine_->world().CreateScene("level")->CreateObject("Level_1");
  // If the object were active, the component could be enabled on being added, while its event
  // fields are still null.
  obj->SetActive(false);  // fields first, then the enable that subscribes
  auto* level = obj->AddComponent<game::LevelBase>();
  level->onLevelStart = start;
  level->onLevelWin = win;
  level->onLevelLose = lose;
  level->onLevelPlayContinue = cont;
  level->onLevelFinish = finish;
  obj->SetActive(true);
  Frames(1);
  // One entry, None: the start event is raised once, and before the state moves to playing.
  EXPECT_EQ(seen, (std::vector<game::ELevelState>{game::ELevelState::None}));
  EXPECT_TRUE(level->IsPlaying());
  // Set after the level has started. The win record checked at the end still carries 1.0, so a
  // delay changed this late does not reach it.
  level->delayWinTime = 9;  // too late for this level's records

  level->Lose();
  EXPECT_TRUE(level->IsLose());
  EXPECT_EQ(loses, (std::vector<std::pair<std::string, float>>{{"normal", 0.5f}}));
  // Leaves the lost state through the continue event; the start listener must not run again, so
  // `seen` keeps its single entry.
  cont->Raise();
  EXPECT_TRUE(level->IsPlaying()) << "a continue plays again without a new start";
  EXPECT_EQ(seen.size(), 1u);
  level->Win();
  level->Win();
  // Raised on the asset itself, so it reaches the level from outside as well as the test's own
  // listener. That is why the state and the finish count are checked here and not the size of
  // `loses`.
  lose->Raise(game::LevelLoseInfo{"forced", 0});
  EXPECT_TRUE(level->IsWin());
  EXPECT_EQ(finishes, 2) << "one finish for the loss, one for the win; the late events are ignored";
  EXPECT_EQ(wins.front(), (std::pair<std::string, float>{"normal", 1.0f}));
}

}  // namespace
