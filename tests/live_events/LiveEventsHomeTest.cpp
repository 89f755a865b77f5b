// The Christmas event, the extra modes and the gift codes in the shipped game, from its home
// screen (the test clock stands on 2026-12-26 10:00, inside the shipped December event).
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/ui/InputField.h"
#include "events/giftcode/GiftCodeScreens.h"
#include "events/modes/EndlessAdventurePopup.h"
#include "events/noel/NoelScreens.h"
#include "framework/data/Data.h"
#include "level/modes/GameMode.h"
#include "missions/HomeFixture.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/wallet/UserData.h"

using namespace game;

namespace {

// Plays the shipped events from the home screen the way a player does, with taps and typed text,
// and checks both what the screen shows and what is stored. Each test goes to the home screen
// first, finds objects by name, and looks at popups through Open, which sees only the visible
// ones. Between an action and its check most tests call Run, because popups, ads and button looks
// need frames to settle. The calendar is moved by assigning start_ and running on. Messages are
// recorded only from the call of ListenToMessages on, so it has to come before the tap that is
// tested.
class LiveEventsHomeTest : public missiontest::HomeTest {
 protected:
  template <class T>
  T* Open() {
    T* p = Menu()->GetPopup<T>();
    // A popup that exists but is hidden counts as not open, so null covers both a popup never
    // created and one already closed.
    return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
  }
  NoelData* Noel() { return assets().Load<NoelData>("events/noel/noel"); }
  // One balance serves several features: the shop spends from it, and the remote gift code pays
  // into it.
  IntVariable* Points() { return assets().Load<IntVariable>("rewards/owners/noel_point"); }
  /// Messages raised for the home screen's toasts.
  void ListenToMessages() {
    // The subscription goes into a member so that it outlives this call and lasts through the rest
    // of the test.
    messageSub = assets().Load<StringGameEvent>("level/events/show_message")->Listen([this](const std::string& m) {
      messages.push_back(m);
    });
  }
  std::vector<std::string> messages;
  Subscription messageSub;
};

TEST_F(LiveEventsHomeTest, TheEventButtonLeadsThroughTheIntroductionIntoTheMissionsAndTheShop) {
  ToHome();
  engine::GameObject* button = HomeObject("NoelButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Find("Body")->activeInHierarchy()) << "playing on 26 Dec";
  EXPECT_TRUE(button->Find("Body/Dot")->activeInHierarchy()) << "not started: the dot is on";
  EXPECT_TRUE(button->Find("Body/Timer")->activeInHierarchy());
  EXPECT_FALSE(button->Find("Body/Finished")->activeInHierarchy());
  EXPECT_TRUE(HomeObject("NoelDecoration/Snow")->activeInHierarchy()) << "the season's decoration";
  Shot("noel_home.png");

  TapOn(button->Find("Body"));
  auto* start = Open<NoelStartPopup>();
  ASSERT_NE(start, nullptr);
  Shot("noel_start.png");
  // Closing is not starting: the event must stay unstarted, so the same button has to offer the
  // introduction again.
  start->Close();
  Run(1.0);
  EXPECT_FALSE(Noel()->IsStarted()) << "closed without starting";
  TapOn(button->Find("Body"));
  start = Open<NoelStartPopup>();
  ASSERT_NE(start, nullptr) << "the next tap opens the introduction again";
  start->OnStart();
  Run(1.5);
  EXPECT_TRUE(Noel()->IsStarted());
  auto* missions = Open<NoelPopup>();
  ASSERT_NE(missions, nullptr) << "start opens the mission list";
  EXPECT_EQ(missions->Items().size(), 5u);
  Shot("noel_missions.png");

  // The shop from the mission list: 100 points, the first item costs 30.
  Points()->SetValue(100);
  TapOn(missions->gameObject()->Find("Panel/ShopButton"));
  auto* shop = Open<NoelShopPopup>();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->Items().size(), 6u);
  // The row pointer is kept over the purchase, so the later count check also proves that the open
  // row updates itself.
  NoelShopElementUI* row = shop->Items()[0].Get();
  EXPECT_EQ(row->Data()->Price(), 30);
  EXPECT_EQ(TextOf(row->gameObject(), "Bar/Count"), "0/5");
  EXPECT_TRUE(shop->Items()[1]->gameObject()->Find("SaleTag")->activeSelf());
  EXPECT_EQ(TextOf(shop->Items()[1]->gameObject(), "SaleTag/Text"), "-20%");
  Shot("noel_shop.png");
  // Coins are compared as a difference, so the check does not depend on what the wallet held
  // before.
  const int32_t coins = UserData::Coin();
  TapOn(row->gameObject()->Find("Buy/Active"));
  EXPECT_EQ(UserData::Coin() - coins, 300) << "granted once";
  // 100 points less the price of 30 leave 70; a second charge for the same tap would leave 40.
  EXPECT_EQ(Points()->Value(), 70);
  EXPECT_EQ(Data::Get<int32_t>("noel_shop_coin_300_buy_count", 0), 1);
  EXPECT_EQ(TextOf(row->gameObject(), "Bar/Count"), "1/5");

  ListenToMessages();
  // 20 points are below the price of 30 while four of the five turns remain, so only the lack of
  // points can cause the refusal.
  Points()->SetValue(20);
  Run(0.1);
  EXPECT_FALSE(row->gameObject()->Find("Buy/Active")->activeSelf()) << "20 points: the buy look is off";
  TapOn(row->gameObject()->Find("Buy/Inactive"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "noel_not_enough");
  // The stored count is written directly to use up all 5 turns, and 500 points are more than
  // enough. The refusal can then only come from the turns, which must give a different message
  // from the one for missing points.
  Data::Set<int32_t>("noel_shop_coin_300_buy_count", 5);
  Points()->SetValue(500);
  Run(0.1);
  TapOn(row->gameObject()->Find("Buy/Inactive"));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "noel_no_turn");
}

TEST_F(LiveEventsHomeTest, OnceTheEventEndsTheButtonOpensTheShopAndAfterTheCloseItIsGone) {
  ToHome();
  engine::GameObject* button = HomeObject("NoelButton");
  // This moment lies after the event's end but before its close, the phase in which points can
  // still be spent though the missions are over.
  start_ = DateTime::FromFields(2027, 1, 1, 10, 0, 0, 0, DateTimeKind::Local);
  Run(1.5);
  EXPECT_TRUE(button->Find("Body/Finished")->activeInHierarchy());
  EXPECT_FALSE(button->Find("Body/Timer")->activeInHierarchy());
  EXPECT_FALSE(HomeObject("NoelOfferButton/Body")->activeInHierarchy()) << "the offer goes with the end";
  // The same Body that led to the introduction during the event must now lead to the shop, without
  // the introduction or the mission list on the way.
  TapOn(button->Find("Body"));
  EXPECT_NE(Open<NoelShopPopup>(), nullptr) << "also for a player who never started the event";
  EXPECT_EQ(Open<NoelPopup>(), nullptr);
  EXPECT_EQ(Open<NoelStartPopup>(), nullptr);
  Open<NoelShopPopup>()->Close();
  start_ = DateTime::FromFields(2027, 1, 5, 0, 0, 0, 0, DateTimeKind::Local);
  Run(1.5);
  // Only the Body goes inactive at the close; the button object found at the beginning is still
  // there to be asked.
  EXPECT_FALSE(button->Find("Body")->activeInHierarchy());
}

TEST_F(LiveEventsHomeTest, ThreeAdsUnlockAModeWhoseLevelStartsAfterItHasLoaded) {
  ToHome();
  ReachLevel(1, "EndlessAdventureButton");
  engine::GameObject* button = HomeObject("EndlessAdventureButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Find("Look/Unlocked")->activeInHierarchy());
  TapOn(button);
  auto* popup = Open<EndlessAdventurePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Items().size(), 2u);
  // The two rows stand for the two kinds of lock: the first opens by watching ads, the second
  // offers no ad at all.
  EndlessAdventureElementUI* rush = popup->Items()[0].Get();
  EndlessAdventureElementUI* marathon = popup->Items()[1].Get();
  EXPECT_TRUE(rush->gameObject()->Find("Lock")->activeSelf());
  EXPECT_TRUE(rush->gameObject()->Find("Watch")->activeSelf());
  EXPECT_TRUE(marathon->gameObject()->Find("Lock")->activeSelf());
  EXPECT_FALSE(marathon->gameObject()->Find("Watch")->activeSelf()) << "no ad unlock for a none-type mode";
  ListenToMessages();
  TapOn(marathon->gameObject());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "modes_marathon_lock");
  TapOn(rush->gameObject());
  EXPECT_EQ(messages.size(), 2u) << "a locked tap shows its message, and starts nothing";
  EXPECT_FALSE(popup->IsLevelLoading());

  for (int ad = 0; ad < 2; ++ad) {
    // Each tap gets a second of frames for its ad to be answered before the next one, so two taps
    // count as two ads and the row reads 2/3.
    TapOn(rush->gameObject()->Find("Watch"));
    Run(1.0);
  }
  EXPECT_EQ(TextOf(rush->gameObject(), "Watch/Count"), "2/3");
  EXPECT_FALSE(rush->Data()->IsUnlocked());
  Shot("modes_popup.png");
  TapOn(rush->gameObject()->Find("Watch"));
  Run(1.0);
  EXPECT_TRUE(rush->Data()->IsUnlocked());
  EXPECT_FALSE(rush->gameObject()->Find("Lock")->activeSelf());
  EXPECT_FALSE(rush->gameObject()->Find("Watch")->activeSelf());
  // The unlock is stored under the mode's id followed by _unlocked, apart from the lock look
  // checked above.
  EXPECT_TRUE(Data::Get<bool>("endless_adventure_time_rush_unlocked", false));

  auto* setup = assets().Load<GameModeSetup>("level/modes/game_mode_setup");
  // The level flow's load event, relayed by hand: the popup must wait for it.
  GameEvent* flowLoaded = assets().Load<GameEvent>("level/events/level_load_complete");
  GameEvent* held = assets().Create<GameEvent>("tests/held_level_load_complete");
  // The swap is made before the tap. The level flow still raises its own event while the popup
  // listens to the held one, which opens a gap between the load and the scene switch where the
  // popup's waiting can be observed.
  popup->onLevelLoadComplete = held;
  int loads = 0;
  // Counts the real load event, so the checks below can tell a level that has loaded from a popup
  // that has heard about it.
  auto counted = flowLoaded->Listen([&] { ++loads; });
  TapOn(rush->gameObject());
  EXPECT_EQ(setup->GetCurrent(), assets().Load<GameModeData>("level/modes/time_rush"));
  EXPECT_EQ(loads, 1) << "the mode's level has loaded";
  EXPECT_EQ(world().GetScene("gameplay"), nullptr) << "no switch before the popup hears the load";
  EXPECT_TRUE(popup->IsLevelLoading());
  TapOn(marathon->gameObject());
  EXPECT_EQ(setup->GetCurrent(), assets().Load<GameModeData>("level/modes/time_rush")) << "a second choice is ignored";
  held->Raise();
  // Runs at most 600 frames, ten seconds of game time, and stops at the first frame that has the
  // scene. The assertion after the loop turns a timeout into a failure.
  for (int i = 0; i < 600 && !world().GetScene("gameplay"); ++i) Run(1.0 / 60);
  ASSERT_NE(world().GetScene("gameplay"), nullptr);
  Run(2.0);
  engine::GameObject* holder = world().GetScene("gameplay")->Find("LevelInstance");
  ASSERT_NE(holder, nullptr);
  bool rushLevel = false;
  // One matching child is enough, wherever it stands among the others in the holder.
  for (const auto& c : holder->children()) rushLevel = rushLevel || c->Name() == "Rush_1";
  EXPECT_TRUE(rushLevel) << "the mode's own first level";
}

TEST_F(LiveEventsHomeTest, ARemoteCodeTypedInGrantsItsPointsOnce) {
  // The remote list as remote configuration delivers it: a text value of the data folder's file.
  const nlohmann::json values = {{"values", {{{"key", "gift_code"},
      {"value", R"({"listData":[{"code":"GIFT100","listReward":[{"type":12,"count":100,"icon":"point"}]}]})"}}}}};
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the home screen is opened.
  std::ofstream(engine::DataFolder::File("remote_config.json")) << values.dump();
  auto log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
  // Attached before the home screen opens, so that the check at the end also covers what is logged
  // on the way there.
  spdlog::default_logger()->sinks().push_back(log);
  ToHome();
  Menu()->Show<GiftCodePopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(1.0);
  auto* popup = Open<GiftCodePopup>();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* field = popup->gameObject()->Find("Panel/Entry/Field");
  TapOn(field);
  // Text goes to the field that was tapped just before. It is typed in small letters to show that
  // the field itself turns it into capitals.
  engine_->input().TextEntered("nope1");
  Run(0.2);
  EXPECT_EQ(field->GetComponent<engine::InputField>()->text(), "NOPE1") << "capitals as typed";
  TapOn(popup->gameObject()->Find("Panel/Entry/Confirm"));
  EXPECT_EQ(TextOf(popup->gameObject(), "Panel/Entry/Error"), "This code is not valid");
  Shot("gift_code_error.png");

  TapOn(field);
  // The refused code stays in the field, so its five characters, NOPE1, are removed before the
  // next one is typed.
  for (int i = 0; i < 5; ++i) engine_->input().EditKey(engine::TextInputEvent::Kind::Backspace);
  engine_->input().TextEntered("gift100");
  Run(0.2);
  EXPECT_EQ(field->GetComponent<engine::InputField>()->text(), "GIFT100");
  const int32_t points = Points()->Value();
  TapOn(popup->gameObject()->Find("Panel/Entry/Confirm"));
  Run(1.0);
  EXPECT_EQ(TextOf(popup->gameObject(), "Panel/Entry/Error"), "");
  // The claim popup belongs to the Overlay manager, not to the menu's, so Open would not find it
  // here. The points are checked only after Claim.
  auto* claim = PopupManagerRegister::Get("Overlay")->GetPopup<ClaimRewardPopup>();
  ASSERT_NE(claim, nullptr);
  claim->Claim();
  Run(2.0);
  EXPECT_EQ(Points()->Value() - points, 100);
  // The count is keyed by the code in capitals, as the field shows it, not as it was typed.
  EXPECT_EQ(Data::Get<int32_t>("GIFT100_receive_count", 0), 1);

  Menu()->Show<GiftCodePopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(1.0);
  popup = Open<GiftCodePopup>();
  ASSERT_NE(popup, nullptr);
  field = popup->gameObject()->Find("Panel/Entry/Field");
  EXPECT_EQ(field->GetComponent<engine::InputField>()->text(), "") << "an empty field at every opening";
  TapOn(field);
  engine_->input().TextEntered("GIFT100");
  Run(0.2);
  TapOn(popup->gameObject()->Find("Panel/Entry/Confirm"));
  EXPECT_EQ(TextOf(popup->gameObject(), "Panel/Entry/Error"), "You have already used this code");
  // The difference is still taken from the balance before the first claim, so 100 means the code
  // paid exactly once over both attempts.
  EXPECT_EQ(Points()->Value() - points, 100);

  // Without the claim event nothing can be handed out: the code is refused and not counted.
  popup->onClaimRewardEvent = nullptr;
  TapOn(field);
  // Seven presses remove GIFT100, which stayed in the field after its refusal.
  for (int i = 0; i < 7; ++i) engine_->input().EditKey(engine::TextInputEvent::Kind::Backspace);
  engine_->input().TextEntered("WELCOME2026");
  Run(0.2);
  TapOn(popup->gameObject()->Find("Panel/Entry/Confirm"));
  EXPECT_EQ(TextOf(popup->gameObject(), "Panel/Entry/Error"), "Gifts cannot be given right now");
  // A count of 1 here would use up the code although the player received nothing.
  EXPECT_EQ(Data::Get<int32_t>("WELCOME2026_receive_count", 0), 0);

  // The default logger is shared by the whole process, so the sink is taken off it before the
  // collected lines are read.
  std::erase(spdlog::default_logger()->sinks(), log);
  for (const auto& line : log->last_formatted()) {
    // Neither the code that was granted nor the one that was refused may appear in a log line.
    EXPECT_EQ(line.find("GIFT100"), std::string::npos) << line;
    EXPECT_EQ(line.find("WELCOME2026"), std::string::npos) << line;
  }
}

TEST_F(LiveEventsHomeTest, AModeThatIsCurrentAlreadyStartsAtOnce) {
  ToHome();
  auto* setup = assets().Load<GameModeSetup>("level/modes/game_mode_setup");
  auto* rush = assets().Load<EndlessAdventureData>("events/modes/time_rush");
  Menu()->Show<EndlessAdventurePopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(1.0);  // the popup runs the day's reset first
  auto* popup = Open<EndlessAdventurePopup>();
  ASSERT_NE(popup, nullptr);
  // The unlock has to come after the popup's reset, which could lock the mode again.
  rush->Unlock();
  setup->SetMode(rush->ModeData());  // no load event will come for it again
  Run(1.0);
  std::vector<std::string> scenes;
  // Listening to the scene request itself shows whether the switch is asked for within the click.
  auto switched = assets().Load<StringGameEvent>("events/load_scene")->Listen([&](const std::string& s) { scenes.push_back(s); });
  ASSERT_EQ(setup->GetCurrent(), rush->ModeData());
  ASSERT_TRUE(rush->IsUnlocked());
  // No frames run between this call and the checks, so a popup that waited for a load event would
  // fail here.
  popup->OnItemClickedEvent(rush);
  EXPECT_EQ(scenes, std::vector<std::string>{"gameplay"});
  EXPECT_FALSE(popup->IsLevelLoading());
}

TEST_F(LiveEventsHomeTest, TheDayChangeOpensTheOfferOnceOnlyWhenItCanShow) {
  ToHome();
  auto* flag = assets().Load<BoolVariable>("events/noel/is_show_sale_off");
  // Set by hand in place of a day change; the home screen has to pick it up while frames run.
  flag->SetValue(true);
  Run(1.5);
  EXPECT_EQ(Open<NoelIAPPopup>(), nullptr) << "not started: the offer's sale test fails";
  EXPECT_TRUE(flag->Value()) << "the flag waits";
  Noel()->Started();
  Menu()->Show<NoelShopPopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(1.5);
  EXPECT_EQ(Open<NoelIAPPopup>(), nullptr) << "not over another popup";
  EXPECT_TRUE(flag->Value());
  // With the event started and no other popup in the way, the waiting flag can finally open the
  // offer, which also clears it.
  Open<NoelShopPopup>()->Close();
  Run(1.5);
  auto* offer = Open<NoelIAPPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(flag->Value());
  EXPECT_EQ(TextOf(offer->gameObject(), "Panel/Card/SaleTag/Text"), "-50%");
  offer->Close();
  // Nothing blocks the offer any more during this wait, so only the cleared flag keeps it from
  // opening again.
  Run(1.5);
  EXPECT_EQ(Open<NoelIAPPopup>(), nullptr) << "once per day change";
}

}  // namespace
