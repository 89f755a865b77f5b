// Language in the shipped game: every translated text of the home screen and the settings popup
// has its key in every language's table and its fonts; choosing a language in the settings popup
// reaches the localisation service, changes every text of the home screen to that language and
// its font, and is kept for the next run. In Japanese and Thai the screens draw no empty boxes:
// every character of every text on screen has a glyph in the font it is drawn with.
#include "engine/core/ContentDir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "home/settings/SettingPopup.h"
#include "support/ShotFolder.h"

namespace {
namespace fs = std::filesystem;

class LanguageContentTest : public shellcontent::ShippedGame {
 protected:
  engine::Scene* Menu() {
    for (auto& s : world().scenes())
      if (s->name() == "menu" && !s->unloading()) return s.get();
    return nullptr;
  }
  /// Every component of type T under the menu scene (inactive ones too).
  template <class T>
  std::vector<T*> InMenu() {
    std::vector<T*> out;
    for (auto& root : Menu()->roots()) root->GetComponentsInChildren<T>(out, true);
    return out;
  }
  game::SettingPopup* OpenSettings() {
    Click("Canvas/SettingsButton");
    if (HasFatalFailure()) return nullptr;  // the button is not there
    RunUntil(Now() + 0.5);
    return game::PopupManagerRegister::Get("Menu")->GetPopup<game::SettingPopup>();
  }
  /// Settings -> language chooser -> the language -> save, which comes back to settings.
  void Choose(game::SettingPopup* settings, const char* language) {
    ASSERT_NO_FATAL_FAILURE(Click(settings->gameObject()->Path() + "/Panel/LanguageButton"));
    RunUntil(Now() + 0.5);
    chooser = game::PopupManagerRegister::Get("Menu")->GetPopup<game::LanguagePopup>();
    ASSERT_NE(chooser, nullptr);
    // the entry may lie below the list's view: its button's action, as a tap on it gives
    auto* entry = world().Find(chooser->gameObject()->Path() + "/Panel/List/Content/" + language);
    ASSERT_NE(entry, nullptr) << language;
    entry->GetComponent<game::LanguageEleUI>()->OnBtnClick();
    ASSERT_NO_FATAL_FAILURE(Click(chooser->gameObject()->Path() + "/Panel/SaveButton"));
    RunUntil(Now() + 0.5);
  }
  game::LanguagePopup* chooser = nullptr;
  /// The home screen's translated texts by object path.
  std::map<std::string, std::string> HomeTexts() {
    std::map<std::string, std::string> out;
    for (auto* l : InMenu<game::LocalizedText>())
      if (l->Text() && !l->gameObject()->Path().starts_with("PopupManagerMenu")) out[l->gameObject()->Path()] = l->Text()->text();
    return out;
  }
  /// The language's main table with the texts of the feature tables (localization/<feature>/) added.
  static nlohmann::json Table(const std::string& language) {
    const fs::path folder = fs::path(engine::ShippedContentDir()) / "localization";
    std::ifstream in(folder / (language + ".json"));
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains("texts")) return table;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (!e.is_directory()) continue;
      std::ifstream f(e.path() / (language + ".json"));
      const nlohmann::json feature = nlohmann::json::parse(f, nullptr, false);
      if (feature.is_object() && feature.contains("texts") && feature["texts"].is_object())
        for (const auto& [key, text] : feature["texts"].items())
          if (!table["texts"].contains(key)) table["texts"][key] = text;
    }
    return table;
  }
  /// Saves the last drawn frame in the test's own frame folder (and SCREENSHOT_DIR when set).
  void Save(engine::SurfaceRenderer& r, const std::string& name) { ASSERT_TRUE(shots_.Save(r, name)); }
  const testsupport::ShotFolder shots_;
  /// Characters without a glyph, over every text that is drawn now.
  int EmptyBoxes(engine::SurfaceRenderer& r, std::string* where) {
    int missing = 0;
    for (auto* t : InMenu<engine::Text>()) {
      if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
      const int m = r.MissingGlyphs(t->text(), t->font.empty() ? "DejaVuSans" : t->font);
      if (m > 0) *where += t->gameObject()->Path() + " '" + t->text() + "' in " + t->font + "; ";
      missing += m;
    }
    return missing;
  }
};

TEST_F(LanguageContentTest, EveryTranslatedTextHasItsKeyInEveryTableAndItsFonts) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_NE(world().Find("Localization"), nullptr) << "the services scene holds the localisation service";
  ASSERT_NE(OpenSettings(), nullptr);
  const auto texts = InMenu<game::LocalizedText>();
  ASSERT_GE(texts.size(), 20u) << "the home screen's texts and the settings popup's";
  const char* languages[] = {"English", "Spanish", "Portuguese", "German", "French", "Russian",
                             "Japanese", "Korean", "Vietnamese", "Thai", "Indonesian", "SimplifiedChinese"};
  for (auto* l : texts) {
    const std::string where = l->gameObject()->Path();
    EXPECT_TRUE(l->fontData) << where;
    EXPECT_TRUE(l->currentLanguage) << where;
    if (l->fontData) {
      EXPECT_GE(l->fontData->GetMaterialIndex(0, l->material), 0) << where << " names a material of the font data";
    }
    // A text not shown yet keeps its editor text, which is its key.
    const std::string key = l->isInit ? l->lastKey : game::LocalizedText::KeyFromEditorText(l->gameObject()->GetComponent<engine::Text>()->text());
    for (const char* language : languages)
      EXPECT_TRUE(Table(language)["texts"].contains(key)) << where << ": '" << key << "' in " << language;
  }
  EXPECT_EQ(LogCount("have no localization"), 0);
  EXPECT_EQ(LogCount("Font Error"), 0);
  EXPECT_EQ(LogCount("Font is null"), 0);
}

TEST_F(LanguageContentTest, ChoosingALanguageChangesEveryTextOfTheHomeScreenAndIsKept) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabGuide"));  // the guide's texts take their language when first shown
  RunUntil(Now() + 1);
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabHome"));
  RunUntil(Now() + 1);
  const auto english = HomeTexts();
  ASSERT_GE(english.size(), 17u);
  EXPECT_EQ(english.at("Canvas/PlayButton/Normal/Label"), "Play");
  game::SettingPopup* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);

  for (const char* language : {"Japanese", "Thai"}) {
    Choose(settings, language);
    EXPECT_EQ(game::LocalizationService::CurrentLanguage(), *game::ParseLanguage(language));
    const auto now = HomeTexts();
    for (const auto& [path, text] : english) EXPECT_NE(now.at(path), text) << path << " in " << language;
    auto* title = world().Find("Canvas/Views/Panel/HomeView/TitleArt/Name")->GetComponent<engine::Text>();
    EXPECT_EQ(title->font, std::string(language) == "Thai" ? "Loma-Bold" : "NotoSansCJK-Bold");
    EXPECT_TRUE(world().Find(chooser->gameObject()->Path() + "/Panel/List/Content/" + language + "/Tick")->activeSelf())
        << "the chosen language is ticked";
  }
  EXPECT_EQ(engine::Preferences::GetString("language_current"), "Thai") << "kept for the next run";
  Choose(settings, "English");
  EXPECT_EQ(HomeTexts(), english) << "and back";
}

TEST_F(LanguageContentTest, NoLanguageDrawsEmptyBoxesOnTheHomeGuideOrSettingsScreens) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  engine::SurfaceRenderer renderer;
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;  // only the frames looked at
  game::SettingPopup* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  for (int i = 0; i < game::kLanguageCount; ++i) {
    const std::string language = game::LanguageName(i);
    const bool keep = language == "Japanese" || language == "Thai";  // the screens saved to look at
    Choose(settings, language.c_str());
    RunUntil(Now() + 0.3);
    engine_->Render();
    std::string where;
    EXPECT_EQ(EmptyBoxes(renderer, &where), 0) << language << " settings: " << where;
    if (keep) Save(renderer, "settings_" + language + ".png");
    ASSERT_NO_FATAL_FAILURE(Click(settings->gameObject()->Path() + "/Panel/CloseButton"));
    RunUntil(Now() + 0.5);
    engine_->Render();
    where.clear();
    EXPECT_EQ(EmptyBoxes(renderer, &where), 0) << language << " home: " << where;
    if (keep) Save(renderer, "home_" + language + ".png");
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabGuide"));
    RunUntil(Now() + 1);
    engine_->Render();
    where.clear();
    EXPECT_EQ(EmptyBoxes(renderer, &where), 0) << language << " guide: " << where;
    if (keep) Save(renderer, "guide_" + language + ".png");
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabHome"));
    RunUntil(Now() + 1);
    OpenSettings();
  }
  // The check itself sees a box: a Thai word in a Latin font has none of its glyphs.
  EXPECT_EQ(renderer.MissingGlyphs("\u0e44\u0e17\u0e22", "DejaVuSans"), 3);
  engine_->SetRenderer(nullptr);
}

}  // namespace
