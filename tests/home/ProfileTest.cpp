// The player's name, country and profile: the name rule, the country list and picker, the login
// form's order of writes, the avatars' and frames' data (unlock flags, offer windows, the display
// order, the current choice) and the profile screens over the shipped home screen.
#include <gtest/gtest.h>

#include "HomeSupport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "home/profile/Login.h"
#include "home/profile/ProfileData.h"
#include "home/profile/ProfileScreens.h"
#include "framework/time/TimeUtils.h"
#include "shop/skins/SkinData.h"

namespace {

using hometest::HomeTest;

// Checks the name rule, the country list and the unlock keys on values built in place, then
// follows the same rules through taps on the real popups. Entries in the data tests belong to
// ProfileDataTest, while the sources built there hold plain pointers to them. The screen tests
// change the loaded variables and sources, tap, let frames run, and then compare the stored values
// with what the widgets show. Each fixture-based test calls ToHome before anything else.
TEST(UserNameRule, OneCheckForEveryName) {
  struct Case {
    const char* what;
    // The limit counts characters after trimming, not bytes: "  Abcdefghij1234 " is 17 long but
    // leaves 14 and passes, and the fourteen Chinese characters pass although they take 42 bytes
    // in UTF-8.
    std::string text;
    // A refused name gives "" and is not cut to fit: fifteen characters do not become the first
    // fourteen.
    std::string name;  // "" refused
  } cases[] = {
      {"empty", "", ""},
      {"only spaces", "   ", ""},
      {"fourteen characters", "Abcdefghij1234", "Abcdefghij1234"},
      {"fifteen characters", "Abcdefghij12345", ""},
      {"fourteen after trimming", "  Abcdefghij1234 ", "Abcdefghij1234"},
      {"a space inside", "Ana Maria", ""},
      {"punctuation", "Ana!", ""},
      {"a dash", "Ana-Maria", ""},
      {"a control character", "Ana\tB", ""},
      {"a new line inside", "Ana\nB", ""},
      {"accented Latin", "Zoë", "Zoë"},
      {"Cyrillic", "Игрок7", "Игрок7"},
      {"Japanese", "プレイヤー", "プレイヤー"},
      {"Korean", "플레이어", "플레이어"},
      {"Chinese, fourteen", "玩家玩家玩家玩家玩家玩家玩家", "玩家玩家玩家玩家玩家玩家玩家"},
      {"Thai", "ผู้เล่น", "ผู้เล่น"},
      {"Vietnamese", "Người", "Người"},
      {"a symbol", "Ana★", ""},
      {"an emoji", "Ana\xf0\x9f\x98\x80", ""},
      {"broken UTF-8", "Ana\xc3", ""},
  };
  // EXPECT lets the remaining rows run after a failure, and the label tells which row broke.
  for (const Case& c : cases) EXPECT_EQ(game::UserName::Checked(c.text), c.name) << c.what;
}

TEST(CountryList, LookUpsAndTheRandomCodeOfAnEmptyList) {
  game::CountryResources res;
  EXPECT_EQ(res.GetRandom(), "US") << "an empty list gives the default code";
  // The two calls treat an empty list differently: the random code is still usable text, while the
  // default entry is a null pointer that a caller has to check.
  EXPECT_EQ(res.GetCountryDefault(), nullptr);
  res.countries = {{"France", game::ECountryCode::FR, {}}, {"Japan", game::ECountryCode::JP, {}}};
  EXPECT_EQ(res.GetCountryIndex("JP"), 1);
  // The result is one past the last entry (2 for two countries), so it must be compared with the
  // list's size before it is used as an index.
  EXPECT_EQ(res.GetCountryIndex("ZZ"), 2) << "an unknown code's index is the count";
  EXPECT_EQ(res.GetCountryIndex("fr"), 2) << "codes compare exactly";
  // The flag look-up handles the unknown code itself and gives null.
  EXPECT_EQ(res.GetFlag("ZZ"), nullptr);
  // The pick is random, so repeated draws check only that each code comes from the list. They do
  // not require both codes to turn up.
  for (int i = 0; i < 20; ++i) {
    const std::string code = res.GetRandom();
    EXPECT_TRUE(code == "FR" || code == "JP") << code;
  }
  EXPECT_EQ(game::CountryCodeNames().size(), 230u);
  // The count alone would not notice a name paired with the wrong enum value, so two values are
  // sampled.
  EXPECT_STREQ(game::CountryCodeName(game::ECountryCode::XK), "XK");
  EXPECT_STREQ(game::CountryCodeName(game::ECountryCode::ZW), "ZW");
}

// ---- profile data on a small fixture ----

class ProfileDataTest : public HomeTest {
 protected:
  // Builds an entry and returns a plain pointer that stays valid as long as the fixture's `owned`
  // list holds it. T must derive from engine::Asset and have the id and default-unlock fields.
  template <class T>
  T* Entry(const std::string& id, bool unlockedByDefault = false) {
    auto e = std::make_unique<T>();
    e->id = id;
    e->isUnlockDefault = unlockedByDefault;
    // Taken before the move below, which leaves `e` null.
    T* raw = e.get();
    owned.push_back(std::move(e));
    return raw;
  }
  // Turns entries into ids so a wrong order prints readably. The list must hold no null pointers.
  std::vector<std::string> Ids(const std::vector<game::ProfileData*>& list) {
    std::vector<std::string> out;
    for (auto* d : list) out.push_back(d->id);
    return out;
  }
  // One list of the base type holds frames, avatars and skins alike. They are deleted through
  // engine::Asset, which therefore needs a virtual destructor.
  std::vector<std::unique_ptr<engine::Asset>> owned;
};

// Four entries cover the combinations: A unlocked by default, B locked, C unlocked by default but
// offered only from a set time, D unlocked by a call. Unlocked entries come first and each group
// keeps the list's order, so A, D, B becomes A, C, D, B once C is offered.
TEST_F(ProfileDataTest, DefaultsOfferWindowsDisplayOrderAndTheCurrentChoice) {
  ToHome();
  auto* a = Entry<game::FrameData>("t_a", true);
  auto* b = Entry<game::FrameData>("t_b");
  auto* c = Entry<game::FrameData>("t_c", true);
  auto* d = Entry<game::FrameData>("t_d");
  c->isActiveByTime = true;
  c->timeActive = "2026-12-26 10:00:30";  // 30 s after the test clock starts
  d->Unlock();
  game::ProfileSource source;
  // The id is the prefix of the key the choice is stored under, here
  // "t_source_current_profile_id".
  source.id = "t_source";
  source.defaultData = a;
  source.listData = {a, b, c, d};

  EXPECT_EQ(source.Current(), a) << "nothing stored: the default";
  EXPECT_TRUE(a->IsUnlocked());
  EXPECT_FALSE(b->IsUnlocked());
  EXPECT_EQ(Ids(source.GetAllData()), (std::vector<std::string>{"t_a", "t_d", "t_b"})) << "unlocked first, C not offered yet";
  game::DateTime at = game::DateTime::FromFields(2026, 12, 26, 10, 0, 30, 0, game::DateTimeKind::Local);
  // The clock captures `at` by reference, so changing the variable moves the time without
  // installing another clock.
  game::TimeUtils::SetClock([&at] { return at; });
  EXPECT_FALSE(c->IsActive()) << "at the moment itself still inactive";
  // One tick is the smallest step DateTime can hold, which shows that the comparison is strict:
  // now must be later than the set time.
  at.ticks += 1;
  EXPECT_TRUE(c->IsActive()) << "active just after it";
  EXPECT_EQ(Ids(source.GetAllData()), (std::vector<std::string>{"t_a", "t_c", "t_d", "t_b"}));
  // An empty text, a date without a time, another field order, and a day that does not exist.
  struct Bad {
    const char* text;
  } bad[] = {{""}, {"2026-12-26"}, {"26/12/2026 10:00:00"}, {"2026-02-30 10:00:00"}};
  for (const Bad& t : bad) {
    c->timeActive = t.text;
    // The clock still stands in 2026, long after the earliest date, so an unreadable time offers
    // the entry at once instead of hiding it.
    EXPECT_TRUE(c->IsActive()) << "'" << t.text << "' counts as the earliest date";
  }

  std::vector<std::string> told;
  auto sub = source.Subscribe([&](const std::string& id) { told.push_back(id); });
  // Writing does not check the id against the list; the fallback to the default happens only on
  // reading.
  source.SetCurrent("t_missing");
  EXPECT_EQ(game::Data::Get("t_source_current_profile_id", ""), "t_missing") << "stored unchanged";
  EXPECT_EQ(source.Current(), a) << "an id the list lacks reads as the default";
  source.SetCurrent("t_d");
  EXPECT_EQ(source.Current(), d);
  // Subscribers get the id as it was written, so one that looks it up must cope with an id the
  // list lacks.
  EXPECT_EQ(told, (std::vector<std::string>{"t_missing", "t_d"}));
  game::ProfileSource empty;
  EXPECT_EQ(empty.GetRandomId(), "");
}

// Two unlock states exist side by side here: the avatar's stored flag and the skin's. With
// isUnlockBySkin set, only the skin's counts.
TEST_F(ProfileDataTest, AnAvatarTiedToASkinFollowsTheSkinAndNotItsOwnFlag) {
  ToHome();
  auto* skin = Entry<game::KingSkinData>("t_skin");
  auto* avatar = Entry<game::AvatarData>("t_avatar");
  avatar->isUnlockBySkin = true;
  avatar->skinData = skin;
  avatar->Unlock();
  EXPECT_TRUE(game::Data::Get("t_avatar_unlocked", false)) << "the flag is written";
  EXPECT_FALSE(avatar->IsUnlocked()) << "but the skin decides";
  // Nothing is written to the avatar here; its answer changes because IsUnlocked asks the skin at
  // the time of the call.
  skin->Unlock();
  EXPECT_TRUE(avatar->IsUnlocked());
}

// An unlock flag's key is built from the entry's id, as in "t_avatar_unlocked", with no source
// name in it. Two entries with the same id would share one flag, so unlocking a skin would also
// unlock a frame.
TEST(ProfileContent, SkinsAvatarsAndFramesNeverShareAnUnlockKey) {
  game::SkinSource skins;
  game::KingSkinData s1;
  s1.id = "shared";
  skins.listData = {&s1};
  game::ProfileSource frames;
  game::FrameData f1, f2;
  f1.id = "shared";
  f2.id = "own";
  frames.listData = {&f1, &f2};
  // The expectation has to be in place before the call that logs the error.
  testsupport::ExpectLoggedError("[ProfileSource] 'shared'");
  // Only the id found in both lists is returned, and once; "own" is left out.
  EXPECT_EQ(game::DuplicateUnlockIds({&skins}, {&frames}), std::vector<std::string>{"shared"});
}

// ---- the screens, over the shipped home screen ----

class ProfileScreensTest : public HomeTest {
 protected:
  game::UserProfileClickUI* Button() { return At("Canvas/UserProfileButton")->GetComponent<game::UserProfileClickUI>(); }
  // Load must hand back the same object the screens use: tests set the name here and expect the
  // popups to react to it.
  game::StringVariable* Name() { return assets().Load<game::StringVariable>("home/profile/user_name"); }
  game::StringVariable* Country() { return assets().Load<game::StringVariable>("home/profile/country_code"); }
  game::ProfileSource* Avatars() { return assets().Load<game::ProfileSource>("home/profile/avatar_source"); }
  game::ProfileSource* Frames() { return assets().Load<game::ProfileSource>("home/profile/frame_source"); }
  // Taps a child by its path below the popup, then runs frames so that a popup can finish opening
  // or closing. A failed ASSERT leaves only this helper, so the calling test goes on.
  void TapIn(game::PopupBase* p, const std::string& path) {
    ASSERT_NE(p, nullptr);
    engine::GameObject* o = p->gameObject()->Find(path);
    ASSERT_NE(o, nullptr) << path;
    TapOn(o);
    Run(0.6);
  }
  /// Taps the name field, types `text` and ends the edit by a press elsewhere.
  void TypeName(engine::InputField* field, const std::string& text) {
    TapOn(field->gameObject());
    // The text below goes to the engine's input and not to the field, so it arrives only if the
    // field has focus.
    ASSERT_TRUE(field->IsFocused());
    engine_->input().TextEntered(text);
    Run(0.1);
  }
  // Finds a grid's cell by its entry's id, or null when the grid shows no such entry.
  game::ProfileElementUI* Cell(game::ProfileBroadUI* grid, const std::string& id) {
    for (auto* c : grid->Items())
      if (c->Data()->id == id) return c;
    return nullptr;
  }
  // Goes from the home screen through the profile to the editor. The name is set first because
  // without one the button opens the name popup instead; tests that use this therefore start with
  // "Ana" stored. Returns null if the editor did not open.
  game::EditProfilePopup* OpenEditor() {
    Name()->SetValue("Ana");
    TapAt("Canvas/UserProfileButton");
    Run(0.6);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(MenuShowing<game::ProfilePopup>());
    TapIn(MenuPopup<game::ProfilePopup>(), "Panel/EditButton");
    return MenuShowing<game::EditProfilePopup>() ? MenuPopup<game::EditProfilePopup>() : nullptr;
  }
};

TEST_F(ProfileScreensTest, WithoutANameTheButtonAsksForOneThenTheProfileOpensOnItsOwnWithFranceStoredFirst) {
  ToHome();
  // The whole path depends on this: with a stored name the button would open the profile directly.
  ASSERT_EQ(Name()->GetValue(), "");
  TapAt("Canvas/UserProfileButton");
  Run(0.6);
  ASSERT_TRUE(MenuShowing<game::UpdateProfilePopup>());
  auto* login = MenuPopup<game::UpdateProfilePopup>();
  game::LoginUI* form = login->loginUI.Get();
  game::CountrySelectUI* picker = form->countrySelect.Get();
  EXPECT_EQ(picker->Value()->Code(), "US") << "the picker starts on the default country";
  EXPECT_FALSE(picker->IsSelecting());

  // an empty name: the error, nothing stored
  TapIn(login, "Panel/Form/ConfirmButton");
  EXPECT_TRUE(form->error->activeSelf());
  EXPECT_EQ(Name()->GetValue(), "");
  EXPECT_TRUE(MenuShowing<game::UpdateProfilePopup>());

  // the picker opens and closes; a choice closes it and shows the country
  TapIn(login, "Panel/Form/Country");
  EXPECT_TRUE(picker->IsSelecting());
  EXPECT_TRUE(picker->view->activeInHierarchy());
  TapIn(login, "Panel/Form/Country");
  EXPECT_FALSE(picker->IsSelecting());
  EXPECT_FALSE(picker->view->activeSelf());
  picker->Select();
  game::CountryResources* res = picker->countryResources.Get();
  const int france = res->GetCountryIndex("FR");
  // An unknown code would give the count as its index, and the access below would run past the
  // end.
  ASSERT_LT(france, int(res->countries.size()));
  // A cell made by hand stands in for a row of the picker. Its click passes the cell to
  // OnSelectItem, so the choice does not depend on where France lies in the list.
  game::CountryItemUI cell;
  cell.Setup(res->countries[size_t(france)], [picker](game::CountryItemUI* i) { picker->OnSelectItem(i); });
  cell.Click();
  EXPECT_FALSE(picker->IsSelecting());
  EXPECT_EQ(TextOf(login->gameObject(), "Panel/Form/Country/Name"), "France");
  EXPECT_EQ(picker->imgFlag->sprite.Get(), res->GetFlag("FR"));

  // Both listeners and the action append to one list, so their order relative to each other can be
  // compared.
  std::vector<std::string> order;
  auto s1 = Country()->Listen([&](const std::string& v) { order.push_back("country " + v); });
  auto s2 = Name()->Listen([&](const std::string& v) { order.push_back("name " + v); });
  // Wraps the existing action. The capture copies the old one before the assignment replaces it,
  // and calling it keeps whatever the popup had hooked up there.
  login->ActionLogin = [&, prior = login->ActionLogin] {
    order.push_back("action");
    if (prior) prior();
  };
  auto* field = form->ifName.Get();
  // A fatal failure inside TypeName would only end the helper; this macro ends the test as well.
  ASSERT_NO_FATAL_FAILURE(TypeName(field, "Ana Maria!7"));
  EXPECT_EQ(field->text(), "AnaMaria7") << "the field takes letters and digits only";
  TapIn(login, "Panel/Form/ConfirmButton");
  // The country is written before the name, so anything that reacts to the new name already finds
  // the matching country.
  EXPECT_EQ(order, (std::vector<std::string>{"country FR", "name AnaMaria7", "action"}));
  EXPECT_FALSE(MenuShowing<game::UpdateProfilePopup>()) << "the name popup closes";
  EXPECT_TRUE(MenuShowing<game::ProfilePopup>()) << "and the profile opens on its own";
  EXPECT_EQ(TextOf(MenuPopup<game::ProfilePopup>()->gameObject(), "Panel/Name"), "AnaMaria7");
}

TEST_F(ProfileScreensTest, ACountryListWithoutTheDefaultIsCaughtAtLoadAndTheConfirmFallsBackToTheDefaultCode) {
  ToHome();
  TapAt("Canvas/UserProfileButton");
  Run(0.6);
  auto* login = MenuPopup<game::UpdateProfilePopup>();
  ASSERT_NE(login, nullptr);
  game::CountrySelectUI* picker = login->loginUI->countrySelect.Get();
  // the list as a hostile or mistaken content file gives it: no "US" in it
  game::CountryResources* res = picker->countryResources.Get();
  res->countries = {{"France", game::ECountryCode::FR, {}}};
  testsupport::ExpectLoggedError("[CountryResources]");
  res->OnLoaded();
  logs_.Clear();  // declared above
  // The picker was set up with the full list when the popup opened, so it has to be set up again
  // to work from the shortened one.
  picker->SetupCountries();
  EXPECT_EQ(picker->Value(), nullptr);
  ASSERT_NO_FATAL_FAILURE(TypeName(login->loginUI->ifName.Get(), "Ana"));
  TapIn(login, "Panel/Form/ConfirmButton");
  // With nothing selected, confirming still stores a usable code, even though the list itself has
  // no such country.
  EXPECT_EQ(Country()->GetValue(), "US");
  EXPECT_EQ(Name()->GetValue(), "Ana");
}

TEST_F(ProfileScreensTest, TheEditorsGridsSelectOnlyUnlockedEntriesAndSavingShowsAtOnceOnTheHomeButton) {
  ToHome();
  std::vector<std::string> messages;
  auto sub = assets().Load<game::StringGameEvent>("home/events/show_notice")->Listen([&](const std::string& m) {
    messages.push_back(m);
  });
  game::EditProfilePopup* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  // The editor's grids are told apart by position: 0 holds the avatars, 1 the frames.
  game::ProfileBroadUI* avatars = editor->profileBroadUIs[0].Get();
  game::ProfileBroadUI* frames = editor->profileBroadUIs[1].Get();
  auto* save = editor->buttonSaveActive.Get();
  EXPECT_FALSE(save->groupActive->activeSelf()) << "nothing changed yet";
  EXPECT_TRUE(Cell(avatars, "avatar_sunny")->selectUI->activeSelf()) << "the current avatar is marked";

  // a locked frame: the selection and the button stay; its message shows
  game::ProfileElementUI* gold = Cell(frames, "frame_gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->lockUI->activeSelf());
  TapOn(gold->gameObject());
  Run(0.3);
  EXPECT_EQ(frames->SelectedId(), "frame_wood");
  EXPECT_FALSE(save->groupActive->activeSelf());
  // The notice carries a text key, and a single tap raises it exactly once.
  EXPECT_EQ(messages, std::vector<std::string>{"profile_frame_locked"});

  // a new avatar makes the button active; the current one again inactive
  Cell(avatars, "avatar_mint")->OnClick();
  EXPECT_TRUE(save->groupActive->activeSelf());
  EXPECT_TRUE(Cell(avatars, "avatar_mint")->selectUI->activeSelf());
  EXPECT_FALSE(Cell(avatars, "avatar_sunny")->selectUI->activeSelf());
  // The save button compares the selection with the stored choice and does not remember clicks, so
  // going back to the current avatar turns it off again.
  Cell(avatars, "avatar_sunny")->OnClick();
  EXPECT_FALSE(save->groupActive->activeSelf());
  Cell(avatars, "avatar_berry")->OnClick();

  // Fetched before saving, so the checks below prove that this same widget was updated in place.
  auto* homeAvatar = Button()->avatarUI.Get();
  TapIn(editor, "Panel/SaveButton/On");
  EXPECT_FALSE(MenuShowing<game::EditProfilePopup>());
  EXPECT_EQ(Avatars()->IdCurrent(), "avatar_berry");
  EXPECT_EQ(game::Data::Get("avatar_current_profile_id", ""), "avatar_berry");
  EXPECT_EQ(homeAvatar->Data()->id, "avatar_berry") << "the home button shows it at once";
  // Checks the drawn sprite as well, since the widget could hold the new data and still show the
  // old icon.
  EXPECT_EQ(homeAvatar->iconUI->sprite.Get(), Avatars()->GetDataById("avatar_berry")->Icon());
}

TEST_F(ProfileScreensTest, TheNameIsKeptOnlyWhenSubmittedAndOnlyWhenItPassesTheRule) {
  ToHome();
  game::EditProfilePopup* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  engine::InputField* field = editor->ifUserName.Get();
  EXPECT_FALSE(field->interactable) << "the name shows but takes no input until the pencil";
  // The pencil both makes the field editable and gives it focus, so text can be typed without
  // another tap.
  TapIn(editor, "Panel/Pencil");
  ASSERT_TRUE(field->IsFocused());
  engine_->input().TextEntered("Bob");
  Run(0.1);
  TapOn(editor->gameObject()->Find("Panel/Preview"));  // elsewhere, not submitted
  Run(0.2);
  EXPECT_EQ(field->text(), "Ana") << "the stored name comes back";
  EXPECT_EQ(Name()->GetValue(), "Ana");

  TapIn(editor, "Panel/Pencil");
  // Typing adds to the text already there: "Ana" and "Bob" give "AnaBob".
  engine_->input().TextEntered("Bob");
  Run(0.1);
  TapIn(editor, "Panel/Name/Submit");
  EXPECT_EQ(Name()->GetValue(), "AnaBob");
  EXPECT_EQ(field->text(), "AnaBob");
  EXPECT_FALSE(field->interactable);

  // what reaches the submit step by another way passes the same rule
  editor->OnSubmit("  ");
  // The first text trims to nothing; this one has 19 characters and spaces inside. Both are
  // refused and the stored name stays.
  editor->OnSubmit("Way too long a name");
  EXPECT_EQ(Name()->GetValue(), "AnaBob");
  // Setting the variable directly skips the rule, which is why Read applies it again.
  Name()->SetValue("Bad name!");  // a stored name that breaks the rule reads as none
  EXPECT_EQ(game::UserName::Read(Name()), "");
}

TEST_F(ProfileScreensTest, AnAvatarTiedToASkinShowsUnlockedFromTheGridsNextEnable) {
  ToHome();
  game::EditProfilePopup* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  game::ProfileBroadUI* avatars = editor->profileBroadUIs[0].Get();
  game::ProfileElementUI* frost = Cell(avatars, "avatar_king_frost");
  ASSERT_NE(frost, nullptr);
  EXPECT_TRUE(frost->lockUI->activeSelf());
  // The skin is unlocked behind the open grid's back; no cell is told about it.
  assets().Load<game::SkinData>("shop/skins/skin_king_frost")->Unlock();
  EXPECT_TRUE(frost->lockUI->activeSelf()) << "not before the grid is enabled again";
  editor->Close();
  Run(0.6);
  TapAt("Canvas/UserProfileButton");
  Run(0.6);
  // Opening the editor again enables the same grid and refreshes its existing cells, so the
  // `frost` pointer taken earlier is still the one to check.
  TapIn(MenuPopup<game::ProfilePopup>(), "Panel/EditButton");
  EXPECT_FALSE(frost->lockUI->activeSelf());
  // The click now selects the avatar, so the lock on selecting has gone along with the lock
  // picture.
  frost->OnClick();
  EXPECT_EQ(avatars->SelectedId(), "avatar_king_frost");
}

TEST_F(ProfileScreensTest, TheShippedAvatarsFramesAndSkinsHaveUniqueIds) {
  ToHome();
  auto* kings = assets().Load<game::SkinSource>("rewards/owners/skins_character");
  ASSERT_NE(kings, nullptr);
  // The same check as on the small lists, run on the shipped content: a new entry that reuses an
  // id fails here.
  EXPECT_TRUE(game::DuplicateUnlockIds({kings}, {Avatars(), Frames()}).empty());
  // Lower bounds, so adding content does not break the test while a list that loads empty or cut
  // short does.
  EXPECT_GE(Avatars()->listData.size(), 4u);
  EXPECT_GE(Frames()->listData.size(), 3u);
}

}  // namespace
