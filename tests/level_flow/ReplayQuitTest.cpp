// Replay and quit over the shipped "gameplay" scene: before or after the first move, hearts short or
// enough, live features running, after a win. Each attempt ends with at most one end record and at
// most one charge, whichever paths it takes.
#include "ShippedLevelSupport.h"
#include "level/features/FeatureInGame.h"

using namespace shippedlevel;

namespace {

// A feature whose running flag the test sets and whose breaks it counts. It always reports itself
// as started, so only `running` tells a live feature from an idle one.
class FakeFeature : public game::FeatureInGameData {
 public:
  bool running = true;
  int breaks = 0;
  bool IsStarted() const override { return true; }
  bool IsRunning() const override { return running; }
  // Breaking also ends the run, so a later check sees no live feature.
  void Break() override {
    ++breaks;
    running = false;
  }
};

/// Stands for the quit and get-more-hearts screens: the test answers them.
class FakeOffer : public game::PopupBase, public game::IQuitConfirm {
 public:
  // Keeps the callback instead of running it; the test calls it to confirm the quit. It stays
  // empty if nobody asked for a confirmation.
  std::function<void()> onQuit;
  void OnceQuit(std::function<void()> fn) override { onQuit = std::move(fn); }
};

// The button pressed: replay the level or go back home.
enum class Act { Replay, Home };
// What the player does on the screen that opens. Confirm accepts the quit, Decline closes the
// screen, AddHearts closes it after hearts were gained, and None is for rows where no screen is
// expected.
enum class Answer { None, Confirm, Decline, AddHearts };

// One path through replay or quit: the state before the button, the button and answer, then what
// must be left afterwards.
struct Case {
  const char* name;
  bool moved;
  int hearts;
  bool feature;
  bool afterWin;
  Act act;
  Answer answer;  // how the screen that opens is answered
  const char* scene;
  int heartsAfter;
  const char* record;  // the one end record ("" for none)
  bool restarted;
  bool message;  // the heart-cost message at the restart
};

// A played attempt costs 15 hearts; one without a move, or already won, costs nothing. Replay with
// 30 leaves 15. With 10 the replay is short: gaining 20 gives 10 + 20 - 15 = 15, while declining
// goes home and the charge takes the 10 that are left. Declining the quit offer leaves the attempt
// running, so there is no charge and no record.
const Case kCases[] = {
    {"ReplayBeforeTheFirstMove", false, 120, false, false, Act::Replay, Answer::None, "gameplay", 120, "replay", true, false},
    {"ReplayAfterTheFirstMove", true, 30, false, false, Act::Replay, Answer::None, "gameplay", 15, "replay", true, true},
    {"ReplayShortOfHeartsThenHome", true, 10, false, false, Act::Replay, Answer::Decline, "menu", 0, "replay", false, false},
    {"ReplayShortOfHeartsThenBought", true, 10, false, false, Act::Replay, Answer::AddHearts, "gameplay", 15, "replay", true, true},
    {"HomeBeforeTheFirstMove", false, 120, false, false, Act::Home, Answer::None, "menu", 120, "quit", false, false},
    {"HomeAfterTheFirstMove", true, 120, false, false, Act::Home, Answer::None, "menu", 105, "quit", false, false},
    {"HomeWithAFeatureConfirmed", true, 120, true, false, Act::Home, Answer::Confirm, "menu", 105, "quit", false, false},
    {"HomeWithAFeatureDeclined", true, 120, true, false, Act::Home, Answer::Decline, "gameplay", 120, "", false, false},
    {"ReplayAfterAWin", true, 120, true, true, Act::Replay, Answer::None, "gameplay", 120, "win", true, false},
    {"HomeAfterAWin", true, 120, true, true, Act::Home, Answer::None, "menu", 120, "win", false, false},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; a failure
// then prints the row's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReplayQuitTest : public ShippedLevelTest, public ::testing::WithParamInterface<Case> {};

// Sets up the row's state, presses the button, answers the screen if there is one, and then checks
// scene, hearts, end record, screens shown and messages.
TEST_P(ReplayQuitTest, EndsTheAttemptOnceWithTheRightCharge) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  FakeFeature feature;
  feature.running = c.feature;
  auto* source = assets().Load<game::FeatureInGameSource>("level/feature_source");
  source->listFeatureInGameData.push_back({"", &feature});
  FakeOffer offer;
  int quitShows = 0, moreShows = 0;
  shippedlevel::ScopedLevelScreen fakeQuit("QuitPopup", [&](game::PopupManagerBase*, bool, const std::any&, game::LevelScreens::Opened opened) {
    ++quitShows;
    opened(&offer);
  });
  shippedlevel::ScopedLevelScreen fakeMoreHearts("GetMoreHeartPopup", [&](game::PopupManagerBase*, bool, const std::any& data, game::LevelScreens::Opened opened) {
    ++moreShows;
    EXPECT_EQ(std::any_cast<game::GetMorePopupData>(data).placement, game::EPlacement::replay_button_in_gameplay);
    opened(&offer);
  });
  std::vector<std::string> messages;
  auto msgSub = assets().Load<game::StringGameEvent>("level/events/show_message")->Listen([&](const std::string& m) { messages.push_back(m); });

  game::EnergyData* energy = Energy();
  // The stock starts at 120, so this leaves exactly the row's number of hearts.
  energy->Minus(120 - c.hearts);
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  if (c.moved) level->OnSelectPiece();
  if (c.afterWin) {
    level->AddPoints(level->targetPoint);
    // Gives the driver time to reach Finished; pressing the button earlier would test a level
    // still on its way out of play.
    Run(1.5);
    ASSERT_EQ(Driver()->state, game::EGamePlayManagerState::Finished);
  }
  const int levelBefore = Normal()->LevelCurrent();
  game::GamePlayManager* driver = Driver();
  if (c.act == Act::Replay) driver->OnLevelReplay();
  else driver->OnBackHome();

  switch (c.answer) {
    case Answer::Confirm:
      ASSERT_TRUE(offer.onQuit) << "the quit offer asked for confirmation";
      offer.onQuit();
      break;
    case Answer::Decline:
      offer.OnClosed.Invoke();
      break;
    case Answer::AddHearts:
      // The hearts come before the close, because closing the screen is what lets the replay go on
      // or fall back to home.
      energy->Add(20);
      offer.OnClosed.Invoke();
      break;
    case Answer::None:
      break;
  }
  offer.OnClosed.Invoke();  // a reused screen closing again runs nothing more
  Run(1.0);

  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", c.scene}));
  EXPECT_EQ(energy->Count(), c.heartsAfter);
  auto ends = Ends();
  // An empty string has the terminator as its first character, so this is false for rows that
  // expect no record.
  if (*c.record) {
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].p["result"], c.record);
  } else {
    EXPECT_TRUE(ends.empty());
  }
  EXPECT_EQ(quitShows, (c.feature && !c.afterWin && c.moved) ? 1 : 0) << "the quit offer shows only while the level plays";
  // 15 is the price of a replay; only the rows with 10 hearts fall below it.
  EXPECT_EQ(moreShows, c.hearts < 15 ? 1 : 0);
  EXPECT_EQ(feature.breaks, c.answer == Answer::Confirm ? 1 : 0);
  if (c.restarted) {
    ASSERT_NE(Level(), nullptr);
    // The old pointer is only compared, not followed, since its level may be gone by now.
    EXPECT_NE(Level(), level) << "a fresh copy of the level";
    EXPECT_EQ(Normal()->LevelCurrent(), levelBefore);
  }
  EXPECT_EQ(!messages.empty(), c.message);
  if (c.message) {
    EXPECT_EQ(messages[0], "-15 hearts");
  }
  // Whatever path was taken, no screen may leave the game paused behind it.
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ReplayQuitTest, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
