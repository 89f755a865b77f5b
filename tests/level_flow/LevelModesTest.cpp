// Game modes and level naming: the id table, the name mapping and the stored progress.
#include "LevelFlowSupport.h"
#include "framework/data/Data.h"

using namespace levelflowtest;
using game::GameModeData;
using game::LevelStorage;

namespace {

// One row of the id-table test: the lists of a table, a level number and the id expected for it.
// The lists are plain nested vectors so that a row can be written as nested braces; the test wraps
// each one into a storage entry.
struct IdCase {
  std::vector<std::vector<int32_t>> lists;
  int32_t level;
  int32_t id;
};

// The first list is played once and the later lists, joined end to end, repeat for ever. With
// `mixed` the opening run covers levels 1 to 3 and the cycle is 10, 11, 20. Level 9 is the sixth
// after the opening run, so its index is (9 - 3 - 1) % 3 = 2, which is id 20; INT32_MAX lands on
// index 0, id 10. An empty first list starts the cycle at level 1.
TEST(LevelStorageTest, GetLevelIdWalksTheOpeningRunThenTheCycle) {
  const std::vector<std::vector<int32_t>> mixed = {{1, 2, 3}, {10, 11}, {20}};
  const IdCase cases[] = {
      {mixed, 1, 1},   {mixed, 3, 3},   {mixed, 4, 10},  {mixed, 5, 11},     {mixed, 6, 20},
      {mixed, 7, 10},  {mixed, 9, 20},  {mixed, 0, 1},   {mixed, -7, 1},     // below 1 counts as 1
      {{{5, 6}}, 1, 5}, {{{5, 6}}, 2, 6}, {{{5, 6}}, 3, 6}, {{{5, 6}}, 1000, 6}, // no cycle: the last id
      {{{}, {7, 8}}, 1, 7}, {{{}, {7, 8}}, 2, 8}, {{{}, {7, 8}}, 3, 7},
      {{}, 1, 1},      {{}, 42, 1},     {{{}}, 5, 1},    {{{}, {}}, 2, 1},   // empty tables
      {mixed, INT32_MAX, 10},                                                  // no overflow
  };
  for (const IdCase& c : cases) {
    // A fresh storage for each row, because the lists are appended and would otherwise pile up
    // from row to row.
    LevelStorage s;
    for (const auto& l : c.lists) s.LevelLists.push_back({l});
    EXPECT_EQ(s.GetLevelId(c.level), c.id) << "level " << c.level << " of a table of " << c.lists.size() << " lists";
  }
}

class LevelModeTest : public LevelFlowTest {};

TEST_F(LevelModeTest, NamesTakeTheSuffixBeforeTheReplacementAndOnlySafeText) {
  WriteAsset("lf/suffix", {{"type", "StringVariable"}, {"_value", "b"}});
  WriteAsset("lf/name", {{"type", "StringVariable"}, {"_value", "X"}});
  WriteAsset("lf/settings", {{"type", "LevelSettings"}});
  // Level 37 is listed for both the suffix and the name, level 40 for the name alone and level 12
  // for neither, so each way of naming has a level.
  WriteAsset("lf/mode", {{"type", "GameModeData"},
                         {"id", "m"},
                         {"settings", "lf/settings"},
                         {"attachmentLevelConfig", "lf/suffix"},
                         {"levelRemoteConfigs", {{{"level", 37}}}},
                         {"levelRemoteNameConfigs", {{{"level", 37}, {"levelName", "lf/name"}}, {{"level", 40}, {"levelName", "lf/name"}}}}});
  auto* mode = assets().Load<GameModeData>("lf/mode");
  // The test changes these two variables below and expects the mode to see it, so it relies on the
  // mode referring to the same loaded objects.
  auto* suffix = assets().Load<game::StringVariable>("lf/suffix");
  auto* name = assets().Load<game::StringVariable>("lf/name");
  ASSERT_TRUE(mode && suffix && name);
  const game::LevelSettings& settings = *mode->Settings();
  // The mapped name is only the part after the prefix: "37b" becomes "Level_37b". The settings
  // asset sets nothing but its type, so the prefix is the default one.
  EXPECT_EQ(settings.KeyOf(mode->GetMappedLevelName(37)), "Level_37b") << "the suffix beats the name";
  EXPECT_EQ(settings.KeyOf(mode->GetMappedLevelName(40)), "Level_X");
  EXPECT_EQ(settings.KeyOf(mode->GetMappedLevelName(12)), "Level_12");
  suffix->SetValue("");
  EXPECT_EQ(mode->GetMappedLevelName(37), "37") << "an empty suffix gives the plain number, not the name";
  // The suffix entry claims level 37 even when its text is unusable: the result is the bare
  // number, and the name "X" for the same level is not tried.
  suffix->SetValue("/../../etc");
  EXPECT_EQ(mode->GetMappedLevelName(37), "37") << "a suffix that is not a safe name is ignored";
  name->SetValue("../secret");
  EXPECT_EQ(mode->GetMappedLevelName(40), "40");
  // Letters, digits, a hyphen and an underscore pass as a safe name.
  name->SetValue("Boss-1_a");
  EXPECT_EQ(mode->GetMappedLevelName(40), "Boss-1_a");
}

TEST_F(LevelModeTest, ProgressLivesInTheStoreAndStaysInRange) {
  WriteAsset("lf/mode", {{"type", "GameModeData"}, {"id", "m"}});
  auto* mode = assets().Load<GameModeData>("lf/mode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->LevelCurrent(), 1);
  mode->PrevLevelData();
  EXPECT_EQ(mode->LevelCurrent(), 1) << "never below 1";
  mode->NextLevelData();
  mode->NextLevelData();
  // The key is the mode's id plus "_level_current". The default of 0 differs from every valid
  // level, so 3 can only come from a stored value: 1, then two steps.
  EXPECT_EQ(game::Data::Get<int32_t>("m_level_current", 0), 3);
  // Writing past the mode's setter shows that the range is enforced on reading too.
  game::Data::Set<int32_t>("m_level_current", -40);  // a hostile or broken store
  EXPECT_EQ(mode->LevelCurrent(), 1);
  game::Data::Set<int32_t>("m_level_current", INT32_MAX);
  EXPECT_EQ(mode->LevelCurrent(), GameModeData::kMaxLevelNumber);
  mode->SetLevelCurrent(4);
  // Playing copies the current level into the showed one, here 4.
  mode->OnPlayLevel();
  EXPECT_EQ(mode->LevelShowedCurrent(), 4);
  EXPECT_EQ(mode->LevelLoopByCurrent(), 1) << "no table: every level is id 1";
}

TEST_F(LevelModeTest, SetModeNotifiesOnlyOnAChangeAndNormalIsByIdentity) {
  WriteSetup();
  WriteAsset("lf/mode_name", {{"type", "StringVariable"}});
  // Replaces the setup written by WriteSetup with one that also has a name variable, before the
  // setup is first loaded.
  WriteAsset("lf/setup", {{"type", "GameModeSetup"}, {"normal", "lf/normal"}, {"gameModeName", "lf/mode_name"}});
  auto* setup = assets().Load<game::GameModeSetup>("lf/setup");
  auto* normal = assets().Load<GameModeData>("lf/normal");
  auto* extra = assets().Load<GameModeData>("lf/extra");
  ASSERT_TRUE(setup && normal && extra);
  int changes = 0;
  // The delegate is built from this object's address, so it has to be a named local that outlives
  // the subscription declared after it.
  std::function<void()> count = [&] { ++changes; };
  auto counting = setup->OnChangedEvent.Add(game::Delegate<void()>::FromFunction(&count));
  setup->Initialize();
  // The first assignment of the normal mode counts as a change.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(setup->IsNormalMode());
  setup->SetMode(normal);
  EXPECT_EQ(changes, 1) << "the current mode again changes nothing";
  setup->SetMode(extra);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(setup->IsNormalMode()) << "a second mode of type Normal is not the normal mode";
  EXPECT_FALSE(setup->IsDailyMode());
  // The variable receives the mode's modeName, "extra", not its id "mode_extra".
  EXPECT_EQ(assets().Load<game::StringVariable>("lf/mode_name")->GetValue(), "extra");
}

}  // namespace
