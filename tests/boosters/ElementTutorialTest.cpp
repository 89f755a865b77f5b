// The first level with element pieces introduces each kind once: its popup opens at the level's
// first start with the kind's name, text and picture, holds the game, and shows its button later;
// the next kind's popup waits until the first is closed. The game program over a progress folder:
// --autoplay closes the popups and plays level 4 to its end, and a later run of level 9 (the same
// kinds) over the same folder shows no popup.
#include <gtest/gtest.h>

#include <regex>

#include "board/tutorials/TutorialPopup.h"
#include "engine/core/Time.h"
#include "framework/data/Data.h"
#include "level_flow/ShippedLevelSupport.h"
#include "support/ProgramRun.h"
#include "shell/localization/Localization.h"

namespace {

class ElementTutorialTest : public shippedlevel::ShippedLevelTest {};

TEST_F(ElementTutorialTest, LevelFourIntroducesEachElementKindOnceInTurn) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  ASSERT_NE(Level(), nullptr);
  // Level 4 takes the place of the first level in the gameplay scene.
  engine::GameObject* holder = Level()->gameObject()->parent();
  engine::Destroy(Level()->gameObject());
  ASSERT_NE(engine::SceneLoader::Instantiate("levels/Level_4", holder->scene(), holder), nullptr);
  ASSERT_EQ(Level()->gameObject()->Name(), "Level_4");
  auto* manager = game::PopupManagerRegister::Get("GamePlay");
  ASSERT_NE(manager, nullptr);
  int shows = 0;
  game::TutorialPopup* popup = nullptr;
  for (int i = 0; i < 40 && !popup; ++i) {
    Run(0.1);
    popup = manager->GetPopup<game::TutorialPopup>();
  }
  ASSERT_NE(popup, nullptr) << "the popup opened";
  Run(0.5);  // its opening on real time
  const int id = popup->OnShow.Add([&] { ++shows; });
  EXPECT_EQ(popup->txtName->Text()->text(), "Mystery Piece");
  EXPECT_EQ(popup->iconUI->sprite.Get(), assets().Load<engine::Sprite>("sprites/board/element_hidden"));
  EXPECT_TRUE(game::Data::Get<bool>("tutorial_element_hidden_name_new_element_is_showed", false));
  EXPECT_FALSE(game::Data::Get<bool>("tutorial_element_sticky_name_new_element_is_showed", false))
      << "the second kind waits while the first holds the game";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Run(1.6);
  ASSERT_TRUE(popup->button->activeSelf());
  popup->GotIt();
  Run(1.0);
  EXPECT_EQ(shows, 1) << "the sticky piece's introduction followed";
  EXPECT_EQ(popup->txtName->Text()->text(), "Sticky Piece");
  EXPECT_TRUE(game::Data::Get<bool>("tutorial_element_sticky_name_new_element_is_showed", false));
  Run(2.1);
  popup->GotIt();
  Run(0.6);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "play goes on";
  Run(3.0);
  EXPECT_EQ(shows, 1) << "nothing more to introduce";
  popup->OnShow.Remove(id);
}

// ---- the game program

/// Plays from the home screen's Play button with the board on autoplay.
constexpr const char* kPlay = R"({"t": 6.5, "tap": [540, 1600]})" "\n";

TEST(ElementProgramRun, AutoplayClosesTheIntroductionsAndTheyShowOnlyOnce) {
  programrun::ProgramRun run("elements");
  run.Plant({{"main_level_current", int64_t(4)}});
  ASSERT_EQ(run.Run(std::string(programrun::kCloseLoginGifts) + kPlay, 100, "--autoplay --seed 3"), 0) << run.Err();
  const std::string first = run.Out();
  EXPECT_TRUE(std::regex_search(first, std::regex("level 4 start\\npopup TutorialPopup\\npopup TutorialPopup\\n"
                                                  "(.|\\n)*level 4 (win|lose)")))
      << first;

  game::FileDataService::Map stored = run.Stored();
  stored["main_level_current"] = int64_t(9);  // the next level with the same kinds
  // A player at level 9 has met the boosters' introductions (levels 2, 3 and 6) on the way.
  for (const char* k : {"time", "bomb", "swap"}) stored[std::string("booster_") + k + "_is_first_show"] = true;
  run.Plant(stored);
  ASSERT_EQ(run.Run(kPlay, 12, "--autoplay --seed 3"), 0) << run.Err();
  const std::string second = run.Out();
  EXPECT_NE(second.find("level 9 start"), std::string::npos) << second;
  EXPECT_EQ(second.find("popup TutorialPopup"), std::string::npos) << "each kind is introduced once\n" << second;
}

}  // namespace
