// The settings chain over the shipped game: the settings popup at home and in a level (the way
// home, the one-time preload of the home scene, the level's pause held through settings, the
// language chooser and the cloud save screen and given back once), the toggles, the version, the
// language list's scroll, and the cloud save screens on the local game services with scripted
// failures and hostile cloud copies.
#include <gtest/gtest.h>

#include "HomeSupport.h"
#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "home/progress/SaveProgressPopups.h"
#include "home/settings/SettingPopup.h"
#include "level/config/GamePlayConfigs.h"
#include "platform/device/Clipboard.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/signin/LocalAccountPicker.h"
#include "services/auth/Authentication.h"
#include "services/iap/StoreBackends.h"
#include "shell/localization/Localization.h"

namespace {

using hometest::HomeTest;

// Each test runs against its own local services and account picker. The members hold the same
// objects the game reaches through StoreBackends, so a test can script a failure or a delay in the
// middle of a run.
class SettingsFlowTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    platform::LocalGameServicesConfig config;
    // 4 << 20 is 4,194,304 bytes. The oversize case needs its write to succeed, so that the
    // refusal under test comes from the game's load and not from the service.
    config.maxValueBytes = 4 << 20;  // the cloud takes a copy larger than the game accepts back
    services = std::make_shared<platform::LocalGameServices>(config);
    picker = std::make_shared<platform::LocalAccountPicker>(platform::provider_id::kFaceBook);
    game::StoreBackends::SetGameServices(services);
    game::StoreBackends::SetIdentity(platform::provider_id::kFaceBook, picker);
  }
  void TearDown() override {
    // The handlers write into this fixture's members, so the subscriptions are dropped before the
    // base takes the game down.
    subs.clear();
    HomeTest::TearDown();
    // Sign-in, the backends and the settings pause sit behind static calls and do not end with the
    // fixture object. Left alone, they would carry over into the next test of the same process.
    game::AuthenticationServiceSingin::Shutdown();
    game::StoreBackends::Reset();
    game::SettingsPause::Forget();
  }
  /// Counts the game's pauses and resumes, the home-scene preloads and the notices from now on.
  void Watch() {
    // Events are counted as well as the paused state read, because a resume followed at once by a
    // new pause between two popups would leave the state looking unbroken. A chain that held its
    // pause ends at one and one.
    subs.push_back(game::App::OnPauseEvent([this](bool paused) { (paused ? pauses : resumes)++; }));
    subs.push_back(assets().Load<game::StringGameEvent>("events/preload_scene")->Listen([this](const std::string& s) {
      preloads.push_back(s);
    }));
    subs.push_back(assets().Load<game::StringGameEvent>("home/events/show_notice")->Listen([this](const std::string& s) {
      notices.push_back(s);
    }));
  }
  // Null outside a level. Layer and OpenSettings use that to tell the level from home, so both
  // follow a scene change without being told.
  engine::Scene* Gameplay() { return world().GetScene("gameplay"); }
  game::PopupManagerBase* Layer() {
    return game::PopupManagerRegister::Get(Gameplay() ? "GamePlay" : "Menu");
  }
  template <class T>
  T* Popup() {
    // The manager is looked up again on each call and may be missing, which gives null just as a
    // missing popup does.
    game::PopupManagerBase* m = Layer();
    return m ? m->GetPopup<T>() : nullptr;
  }
  // A popup object survives its closing and is shown again later, so a non-null pointer does not
  // prove it is on screen. The active state of its whole parent chain does.
  template <class T>
  bool Shown() {
    T* p = Popup<T>();
    return p && p->gameObject()->activeInHierarchy();
  }
  // A failed ASSERT returns from this helper only and the calling test goes on, so tests check the
  // outcome of the tap themselves. The path is relative to the popup, and a button that is present
  // but hidden counts as a failure.
  void TapIn(game::PopupBase* p, const std::string& path) {
    ASSERT_NE(p, nullptr);
    engine::GameObject* o = p->gameObject()->Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    TapOn(o);
    Run(0.6);
  }
  // Uses the level's own button when the gameplay scene is up and the home button otherwise. The
  // popup comes back whether or not it is visible, so callers check Shown where that matters.
  // EXPECT stands here because gtest's ASSERT needs a function returning void.
  game::SettingPopup* OpenSettings() {
    if (engine::Scene* g = Gameplay()) {
      engine::GameObject* b = g->Find("Canvas/SettingButton");
      EXPECT_NE(b, nullptr);
      if (!b) return nullptr;
      TapOn(b);
    } else {
      TapAt("Canvas/SettingsButton");
    }
    Run(0.6);
    return Popup<game::SettingPopup>();
  }
  /// Signs in on the progress screen (the headless account picker chooses the first account).
  void SignIn(game::SaveYourProgressPopup* p) {
    // Calls the popup's handler directly, then gives the picker and the services time to answer.
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, since the ASSERT below ends only the helper.
    p->Signin();
    Run(1.5);
    ASSERT_TRUE(game::AuthenticationServiceSingin::IsSingined());
  }
  void ToLevel() {
    MeetTheGuides();
    // This stops ToLevel alone, so each test repeats the wrapper around ToLevel to stop as well.
    ASSERT_NO_FATAL_FAILURE(ToGameplay());
    Run(2.5);
  }

  std::shared_ptr<platform::LocalGameServices> services;
  std::shared_ptr<platform::LocalAccountPicker> picker;
  std::vector<game::Subscription> subs;
  int pauses = 0, resumes = 0;
  std::vector<std::string> preloads, notices;
};

TEST_F(SettingsFlowTest, AtHomeSettingsShowTheVersionAndNeitherPauseNorPreloadNorOfferTheWayHome) {
  ToHome();
  Watch();
  game::SettingPopup* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(Shown<game::SettingPopup>());
  EXPECT_EQ(TextOf(s->gameObject(), "Panel/Version"), "Version: " + game::AppVersion());
  EXPECT_EQ(game::AppVersion(), "1.0.0") << "content/app.json's version";
  // activeSelf reads the button's own flag, so the result comes from what the popup set on it and
  // not from a hidden parent.
  EXPECT_FALSE(s->gameObject()->Find("Panel/HomeButton")->activeSelf());
  EXPECT_FALSE(s->gameObject()->Find("Panel/RestoreButton")->activeSelf());
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  TapIn(s, "Panel/CloseButton");
  // Neither count can go below zero, so a sum of 0 proves both are 0, the closing included.
  EXPECT_EQ(pauses + resumes, 0);
  EXPECT_TRUE(preloads.empty());
}

TEST_F(SettingsFlowTest, ATogglesTwoTapsRestoreItsValueAndTogglesOfOneSettingStayInStep) {
  ToHome();
  game::SettingPopup* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  auto* music = assets().Load<game::BoolVariable>("settings/variables/is_music_on");
  // a second toggle of the same setting elsewhere on the screen
  engine::GameObject* other = At("Canvas")->CreateChild("OtherMusicToggle");
  other->SetActive(false);  // enabled once its fields are set, as a loaded toggle is
  engine::GameObject* on = other->CreateChild("On");
  engine::GameObject* off = other->CreateChild("Off");
  auto* twin = other->AddComponent<game::SettingItemUI>();
  // The twin shares nothing with the popup's toggle but this variable. If it follows the tap, the
  // change travelled through the variable.
  twin->settingVariable = engine::AssetRef<game::BoolVariable>(music);
  twin->on.Set(on);
  twin->off.Set(off);
  other->SetActive(true);
  Run(0.1);
  // The baseline for the two later counts: one looping channel with music on, none with it off,
  // one again.
  ASSERT_EQ(engine_->audio().loopingChannels(), 1) << "the home music plays";
  engine::GameObject* look = s->gameObject()->Find("Panel/Music/Switch/On");
  ASSERT_TRUE(music->GetValue());
  TapIn(s, "Panel/Music/Switch");
  EXPECT_FALSE(music->GetValue());
  EXPECT_FALSE(look->activeSelf());
  EXPECT_FALSE(on->activeSelf()) << "the other toggle follows";
  EXPECT_TRUE(off->activeSelf());
  // The default passed here is true, so a missing key would read as true and fail. False can come
  // only from a stored value.
  EXPECT_FALSE(game::Data::Get<bool>("is_music_on", true)) << "kept in the store";
  EXPECT_EQ(engine_->audio().loopingChannels(), 0) << "the music is silent, the sounds play on";
  TapIn(s, "Panel/Music/Switch");
  EXPECT_TRUE(music->GetValue());
  EXPECT_TRUE(look->activeSelf());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_EQ(engine_->audio().loopingChannels(), 1) << "and plays again";
}

TEST_F(SettingsFlowTest, InALevelRunThatStartedThereTheFirstOpeningPreloadsTheHomeSceneAndTheSecondDoesNot) {
  ToHome();
  ASSERT_NO_FATAL_FAILURE(ToLevel());
  // Cleared after the trip through home and before the first opening, which is the moment the
  // popup looks at it.
  game::GamePlayRuntimeData::SetIsLoadedMenuSceneInGamePlay(false);  // as a run that started in the level
  Watch();
  game::SettingPopup* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(Shown<game::SettingPopup>());
  EXPECT_TRUE(s->gameObject()->Find("Panel/HomeButton")->activeSelf());
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused());
  // Comparing the whole list checks the scene's name and that it was asked for just once.
  EXPECT_EQ(preloads, std::vector<std::string>{"menu"});
  s->Close();
  Run(0.6);
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  // Closing hides the popup and the next opening shows the same object, so s stays usable below.
  ASSERT_EQ(OpenSettings(), s);
  EXPECT_EQ(preloads.size(), 1u) << "once per run";
  s->Close();
  Run(0.6);
  // Two openings closed straight back to the level make two full pairs. The pause is given back at
  // each close and not kept for the run.
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(resumes, 2);
}

// Settings hands over to the chooser and gets control back twice, once by Close and once by Save.
// All four handovers have to pass the one pause along.
TEST_F(SettingsFlowTest, TheLevelStaysPausedFromSettingsThroughTheLanguageChooserAndBackAndResumesOnce) {
  ToHome();
  ASSERT_NO_FATAL_FAILURE(ToLevel());
  Watch();
  game::SettingPopup* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  TapIn(s, "Panel/LanguageButton");
  ASSERT_TRUE(Shown<game::LanguagePopup>());
  // Settings is off the screen here while the level is still paused, so the pause cannot simply
  // depend on that popup being visible.
  EXPECT_FALSE(Shown<game::SettingPopup>());
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused()) << "the chain keeps the level paused";
  TapIn(Popup<game::LanguagePopup>(), "Panel/CloseButton");  // back to settings
  ASSERT_TRUE(Shown<game::SettingPopup>());
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused());
  TapIn(s, "Panel/LanguageButton");
  // No entry is picked first, so this covers Save as a way back to settings with the selection as
  // it stood.
  TapIn(Popup<game::LanguagePopup>(), "Panel/SaveButton");
  ASSERT_TRUE(Shown<game::SettingPopup>());
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused());
  TapIn(s, "Panel/CloseButton");
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  // The state checks above sample only the moments after a tap. These counts would also show a
  // resume and a new pause hidden within one handover.
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
}

TEST_F(SettingsFlowTest, TheWayHomeFromTheLevelResumesOnceAndLeavesForTheHomeScene) {
  ToHome();
  ASSERT_NO_FATAL_FAILURE(ToLevel());
  Watch();
  game::SettingPopup* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  TapIn(s, "Panel/HomeButton");
  Run(3);
  // The gameplay scene must be gone, not merely covered, and the services scene stays loaded
  // through the change. The order of the list is compared too.
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  // Leaving by the home button takes a different path from Close, yet it has to give the pause
  // back exactly once as well.
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
}

TEST_F(SettingsFlowTest, ACloudLoadInTheLevelReloadsItAndResumesOnce) {
  ToHome();
  ASSERT_NO_FATAL_FAILURE(ToLevel());
  Watch();
  game::SettingPopup* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  TapIn(s, "Panel/ProgressButton");
  auto* p = Popup<game::SaveYourProgressPopup>();
  ASSERT_TRUE(Shown<game::SaveYourProgressPopup>());
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused());
  ASSERT_NO_FATAL_FAILURE(SignIn(p));
  // The save puts a copy in the cloud for the load below to find. Without it Load would end in a
  // notice and no confirmation would open.
  p->Save();
  Run(2);
  ASSERT_EQ(notices, std::vector<std::string>{"Save Data Success"}) << "a first save asks nothing";
  p->Load();
  Run(1);
  auto* confirm = Popup<game::LoadProgressConfirmPopup>();
  ASSERT_TRUE(Shown<game::LoadProgressConfirmPopup>());
  EXPECT_EQ(confirm->data().Tile, "Do you want to Load this data?");
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused());
  // Taken right before Yes, so that the start counted below can only be the reload. The popup
  // pointers are not used after it.
  const int activations = Activations("gameplay");
  confirm->Yes();
  Run(3);
  EXPECT_EQ(notices.back(), "Load Data Success");
  EXPECT_EQ(Activations("gameplay"), activations + 1) << "the level scene starts again";
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  // One pause spans settings, the progress screen, the confirmation and the reload, and the
  // restarted level must not be left paused by it.
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
}

// ---- the language chooser ----

class LanguageChooserTest : public SettingsFlowTest {
 protected:
  game::LanguagePopup* OpenChooser() {
    game::SettingPopup* s = OpenSettings();
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    TapIn(s, "Panel/LanguageButton");
    Run(0.5);  // the list's scroll takes half a second
    return Popup<game::LanguagePopup>();
  }
  /// An entry's lower and upper edge in the viewport's space, and the viewport's edges.
  struct Span {
    float bottom, top, yMin, yMax;
  };
  // Turns world corners into the viewport's local units, so the scroll margin can be compared
  // whatever the canvas scale. Corner 0 is the lower left, 1 the upper left and 2 the upper right.
  // With a local height of 600 starting at -300 and a world height of 300, the scale is 2, and an
  // entry 15 world units above the lower edge gives 15 * 2 - 300 = -270, which is 30 above yMin.
  Span SpanOf(game::LanguagePopup* p, int language) {
    // The corners are read after a fresh layout, otherwise they could still describe the list
    // before it scrolled.
    engine_->ui().Layout();
    engine::Vec2 v[4], c[4];
    p->viewport->GetWorldCorners(v);
    p->languageEleUIArray[size_t(language)]->RectTransform()->GetWorldCorners(c);
    const engine::Rect r = p->viewport->rect();
    const float scale = r.h / (v[1].y - v[0].y);
    return {(c[0].y - v[0].y) * scale + r.y, (c[2].y - v[0].y) * scale + r.y, r.y, r.y + r.h};
  }
  int Raised() const { return int(raised.size()); }
  void WatchLanguage() {
    // The payload is the language's index, 0 for English. It goes into a list, so a test sees
    // repeated raises as well as values.
    subs.push_back(assets().Load<game::IntGameEvent>("localization/on_language_change")->Listen([this](const int32_t& v) {
      raised.push_back(v);
    }));
  }
  std::vector<int> raised;
};

TEST_F(LanguageChooserTest, AnEntryBelowTheListScrollsUpToThirtyAboveItsLowerEdgeAndAnEntryInViewDoesNot) {
  ToHome();
  game::LanguagePopup* p = OpenChooser();
  ASSERT_NE(p, nullptr);
  // A precondition of SpanOf, which uses the language number as an index into the entry array.
  ASSERT_TRUE(p->EntriesValid()) << "the shipped list holds the twelve languages in order";
  auto* scroll = p->viewport->gameObject()->GetComponent<engine::ScrollRect>();
  EXPECT_NEAR(p->content->anchoredPosition().y, 0, 0.5) << "English is in view: no scroll";
  EXPECT_TRUE(scroll->enabled());
  p->Close();
  Run(0.6);

  struct Case {
    int language;
    const char* what;
  } cases[] = {{8, "Vietnamese, below the list"}, {11, "the last language, as far as the list goes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set while the chooser is closed, because the scroll to the current language happens as it
    // opens.
    assets().Load<game::IntVariable>("localization/current_language")->SetValue(c.language);
    // Back to the top, so that a position left by the case before cannot pass for this one's
    // scroll.
    p->content->SetAnchoredPosition({0, 0});
    ASSERT_EQ(OpenChooser(), p);
    const Span s = SpanOf(p, c.language);
    // The furthest the content can move: a 1200 high list in an 800 high viewport stops at 400.
    const float maxY = p->content->rect().h - p->viewport->rect().h;
    // The exact margin holds only if the list had room to scroll that far. An entry near the end
    // stops at maxY, where being in view is all that can be asked.
    if (p->content->anchoredPosition().y < maxY - 0.5f)
      EXPECT_NEAR(s.bottom, s.yMin + game::LanguagePopup::kScrollMargin, 1.0f);
    else
      EXPECT_GE(s.bottom, s.yMin) << "stops at the end of the list, the entry in view";
    EXPECT_LE(p->content->anchoredPosition().y, maxY + 0.01f) << "never past the end";
    EXPECT_GT(p->content->anchoredPosition().y, 0.f);
    EXPECT_TRUE(scroll->enabled()) << "the scroll view is enabled again";
    p->Close();
    Run(0.6);
  }
  assets().Load<game::IntVariable>("localization/current_language")->SetValue(0);
}

TEST_F(LanguageChooserTest, AStoredLanguageOutsideTheListScrollsNowhere) {
  ToHome();
  game::LanguagePopup* p = OpenChooser();
  ASSERT_NE(p, nullptr);
  p->Close();
  Run(0.6);
  // the chooser's language variable as a hostile store leaves it (the language service itself
  // keeps the shared one in range)
  game::IntVariable stored;
  // The popup outlives this test's local variable, so its own pointer is kept and put back before
  // the local one goes.
  auto kept = p->currentLanguage;
  p->currentLanguage = &stored;
  // The twelve languages have indices 0 to 11, so these are the first value past each end.
  for (int value : {12, -1}) {
    SCOPED_TRACE(value);
    stored.SetValue(value);
    ASSERT_EQ(OpenChooser(), p);
    EXPECT_TRUE(Shown<game::LanguagePopup>());
    EXPECT_NEAR(p->content->anchoredPosition().y, 0, 0.5);
    p->Close();
    Run(0.6);
  }
  p->currentLanguage = kept;
}

TEST_F(LanguageChooserTest, OnlySaveChangesTheLanguageAndSavingTheSameOneRaisesTheChangeAllTheSame) {
  ToHome();
  WatchLanguage();
  game::LanguagePopup* p = OpenChooser();
  ASSERT_NE(p, nullptr);
  // A click on an entry moves the tick and nothing else. The checks after Close show the language
  // unchanged and no event raised.
  p->languageEleUIArray[4]->OnBtnClick();  // French, then back
  EXPECT_TRUE(p->languageEleUIArray[4]->tickObj->activeSelf());
  EXPECT_FALSE(p->languageEleUIArray[0]->tickObj->activeSelf());
  TapIn(p, "Panel/CloseButton");
  EXPECT_TRUE(Shown<game::SettingPopup>()) << "back to settings";
  EXPECT_EQ(game::LocalizationService::CurrentLanguage(), game::LanguageType::English);
  EXPECT_EQ(Raised(), 0);

  ASSERT_EQ(OpenChooser(), p);
  p->languageEleUIArray[0]->OnBtnClick();
  TapIn(p, "Panel/SaveButton");
  // Exactly one raise from Save, and none from the click on the entry before it.
  EXPECT_EQ(raised, std::vector<int>{0}) << "the language in use, raised all the same";
  ASSERT_EQ(OpenChooser(), p);
  p->languageEleUIArray[4]->OnBtnClick();
  TapIn(p, "Panel/SaveButton");
  EXPECT_EQ(game::LocalizationService::CurrentLanguage(), game::LanguageType::French);
  // The home screen's label has changed with no scene reload, so visible texts follow the language
  // at once.
  EXPECT_EQ(TextOf(At("Canvas"), "PlayButton/Normal/Label"), "Jouer");
}

// ---- the cloud save screens ----

class ProgressScreenTest : public SettingsFlowTest {
 protected:
  game::SaveYourProgressPopup* OpenProgress() {
    game::SettingPopup* s = OpenSettings();
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    TapIn(s, "Panel/ProgressButton");
    return Popup<game::SaveYourProgressPopup>();
  }
  /// Puts `text` in the cloud under the progress key, as the signed-in player.
  void PutCloud(const std::string& text) {
    bool saved = false;
    // Raises the save event directly, without the popup's question or the game's own document, so
    // that any text can be stored. The answer is written to a local by reference and has to arrive
    // within the Run below, before this function returns.
    assets().Load<game::SaveKeyProgressEvent>("iap/save_key")->Raise(
        game::SaveKeyProgressInfo{"game_progress", text, [&](bool ok) { saved = ok; }});
    Run(1);
    ASSERT_TRUE(saved);
  }
  // Null unless the confirmation is on screen, so one comparison tells whether the player is being
  // asked.
  game::LoadProgressConfirmPopup* Confirm() {
    return Shown<game::LoadProgressConfirmPopup>() ? Popup<game::LoadProgressConfirmPopup>() : nullptr;
  }
};

TEST_F(ProgressScreenTest, TheFirstSaveAsksNothingAndASecondAsksWithTheCopysTimeAndClosingItSendsNothing) {
  ToHome();
  Watch();
  game::SaveYourProgressPopup* p = OpenProgress();
  ASSERT_NE(p, nullptr);
  p->Load();
  Run(1.5);
  EXPECT_EQ(notices, std::vector<std::string>{"You haven't saved any data before."}) << "signs in to look, finds none";
  // Cleared so that the comparison after the first save covers that save alone.
  notices.clear();
  ASSERT_NO_FATAL_FAILURE(SignIn(p));
  p->UpdateUI();
  EXPECT_TRUE(p->gameObject()->Find("Panel/SignedIn")->activeSelf());
  EXPECT_EQ(TextOf(p->gameObject(), "Panel/SignedIn/PlayerId/Text"), game::AuthenticationServiceSingin::GetPlayerId());
  p->Save();
  Run(1.5);
  EXPECT_EQ(Confirm(), nullptr);
  EXPECT_EQ(notices, std::vector<std::string>{"Save Data Success"});
  p->Save();
  Run(1.5);
  game::LoadProgressConfirmPopup* c = Confirm();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->data().Tile, "Do you want to Save this data?");
  const std::string lastSave = TextOf(c->gameObject(), "Panel/LastSave");
  // rfind with position 0 matches only at the start, which makes this a test for the prefix.
  EXPECT_EQ(lastSave.rfind("Last saved: 20", 0), 0u) << lastSave;
  // The time itself varies from run to run, so only its length is held: 12 characters of label and
  // 19 of date and time make 31.
  EXPECT_EQ(lastSave.size(), std::string("Last saved: yyyy-MM-dd HH:mm:ss").size()) << lastSave;
  c->Close();
  Run(1.5);
  EXPECT_EQ(notices.size(), 1u) << "closing the confirmation sends nothing";
  // Emptied first, so the id found below must have come from this copy.
  platform::Clipboard::SetText("");
  p->Coppy();
  EXPECT_EQ(platform::Clipboard::GetText(), game::AuthenticationServiceSingin::GetPlayerId());
  EXPECT_EQ(notices.back(), "Copied to clipboard!");
}

TEST_F(ProgressScreenTest, AFailedOrSilentLookupShowsTheFailNotice) {
  ToHome();
  Watch();
  game::SaveYourProgressPopup* p = OpenProgress();
  ASSERT_NE(p, nullptr);
  ASSERT_NO_FATAL_FAILURE(SignIn(p));
  // the services refuse the listing the lookup needs
  testsupport::ExpectLoggedError("[AuthenticationService]");
  testsupport::ExpectLoggedError("[Cloud Save]");
  testsupport::ExpectLoggedError("[SaveGameProgress]");
  // Switched off after the sign-in, so that what fails is the lookup of the cloud copy and not the
  // account.
  services->Script().offline = true;
  p->Save();
  Run(3);
  p->Load();
  Run(3);
  services->Script().offline = false;
  EXPECT_EQ(notices, (std::vector<std::string>{"Save Data Fail", "Load Data Fail"}));
  // a lookup nobody answers: the screen gives up after its time-out
  notices.clear();
  // An event of the same type that nobody listens to. Raising it brings no answer and no error,
  // which leaves only the time-out to end the wait.
  auto silent = std::make_unique<game::FindKeyProgressEvent>();
  auto kept = p->findKeyProgressEvent;
  p->findKeyProgressEvent = engine::AssetRef<game::FindKeyProgressEvent>(silent.get());
  p->Load();
  // Checks one second before the time-out and then one second after it. With a time-out of 10 that
  // is at 9 and 11 seconds.
  Run(p->lookupTimeout - 1);
  EXPECT_TRUE(notices.empty());
  Run(2);
  EXPECT_EQ(notices, std::vector<std::string>{"Load Data Fail"});
  // Restored before the local event is destroyed, as the popup still refers to it until then.
  p->findKeyProgressEvent = kept;
  logs_.Clear();  // the services' refusals were declared above
}

TEST_F(ProgressScreenTest, AHostileCloudCopyIsRefusedWithTheStoreAndSceneUnchangedAndAGoodOneReloads) {
  ToHome();
  Watch();
  game::SaveYourProgressPopup* p = OpenProgress();
  ASSERT_NE(p, nullptr);
  ASSERT_NO_FATAL_FAILURE(SignIn(p));
  // A marker in the local store. Had a refused copy been applied even in part, or the store been
  // cleared first, it would no longer read "local".
  game::Data::Set("probe", std::string("local"));
  // The padding alone is already 16 bytes over the cap, whatever the wrapper around it adds.
  const std::string big(game::SaveGameProgressHandle::kMaxDocumentBytes + 16, 'x');
  struct Case {
    const char* what;
    std::string doc;
  } cases[] = {
      {"not JSON", "{\"fileData\": \"{\\\"probe\\\""},
      {"the wrong shape", "{\"fileData\": 7}"},
      {"an inner store that is not an object", "{\"fileData\": \"[1, 2]\"}"},
      {"over the size cap", "{\"fileData\": \"" + big + "\"}"},
  };
  testsupport::ExpectLoggedError("[SaveGameProgress]");
  const int menus = Activations("menu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices.clear();
    ASSERT_NO_FATAL_FAILURE(PutCloud(c.doc));
    p->Load();
    Run(1.5);
    game::LoadProgressConfirmPopup* confirm = Confirm();
    // The question appears even for a damaged copy. Its content is judged only after Yes, so the
    // refusal has to come from the load itself.
    ASSERT_NE(confirm, nullptr);
    confirm->Yes();
    Run(2);
    EXPECT_EQ(notices, std::vector<std::string>{"Load Data Fail"});
    EXPECT_EQ(game::Data::Get("probe", ""), "local") << "the store is untouched";
    EXPECT_EQ(Activations("menu"), menus) << "no reload";
  }
  game::Data::Set("probe", std::string("saved"));
  notices.clear();
  p->Save();
  Run(1.5);
  ASSERT_NE(Confirm(), nullptr) << "over the last copy";
  Confirm()->Yes();
  Run(1.5);
  ASSERT_EQ(notices, std::vector<std::string>{"Save Data Success"});
  // The local value now differs from the saved one, so a load that reported success without doing
  // anything would leave "changed" behind.
  game::Data::Set("probe", std::string("changed"));
  p->Load();
  Run(1.5);
  ASSERT_NE(Confirm(), nullptr);
  Confirm()->Yes();
  Run(3);
  EXPECT_EQ(notices.back(), "Load Data Success");
  EXPECT_EQ(game::Data::Get("probe", ""), "saved");
  EXPECT_EQ(Activations("menu"), menus + 1) << "the home scene starts again on the loaded store";
  logs_.Clear();  // the refusals were declared above
}

TEST_F(ProgressScreenTest, HidingTheScreenCancelsASignInStartedAfterAReShowAndItsLateAnswerChangesNothing) {
  ToHome();
  Watch();
  // Longer than the 1.1 seconds between the sign-in and the end of the closing, so the answer is
  // still outstanding when the screen hides.
  picker->Script().latency = 3;  // the account screen stays open a while
  game::SaveYourProgressPopup* p = OpenProgress();
  ASSERT_NE(p, nullptr);
  p->Close();
  Run(0.6);
  // The first showing is closed unused, so the sign-in below belongs to the second. A cancel
  // source made once per object and spent by the first closing would be caught here.
  ASSERT_EQ(OpenProgress(), p);  // shown again: the same popup object
  p->playerIdText->SetText("unchanged");
  p->Signin();
  Run(0.5);
  // A copy of the token is held because the popup lets go of its own on closing, and the cancelled
  // state is read after that.
  game::CancellationToken running = p->SignInSource();
  ASSERT_NE(running, nullptr);
  p->Close();
  Run(0.6);
  EXPECT_TRUE(running->IsCancelled()) << "the sign-in of this showing is cancelled";
  EXPECT_EQ(p->SignInSource(), nullptr);
  // The answer is due 3 seconds after the sign-in. 1.1 have passed, so 5 more take the test well
  // beyond it.
  Run(5);
  EXPECT_TRUE(notices.empty()) << "the late answer shows nothing";
  EXPECT_EQ(p->playerIdText->text(), "unchanged") << "and redraws nothing";
}

}  // namespace
