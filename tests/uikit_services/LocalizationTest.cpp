// Localised text: per-key English fallback, bad language indices, hostile tables and
// placeholders, and re-application on a language change.
#include <fstream>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"

using namespace game;
namespace fs = std::filesystem;

namespace {
// Checks text lookup, live labels and the placeholder formatter against small translation files
// written into the test's own content folder. Data runs from the JSON files through
// LocalizationTables to a translation, and from there through a LocalizedText label to the engine
// text beside it. The service and the labels share one language index asset, which is how a label
// follows a change made through the service. The tables are static state, so they are reset around
// each test, and once more after a test writes further files.
class LocalizationTest : public uikittest::ServicesTest {
 protected:
  // The base SetUp asks this while building the engine config: true sets the content root to the
  // "content" folder under dir_, false leaves it empty.
  bool UseOwnContent() const override { return true; }
  void SetUp() override {
    ServicesTest::SetUp();
    LocalizationTables::Reset();
    fs::create_directories(dir_ / "content/localization");
    Write("English", R"({"texts": {"play": "Play", "level": "Level {0}", "pair": "{0} of {1}", "only_en": "Only English"}})");
    Write("German", R"({"language": "German", "texts": {"play": "Spielen", "level": "Level {0}", "pair": "{1} von {0}"}})");
    Write("French", R"({"texts": {"play": "Jouer", "level": )");  // truncated
    // Valid JSON of the wrong shape: texts is an array, so the whole table is refused and Thai is
    // not listed as enabled.
    Write("Thai", R"({"texts": ["not", "a", "table"]})");
    // Here only one entry is bad. The number under "play" makes that key fall back to English,
    // while the table itself stays in use.
    Write("Russian", R"({"texts": {"play": 7, "level": "Уровень %s%s%n {5} {0}"}})");
    language = Asset<IntVariable>("vars/language");
    change = Asset<IntGameEvent>("events/language");
  }
  void TearDown() override {
    LocalizationTables::Reset();
    ServicesTest::TearDown();
  }
  // The folder must already exist. The temporary stream closes at the end of the statement, so the
  // file is complete before anything reads it.
  void Write(const std::string& lang, const std::string& text) {
    std::ofstream(dir_ / "content/localization" / (lang + ".json")) << text;
  }
  LocalizationService* Service() {
    // Wired while inactive, as the scene loader does before the object wakes.
    auto* o = scene->CreateObject("Localization");
    o->SetActive(false);
    auto* s = o->AddComponent<LocalizationService>();
    s->currentLanguage = language;
    s->onLanguageChange = change;
    o->SetActive(true);
    return s;
  }
  // The editor text has to be in place before the object wakes, because the label takes its key
  // from it: "<b>pl</b>ay" becomes the key "play".
  LocalizedText* Label(const std::string& editorText) {
    auto* o = scene->CreateObject("Label");
    o->SetActive(false);
    o->AddComponent<engine::Text>()->SetText(editorText);
    auto* l = o->AddComponent<LocalizedText>();
    l->currentLanguage = language;
    o->SetActive(true);
    return l;
  }
  IntVariable* language = nullptr;
  IntGameEvent* change = nullptr;
};
}  // namespace

TEST_F(LocalizationTest, MissingKeysFallBackToEnglishPerKeyAndBrokenTablesToEnglish) {
  struct Case { LanguageType lang; const char* key; const char* text; };
  for (const Case c : {Case{LanguageType::German, "play", "Spielen"}, Case{LanguageType::German, "only_en", "Only English"},
                       Case{LanguageType::French, "play", "Play"}, Case{LanguageType::Thai, "play", "Play"},
                       Case{LanguageType::Russian, "play", "Play"}, Case{LanguageType::Korean, "play", "Play"}})
    EXPECT_EQ(LocalizationTables::Translate(c.key, c.lang).value_or("<none>"), c.text) << int(c.lang) << c.key;
  // A key that English lacks too gives an empty optional, not the key itself.
  EXPECT_FALSE(LocalizationTables::Translate("nope", LanguageType::German));
  EXPECT_EQ(LocalizationTables::EnabledLanguages(),
            (std::vector<std::string>{"English", "German", "Russian"}));
}

// For one language the first table to define a key wins. German "shop_title" is in both the shop
// and the tour folder and stays "Laden", while the shop's English "play" loses to the main table's
// "Play".
TEST_F(LocalizationTest, FeatureTablesAddTheirTextsAndNeverOverrideAnEarlierTable) {
  fs::create_directories(dir_ / "content/localization/shop");
  fs::create_directories(dir_ / "content/localization/tour");
  std::ofstream(dir_ / "content/localization/shop/English.json") << R"({"texts": {"shop_title": "Shop", "play": "Shop play"}})";
  std::ofstream(dir_ / "content/localization/shop/German.json") << R"({"texts": {"shop_title": "Laden"}})";
  std::ofstream(dir_ / "content/localization/tour/German.json") << R"({"texts": {"shop_title": "Tour", "tour": "Tour"}})";
  std::ofstream(dir_ / "content/localization/tour/Russian.json") << R"({"texts": )";  // truncated
  LocalizationTables::Reset();
  struct Case { LanguageType lang; const char* key; const char* text; };
  for (const Case c : {Case{LanguageType::English, "shop_title", "Shop"}, Case{LanguageType::English, "play", "Play"},
                       Case{LanguageType::German, "shop_title", "Laden"}, Case{LanguageType::German, "tour", "Tour"},
                       Case{LanguageType::Russian, "shop_title", "Shop"}, Case{LanguageType::French, "shop_title", "Shop"}})
    EXPECT_EQ(LocalizationTables::Translate(c.key, c.lang).value_or("<none>"), c.text) << int(c.lang) << c.key;
  // A feature table cannot enable a language whose main table is broken.
  EXPECT_EQ(LocalizationTables::EnabledLanguages(), (std::vector<std::string>{"English", "German", "Russian"}));
}

TEST_F(LocalizationTest, LabelFollowsTheLanguageWithItsArgumentsAndIgnoresBadIndices) {
  LocalizationService* s = Service();
  LocalizedText* label = Label("<b>pl</b>ay");
  EXPECT_EQ(label->Text()->text(), "Play");

  label->SetText("pair", {"3", "5"});
  EXPECT_EQ(label->Text()->text(), "3 of 5");
  // Index 3 is German. The label keeps its arguments across the change, so "{1} von {0}" with 3
  // and 5 reads "5 von 3".
  s->ChangeLanguage(3);
  EXPECT_EQ(label->Text()->text(), "5 von 3");
  EXPECT_EQ(LocalizationService::CurrentLanguage(), LanguageType::German);

  for (int bad : {-1, 12, 1000}) {
    change->Raise(bad);
    EXPECT_EQ(language->GetValue(), 3) << bad;
  }
  // A language without a table still changes the shared index; texts fall back to English.
  s->ChangeLanguage(int(LanguageType::Korean));
  EXPECT_EQ(language->GetValue(), int(LanguageType::Korean));
  // The service keeps reporting the last language that had a table, while the label follows the
  // shared index: Korean has no "pair", so the English "{0} of {1}" is used.
  EXPECT_EQ(LocalizationService::CurrentLanguage(), LanguageType::German);
  EXPECT_EQ(label->Text()->text(), "3 of 5");
}

// Tags are dropped and each run of spaces and line breaks shrinks to one space; a line break on
// its own also becomes a space.
TEST_F(LocalizationTest, EditorTextBecomesAKey) {
  EXPECT_EQ(LocalizedText::KeyFromEditorText("Tap  \r\n   <color=#f00>to</color> play"), "Tap to play");
  EXPECT_EQ(LocalizedText::KeyFromEditorText("one\ntwo"), "one two");
}

// A placeholder is replaced only when its index names an existing argument; otherwise it stays as
// written. With one argument "{5}" survives, as does an index too large for 64 bits. Doubled
// braces stand for single ones, and inserted text is not scanned again, so the argument "{0}"
// appears literally.
TEST_F(LocalizationTest, HostileTranslationsNeverReadPastTheArguments) {
  struct Case { const char* format; std::vector<std::string> args; const char* out; };
  const Case cases[] = {
      {"Level {0}", {"7"}, "Level 7"},
      {"{1} von {0}", {"a", "b"}, "b von a"},
      {"%s%s%n%x {0}", {"7"}, "%s%s%n%x 7"},
      {"{5} {0}", {"7"}, "{5} 7"},
      {"{0", {"7"}, "{0"},
      {"{-1} {} {x}", {"7"}, "{-1} {} {x}"},
      {"{{0}} }{", {"7"}, "{0} }{"},
      {"{99999999999999999999}", {"7"}, "{99999999999999999999}"},
      {"{0}{0}", {"{0}"}, "{0}{0}"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.out) << c.format;

  // The same through a table whose translation is hostile.
  Service()->ChangeLanguage(int(LanguageType::Russian));
  LocalizedText* label = Label("play");
  label->SetText("level", {"4"});
  EXPECT_EQ(label->Text()->text(), "Уровень %s%s%n {5} 4");
}
