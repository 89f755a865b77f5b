// The level's screens in all twelve languages, drawn headless as the player sees them: the level
// with its heads-up display and boosters, the revive offer, the lose screen and the win screen.
// The screens a level opens now and then (the bonus chest, the pre-win prize, the quit
// confirmation, the hearts offer, the booster purchase) and the guides (the first-swap guide, the
// booster and element introductions) are opened once each and drawn in every language.
// Every text on screen has a glyph for each of its characters in the font it is drawn with, and
// fits its box: its lines, at the size it is drawn (after any best-fit shrink), are no wider and
// no taller than its rectangle. The Thai and Russian screens are kept to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelScreensSupport.h"
#include "board/boosters/BoosterData.h"
#include "board/boosters/BoosterPopupBuy.h"
#include "board/boosters/BoosterUI.h"
#include "board/tutorials/TutorialPopup.h"
#include "level/driver/GamePlayManager.h"
#include "level/features/FeatureInGame.h"
#include "level/screens/GetMoreHeartPopup.h"
#include "engine/render/Renderer.h"
#include "level/screens/OfferPopups.h"
#include "level/screens/WinPopup.h"
#include "shell/localization/Localization.h"

namespace {

using levelscreens::LevelScreensTest;

class LanguageScreensTest : public LevelScreensTest {
 protected:
  void Choose(int language) {
    // As the settings screen changes it: every shown text follows at once.
    assets().Load<game::IntGameEvent>("localization/on_language_change")->Raise(int32_t(language));
    Run(0.1);
  }
  /// Draws `root` (the whole scene when null) in each language, as the settings screen switches
  /// it, and fails on every fault found; the Thai and Russian frames are kept as `<shot>_<language>.png`.
  void InEveryLanguage(const std::string& what, engine::GameObject* root, const std::string& shot) {
    for (int i = 0; i < game::kLanguageCount; ++i) {
      const std::string language = game::LanguageName(i);
      Choose(i);
      EXPECT_EQ(Faults(root), "") << what << " in " << language;
      if (language == "Thai" || language == "Russian") {
        ASSERT_NO_FATAL_FAILURE(Shot(shot + "_" + language + ".png"));
      }
    }
    Choose(int(game::LanguageType::English));
  }
  /// Texts drawn now in the gameplay scene (under `root` when given) that show an empty box or run
  /// out of their rectangle, described one per line.
  std::string Faults(engine::GameObject* root = nullptr) {
    engine_->Render();
    std::vector<engine::Text*> texts;
    if (root) {
      root->GetComponentsInChildren(texts);
    } else {
      for (const auto& r : world().GetScene("gameplay")->roots()) r->GetComponentsInChildren(texts);
    }
    std::string out;
    for (engine::Text* t : texts) {
      if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
      const std::string where = t->gameObject()->Path() + " '" + t->text() + "'";
      if (renderer.MissingGlyphs(t->text(), t->font) > 0) out += where + ": empty boxes in " + t->font + "\n";
      auto* rect = t->GetComponent<engine::RectTransform>();
      if (!rect || t->lines().empty()) continue;
      engine::TextStyle style;
      style.font = t->font;
      style.size = t->appliedFontSize() > 0 ? t->appliedFontSize() : t->fontSize;
      style.outline = t->outline;
      float widest = 0;
      for (const std::string& line : t->lines()) widest = std::max(widest, renderer.MeasureText(line, style).x);
      const float tall = renderer.MeasureText("Ag", style).y * t->lineSpacing * float(t->lines().size());
      const float w = rect->rect().w, h = rect->rect().h;
      // A few pixels of slack: the outline and the rounding of glyph advances.
      if (widest > w + 4) out += where + ": " + std::to_string(int(widest)) + " wide in " + std::to_string(int(w)) + "\n";
      if (tall > h + 6 && t->lines().size() > 1) out += where + ": " + std::to_string(int(tall)) + " tall in " + std::to_string(int(h)) + "\n";
    }
    return out;
  }
};

TEST_F(LanguageScreensTest, EveryLevelScreenShowsEachLanguagesTextsWholeAndInsideTheirBoxes) {
  ToLevel();
  game::UserData::SetCoin(1000);
  for (int i = 0; i < game::kLanguageCount; ++i) {
    const std::string language = game::LanguageName(i);
    SCOPED_TRACE(language);
    const bool keep = language == "Thai" || language == "Russian";
    Choose(i);
    EXPECT_EQ(Faults(), "") << "the level";
    if (keep) {
      ASSERT_NO_FATAL_FAILURE(Shot("level_" + language + ".png"));
    }

    assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Raise(game::LevelLoseInfo{"out_of_time", 0.5f});
    Run(0.6);
    auto* revive = Screen<game::ResurrectionPopup>();
    ASSERT_TRUE(revive && revive->gameObject()->activeInHierarchy());
    EXPECT_EQ(Faults(revive->gameObject()), "") << "the revive offer";
    if (keep) {
      ASSERT_NO_FATAL_FAILURE(Shot("revive_" + language + ".png"));
    }
    revive->Close();
    Run(2.5);
    auto* lose = Screen<game::LosePopup>();
    ASSERT_TRUE(lose && lose->gameObject()->activeInHierarchy());
    EXPECT_EQ(Faults(lose->gameObject()), "") << "the lose screen";
    if (keep) {
      ASSERT_NO_FATAL_FAILURE(Shot("lose_" + language + ".png"));
    }
    Energy()->Add(15);  // the hearts of this try back, so every language can replay
    lose->OnReplayLevelClick();
    Run(1.5);
    ASSERT_TRUE(Level() && Level()->IsPlaying());

    WinLevel();
    Run(0.3);
    PassTheSpecialScreen();  // the bonus chest of level 8, the prize of level 9
    for (int f = 0; f < 300 && !Showing<game::WinPopup>(); ++f) Run(1.0 / 60);
    ASSERT_TRUE(Showing<game::WinPopup>());
    Run(1.0);
    EXPECT_EQ(Faults(Screen<game::WinPopup>()->gameObject()), "") << "the win screen";
    if (keep) {
      ASSERT_NO_FATAL_FAILURE(Shot("win_" + language + ".png"));
    }
    Screen<game::WinPopup>()->OnNextLevelClick();
    Run(3.0);
    ASSERT_TRUE(Level() && Level()->IsPlaying());
  }
  Choose(int(game::LanguageType::English));
}

TEST_F(LanguageScreensTest, EveryOccasionalScreenAndGuideShowsEachLanguagesTextsWholeAndInsideTheirBoxes) {
  // a player who has met every guide but level 1's first swap, so that guide shows over the level
  AsBrandNewPlayer();
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  MeetTheGuides();
  game::Data::Set(std::string(kFirstSwapGuide) + "_is_showed", false);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  Run(1.0);
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  Run(1.5);
  game::UserData::SetCoin(1000);
  InEveryLanguage("the first-swap guide", nullptr, "guide");

  game::PopupManagerBase* layer = GamePlayLayer();
  game::PopupManagerBase* overlay = game::PopupManagerRegister::Get("Overlay");
  // each booster's introduction, then each new element's, as the level opens them
  std::vector<std::pair<std::string, game::TutorialPopupData>> guides;
  for (const char* kind : {"bomb", "time", "swap"}) {
    auto* b = assets().Load<game::BoosterData>(std::string("rewards/owners/booster_") + kind);
    ASSERT_NE(b, nullptr) << kind;
    guides.push_back({kind, game::TutorialPopupData{b->displayName, b->Desc(), b->GetObjects(), b->tutorialIcon}});
  }
  for (const char* element : {"hidden", "sticky"}) {
    const std::string key = std::string("element_") + element;
    guides.push_back({element, game::TutorialPopupData{key + "_name", key + "_desc", {}, {}}});
  }
  for (const auto& [name, data] : guides) {
    SCOPED_TRACE(name);
    layer->Show<game::TutorialPopup>(true, true, data, game::PopupShowOption::DoNothing);
    Run(2.5);  // its button shows
    auto* intro = Screen<game::TutorialPopup>();
    ASSERT_TRUE(intro && intro->gameObject()->activeInHierarchy());
    InEveryLanguage("the introduction", intro->gameObject(), "intro_" + name);
    intro->GotIt();
    Run(0.6);
  }

  struct Occasional {
    const char* name;
    std::function<game::PopupBase*()> open;
  };
  const Occasional screens[] = {
      {"bonus_chest",
       [&]() -> game::PopupBase* {
         layer->Show<game::LevelBonusPopup>(true, true, game::BonusChestPaid{20}, game::PopupShowOption::DoNothing);
         Run(0.8);
         return Screen<game::LevelBonusPopup>();
       }},
      {"prewin",
       [&]() -> game::PopupBase* {
         game::LevelPreWinSequencePopupData key;
         key.desc = "prewin_key_desc";
         layer->Show<game::LevelPreWinSequencePopup>(true, true, key, game::PopupShowOption::DoNothing);
         Run(0.8);
         return Screen<game::LevelPreWinSequencePopup>();
       }},
      {"quit",
       [&]() -> game::PopupBase* {
         auto* source = assets().Load<game::FeatureInGameSource>("level/feature_source");
         layer->Show<game::QuitPopup>(true, true, source, game::PopupShowOption::DoNothing);
         Run(0.6);
         return Screen<game::QuitPopup>();
       }},
      {"hearts_offer",
       [&]() -> game::PopupBase* {
         overlay->Show<game::GetMoreHeartPopup>(true, true, game::GetMorePopupData{game::EPlacement::plus_heart_button},
                                                game::PopupShowOption::DoNothing);
         Run(0.6);
         return overlay->GetPopup<game::GetMoreHeartPopup>();
       }},
      {"booster_purchase",
       [&]() -> game::PopupBase* {
         world().GetScene("gameplay")->Find("Boosters/Time")->GetComponent<game::BoosterUI>()->ShowBuyPopup();
         Run(0.6);
         return Screen<game::BoosterPopupBuy>();
       }},
  };
  for (const Occasional& o : screens) {
    SCOPED_TRACE(o.name);
    game::PopupBase* screen = o.open();
    ASSERT_TRUE(screen && screen->gameObject()->activeInHierarchy());
    InEveryLanguage(o.name, screen->gameObject(), o.name);
    if (auto* chest = dynamic_cast<game::LevelBonusPopup*>(screen)) {
      chest->OpenChest();
      Run(0.7);
      InEveryLanguage("the opened chest", screen->gameObject(), "bonus_chest_open");
      chest->Claim();
      for (int f = 0; f < 300 && screen->gameObject()->activeInHierarchy(); ++f) Run(1.0 / 60);
    } else {
      screen->Close();
      Run(1.0);
    }
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
  }
}

}  // namespace
