// The level's screens in all twelve languages, drawn headless as the player sees them: the level
// with its heads-up display and boosters, the revive offer, the lose screen and the win screen.
// Every text on screen has a glyph for each of its characters in the font it is drawn with, and
// fits its box: its lines, at the size it is drawn (after any best-fit shrink), are no wider and
// no taller than its rectangle. The Thai and Russian screens are kept to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelScreensSupport.h"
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

}  // namespace
