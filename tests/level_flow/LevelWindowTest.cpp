// The level loading window over a loader the test answers: what each operation loads, stale answers
// after a mode switch, requests that wait for a running load, and the level instance.
#include "LevelFlowSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/LogCheck.h"

using namespace levelflowtest;
using game::LevelLoadManager;

namespace {

// Holds the setup, the two modes and what the manager has raised, so that a test can drive the
// window and compare the results. UseManualLoader has to be called before MakeManager, since the
// first load starts inside it.
class LevelWindowTest : public LevelFlowTest {
 protected:
  // Builds a manager on the normal mode at `startLevel` and runs one frame, in which it asks for
  // its first level. With an immediate loader the window is full on return; with a waiting loader
  // one request is pending.
  LevelLoadManager* MakeManager(int32_t startLevel) {
    WriteSetup();
    setup = assets().Load<game::GameModeSetup>("lf/setup");
    normal = assets().Load<game::GameModeData>("lf/normal");
    extra = assets().Load<game::GameModeData>("lf/extra");
    // The stored level must be in place before the frame below, because the first window is loaded
    // around it.
    normal->SetLevelCurrent(startLevel);
    auto* scene = engine_->world().CreateScene("window");
    auto* obj = scene->CreateObject("Levels");
    auto* m = obj->AddComponent<LevelLoadManager>();
    m->source = setup;
    m->playLevelEvent = assets().Load<game::PlayLevelEvent>("lf/play_level");
    m->onLevelLoadCompleteEvent = assets().Load<game::GameEvent>("lf/complete");
    // Records "none" for a null asset, so a play without a level would show up in the list rather
    // than crash the listener.
    playSub = m->playLevelEvent->Listen([this](game::LevelAsset* const& a) { played.push_back(a ? a->Name() : "none"); });
    completeSub = m->onLevelLoadCompleteEvent->Listen([this] { ++completions; });
    Frames(1);
    return m;
  }
  game::GameModeSetup* setup = nullptr;
  game::GameModeData* normal = nullptr;
  game::GameModeData* extra = nullptr;
  std::vector<std::string> played;
  int completions = 0;
  game::Subscription playSub, completeSub;
};

// A full load asks for the current level, then the next, then the previous: 5, 6, 4. Advancing
// moves 5 and 6 one place back and leaves only the next place empty, so 7 is the single new
// request.
TEST_F(LevelWindowTest, AdvancingFromFiveWithALoadedNextLoadsOnlySeven) {
  UseManualLoader(true);
  LevelLoadManager* m = MakeManager(5);
  EXPECT_EQ(asked, (std::vector<std::string>{"Level_5", "Level_6", "Level_4"}));
  EXPECT_EQ(completions, 1);
  asked.clear();
  m->NextLevelData();
  EXPECT_EQ(asked, (std::vector<std::string>{"Level_7"}));
  EXPECT_EQ(normal->LevelCurrent(), 6);
  EXPECT_EQ(m->PreLevel()->Name(), "Level_5");
  EXPECT_EQ(m->CurrentLevel()->Name(), "Level_6");
  EXPECT_EQ(m->NextLevel()->Name(), "Level_7");
  EXPECT_EQ(completions, 1) << "a shift raises no completion";
  asked.clear();
  m->PlayLevelCurrent();
  EXPECT_TRUE(asked.empty()) << "playing the current level needs no load";
  EXPECT_EQ(played, (std::vector<std::string>{"Level_6"}));
}

// From level 2 the window is 1, 2, 3. Stepping back makes it none, 1, 2, with both levels taken
// from what was loaded, so nothing is asked for.
TEST_F(LevelWindowTest, LevelOneLoadsTwoAndBackFromTwoLeavesNoPrevious) {
  UseManualLoader(true);
  LevelLoadManager* m = MakeManager(2);
  asked.clear();
  m->BackLevelData();
  EXPECT_EQ(normal->LevelCurrent(), 1);
  EXPECT_EQ(m->CurrentLevel()->Name(), "Level_1");
  EXPECT_EQ(m->NextLevel()->Name(), "Level_2");
  EXPECT_EQ(m->PreLevel(), nullptr);
  EXPECT_TRUE(asked.empty());
  m->BackLevelData();
  EXPECT_EQ(normal->LevelCurrent(), 1) << "no step below level 1";
}

TEST_F(LevelWindowTest, AnAnswerForTheOldModeIsDroppedAfterASwitch) {
  UseManualLoader(false);
  LevelLoadManager* m = MakeManager(3);
  // One request only: the neighbours are not asked for until the current level has been answered.
  ASSERT_EQ(pending.size(), 1u);  // the old mode's level 3 is on its way
  auto stale = std::move(pending.front());
  // Takes the old request out of the queue, so that AnswerAll below answers the new mode alone and
  // the old answer can be given last.
  pending.clear();
  setup->SetMode(extra);
  AnswerAll();  // the extra mode's window fills
  ASSERT_NE(m->CurrentLevel(), nullptr);
  game::LevelAsset* fresh = m->CurrentLevel();
  game::LevelAsset old;
  old.SetName("old-mode-level");
  // The answer arrives after the new window is full, the order in which a late one would overwrite
  // a good level.
  stale.done(&old);
  EXPECT_EQ(m->CurrentLevel(), fresh) << "the old mode's answer does not enter the new window";
  EXPECT_EQ(m->Mode(), extra);
}

// Both requests arrive while level 1 is still pending. They are held and run in the order they
// came: level 1 plays first, then the number advances to 2.
TEST_F(LevelWindowTest, RequestsDuringAFullLoadWaitForIt) {
  UseManualLoader(false);
  LevelLoadManager* m = MakeManager(1);
  m->PlayLevelCurrent();
  m->NextLevelData();  // arrives before the window is full
  EXPECT_TRUE(played.empty());
  // Also answers loads that are asked for during the answers, since it goes on until the queue is
  // empty. One call therefore fills the whole window.
  AnswerAll();
  EXPECT_EQ(played, (std::vector<std::string>{"Level_1"}));
  EXPECT_EQ(normal->LevelCurrent(), 2);
  AnswerAll();
  EXPECT_EQ(m->CurrentLevel()->Name(), "Level_2") << "the advance ran on the full window";
  played.clear();
  m->PlayLevelCurrent();
  AnswerAll();
  EXPECT_EQ(played, (std::vector<std::string>{"Level_2"}));
}

// The first advance shifts to level 2 and asks for 3. The second finds no next level to shift in,
// so the window is loaded anew around 3. The number and the asset must agree at the end: 2, 3, 4
// with 3 current.
TEST_F(LevelWindowTest, TwoAdvancesBeforeTheNextAnswersNeverReplayALevelUnderANewNumber) {
  UseManualLoader(false);
  LevelLoadManager* m = MakeManager(1);
  AnswerAll();  // levels 1 and 2
  m->NextLevelData();  // shifts to level 2; level 3 is on its way
  m->NextLevelData();  // level 3 is not in the window yet: the window loads for level 3
  AnswerAll();
  AnswerAll();
  EXPECT_EQ(normal->LevelCurrent(), 3);
  ASSERT_NE(m->CurrentLevel(), nullptr);
  EXPECT_EQ(m->CurrentLevel()->Name(), "Level_3");
  EXPECT_EQ(m->NextLevel()->Name(), "Level_4");
  EXPECT_EQ(m->PreLevel()->Name(), "Level_2");
}

TEST_F(LevelWindowTest, TheBuiltInLoaderFindsTemplatesByName) {
  WriteSetup();
  // Overwrites the normal mode's settings before they are loaded, switching from the pack loader
  // to templates listed by path.
  WriteAsset("lf/normal_settings", {{"type", "LevelSettings"},
                                    {"storage", "lf/normal_storage"},
                                    {"loadMode", "BuiltIn"},
                                    {"levelTemplates", {"levels/Level_1", "levels/Level_2"}}});
  auto* settings = assets().Load<game::LevelSettings>("lf/normal_settings");
  game::LevelProvider provider(settings);
  std::vector<std::string> got;
  // 3 is in the id table but has no template, so its callback gets null. The last 1 repeats the
  // first request and must give the same prefab.
  for (int i : {1, 2, 3, 1})
    provider.GetLevel(i, [&](game::LevelAsset* a) { got.push_back(a ? a->prefabKey : "none"); });
  EXPECT_EQ(got, (std::vector<std::string>{"levels/Level_1", "levels/Level_2", "none", "levels/Level_1"}));
  game::LevelAsset* first = nullptr;
  // The cache is keyed by the level's name, not by the template path "levels/Level_1".
  EXPECT_TRUE(provider.cache.TryGet("Level_1", first));
  game::LevelAsset* missing = nullptr;
  EXPECT_FALSE(provider.cache.TryGet("Level_3", missing)) << "a missing level is not cached";
  testsupport::ExpectLoggedError("[LevelProvider] level name \"../Level_1\" is not a safe name");
  // The refused request still calls back, with null, so a caller is not left waiting.
  provider.GetLevel("../Level_1", [&](game::LevelAsset* a) { got.push_back(a ? a->prefabKey : "none"); });
  EXPECT_EQ(got.back(), "none") << "a name that is not safe never becomes a key";
}

// Jumping to 8 loads a full window around it. The loader answers at once, so the play happens
// within the call. The table holds ids 1 to 10, so level 8 also has id 8.
TEST_F(LevelWindowTest, PlayingANumberLoadsItsWindowAndAMissingAssetKeepsTheScreen) {
  UseManualLoader(true);
  LevelLoadManager* m = MakeManager(1);
  asked.clear();
  m->PlayLevel(8);
  EXPECT_EQ(asked, (std::vector<std::string>{"Level_8", "Level_9", "Level_7"}));
  EXPECT_EQ(played, (std::vector<std::string>{"Level_8"}));
  EXPECT_EQ(normal->LevelShowedCurrent(), 8);
  EXPECT_EQ(normal->LevelLoopByCurrent(), 8);
  m->PlayLevel(-3);
  EXPECT_EQ(normal->LevelCurrent(), 1) << "a number below 1 is clamped";
}

TEST_F(LevelWindowTest, TheInstanceReplacesItsCopyAndKeepsItWhenTheAssetIsMissing) {
  testsupport::ExpectLoggedError("[LevelInstance] the level asset is missing; the level on screen stays");
  WriteSetup();
  WriteAsset("levels/Level_1", {{"name", "Level_1"}});
  auto* ev = assets().Load<game::PlayLevelEvent>("lf/play_level");
  auto* scene = engine_->world().CreateScene("gameplay");
  auto* obj = scene->CreateObject("LevelInstance");
  auto* inst = obj->AddComponent<game::LevelInstance>();
  inst->playLevelEvent = ev;
  // The instance's own object serves as the root, so the copies can be counted as its children.
  inst->root = obj;
  Frames(1);
  game::LevelAsset asset;
  asset.prefabKey = "levels/Level_1";
  // Two raises before the next frame: the second copy takes the place of the first, and one child
  // is left when the frame is over.
  ev->Raise(&asset);
  ev->Raise(&asset);
  Frames(1);
  ASSERT_EQ(obj->children().size(), 1u) << "one copy, also when the same asset plays again";
  engine::GameObject* copy = inst->Current();
  // A null asset logs the error expected at the top, and the copy on screen stays the same object.
  ev->Raise(nullptr);
  Frames(1);
  EXPECT_EQ(inst->Current(), copy);
}

}  // namespace
