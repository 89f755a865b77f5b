// The claim popup and its manager: a claim is granted exactly once, whether the player claims
// (twice, quickly), closes the popup, or the popup goes before either; it is never lost when no
// popup can show it.
#include <gtest/gtest.h>

#include "GrantFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "support/LogCheck.h"

using namespace game;
using namespace granttest;

// Runs the claim flow on small assets written in SetUp: ClaimRewardManager listens to the claim
// event and shows ClaimRewardPopup through the overlay PopupManager, and the rewards reach
// UserData when the popup is claimed or left. The tests compare both the balance and the reports
// list, which gets an entry per reward granted, so paying twice is caught as well as not paying.
// The claim manager needs a frame before it hears the event, and the popup needs an overlay that
// holds its template.
class ClaimTest : public GrantTest {
 protected:
  void SetUp() override {
    GrantTest::SetUp();
    WriteAsset("anim/fade", {{"type", "FadePopupAnimation"}});
    WriteAsset("claim/event", {{"type", "ObjectGameEventCustom"}});
    WriteAsset("claim/home", {{"type", "GameEvent"}});
    WriteAsset("claim/icon", {{"type", "Sprite"}, {"shape", "circle"}, {"width", 120}, {"height", 90}});
    // The txtDescription and icon fields are given by child name, so they have to match the names
    // under children.
    WriteAsset("claim/popup",
               {{"name", "ClaimRewardPopup"},
                {"components",
                 {{{"type", "Canvas"}},
                  {{"type", "ClaimRewardPopup"},
                   {"animationAsset", "anim/fade"},
                   {"animationTarget", ""},
                   {"rewardManager", "rm/reward_manager"},
                   {"txtDescription", "Description"},
                   {"icon", "Icon"}}}},
                {"children",
                 {{{"name", "Description"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
                  {{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}});
    scene = engine_->world().CreateScene("services");
  }

  PopupManager* AddOverlay(bool withTemplate = true) {
    engine::GameObject* o = scene->CreateObject("Overlay");
    // Inactive while it is set up, so the layer does not wake with its type and templates unset;
    // AddClaimManager does the same with its events.
    o->SetActive(false);
    o->AddComponent<engine::Canvas>();
    auto* m = o->AddComponent<PopupManager>();
    m->managerType = EPopupManagerType::Overlay;
    if (withTemplate) m->popupTemplates = {"claim/popup"};
    o->SetActive(true);
    return m;
  }
  ClaimRewardManager* AddClaimManager() {
    engine::GameObject* o = scene->CreateObject("ClaimRewardManager");
    o->SetActive(false);
    auto* c = o->AddComponent<ClaimRewardManager>();
    c->collectRewardEvent = Load<ObjectGameEventCustom>("claim/event");
    c->gotoHomeEvent = Load<GameEvent>("claim/home");
    c->rewardManager = manager;
    o->SetActive(true);
    Frames();  // Start: the manager initialises and subscribes
    return c;
  }
  /// Raises the claim event as a bought pack does: 100 coins and 2 stars.
  void RaiseClaim(engine::Sprite* icon = nullptr, int coinsToGrant = 100) {
    ClaimRewardPopupData d;
    d.rewards = {engine::Ref<RewardData>(Make<RewardCoinData>(ERewardType::Coin, coinsToGrant)),
                 engine::Ref<RewardData>(Make<RewardStarData>(ERewardType::Star, 2))};
    d.reason = EResourceReason::purchase;
    d.placement = "stater_pack_popup";
    d.description = "Starter pack";
    d.icon = icon;
    // The payload ends with this function, while the popup pays frames later, so a listener must
    // take over what it needs before Raise returns.
    Load<ObjectGameEventCustom>("claim/event")->Raise(&d);
  }
  ClaimRewardPopup* Popup(PopupManager* overlay) { return overlay->GetPopup<ClaimRewardPopup>(); }
  // Turns seconds into frames of 0.02 s; adding 0.5 rounds to the nearest count, so 0.5 s gives 25
  // frames and 0.1 s gives 5.
  void Run(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
  int CoinReports() const {
    return static_cast<int>(std::count_if(reports.begin(), reports.end(), [](const Report& r) { return r.name == "coin"; }));
  }

  engine::Scene* scene = nullptr;
};

TEST_F(ClaimTest, ADoubleTapOnClaimGrantsTheListOnce) {
  PopupManager* overlay = AddOverlay();
  AddClaimManager();
  int home = 0;
  Subscription sub = Load<GameEvent>("claim/home")->Listen([&] { ++home; });
  RaiseClaim();
  Run(0.5f);
  ClaimRewardPopup* popup = Popup(overlay);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(home, 1) << "the player is taken home first";
  EXPECT_EQ(UserData::Coin(), 0) << "nothing before the claim";

  popup->Claim();
  popup->Claim();
  Run(0.1f);
  popup->Claim();  // while it fades out
  Run(1);
  EXPECT_EQ(UserData::Coin(), 100);
  EXPECT_EQ(UserData::Star(), 2);
  // The whole list is compared, so a second grant would fail here even if the balance were right.
  EXPECT_EQ(reports, (std::vector<Report>{{"currency", "coin", 100, "purchase", "stater_pack_popup"},
                                          {"currency", "star", 2, "purchase", "stater_pack_popup"}}));
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "claiming closes the popup";
}

TEST_F(ClaimTest, EveryWayOfLeavingThePopupGrantsTheListOnce) {
  struct Case {
    const char* how;
    std::function<void(PopupManager*, ClaimRewardPopup*)> leave;
  };
  const std::vector<Case> cases = {
      {"its close button", [](PopupManager*, ClaimRewardPopup* p) { p->Close(); }},
      {"the manager dismissing it", [](PopupManager* m, ClaimRewardPopup* p) { m->Dismiss(p); }},
      {"the manager dismissing everything", [](PopupManager* m, ClaimRewardPopup*) { m->DismissAll(); }},
      {"the popup layer being destroyed", [](PopupManager* m, ClaimRewardPopup*) { engine::Destroy(m->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Balance and reports carry over from one case to the next, and each case expects exactly 100
    // coins and one coin report.
    UserData::SetCoin(0);
    reports.clear();
    PopupManager* overlay = AddOverlay();
    // Reads as null once the object is gone, so the clean-up below does not destroy the layer
    // twice.
    engine::Ref<engine::GameObject> layer(overlay->gameObject());  // one case destroys it
    ClaimRewardManager* claims = AddClaimManager();
    RaiseClaim();
    Run(0.5f);
    ClaimRewardPopup* popup = Popup(overlay);
    ASSERT_NE(popup, nullptr);
    c.leave(overlay, popup);
    Run(1);
    EXPECT_EQ(UserData::Coin(), 100);
    EXPECT_EQ(CoinReports(), 1);
    // Removing the manager and the layer could itself set off a grant, so the balance is checked
    // again afterwards. It also leaves only one claim manager listening in the next case.
    engine::Destroy(claims->gameObject());
    if (engine::GameObject* still = layer.Get()) engine::Destroy(still);
    Frames();
    EXPECT_EQ(UserData::Coin(), 100) << "nothing more when everything goes";
  }
}

TEST_F(ClaimTest, ASecondClaimWhileOneIsShownGrantsTheFirstBeforeReplacingIt) {
  PopupManager* overlay = AddOverlay();
  AddClaimManager();
  RaiseClaim(nullptr, 100);
  Run(0.5f);
  RaiseClaim(nullptr, 40);
  Run(0.5f);
  // Being replaced counts as leaving: the first 100 are paid when the second claim takes over the
  // popup, while its 40 wait for Claim.
  EXPECT_EQ(UserData::Coin(), 100) << "the first claim is not lost";
  Popup(overlay)->Claim();
  Run(1);
  EXPECT_EQ(UserData::Coin(), 140);
  EXPECT_EQ(CoinReports(), 2);
}

TEST_F(ClaimTest, AClaimNoPopupCanShowIsGrantedDirectly) {
  testsupport::ExpectLoggedError("PopupManager 'Overlay' not found.");
  testsupport::ExpectLoggedError("[ClaimRewardManager]");
  AddClaimManager();  // no popup layer at all
  RaiseClaim();
  // No frame is run: with no layer to show a popup, the grant happens inside the raise.
  EXPECT_EQ(UserData::Coin(), 100);
  EXPECT_TRUE(Logged("[ClaimRewardManager] no \"Overlay\" popup manager"));

  // The layer exists this time but has no template to build the popup from, so a different error
  // is logged and the second 100 makes 200.
  AddOverlay(false);  // a layer without the popup's template
  RaiseClaim();
  Run(0.2f);
  EXPECT_EQ(UserData::Coin(), 200);
  EXPECT_TRUE(Logged("[ClaimRewardManager] the claim popup could not be shown"));
  EXPECT_EQ(CoinReports(), 2);
}

TEST_F(ClaimTest, ThePopupShowsTheDescriptionAndTheIconOnlyWhenGiven) {
  PopupManager* overlay = AddOverlay();
  AddClaimManager();
  RaiseClaim(Load<engine::Sprite>("claim/icon"));
  Run(0.5f);
  ClaimRewardPopup* popup = Popup(overlay);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtDescription->text(), "Starter pack");
  engine::Image* icon = popup->icon.Get();
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{120, 90}));
  popup->Claim();
  Run(1);
  RaiseClaim();
  Run(0.5f);
  // The pointer was taken during the first claim, so this relies on the closed popup being shown
  // again and not rebuilt. The icon of the earlier claim must not stay visible.
  EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(ClaimTest, AClaimEventWithoutAClaimPayloadIsIgnored) {
  AddOverlay();
  AddClaimManager();
  // A reward can be raised on this event but is not a claim, so the manager must check the type
  // before using the pointer; null is tried next.
  RewardCoinData notAClaim(ERewardType::Coin, 100);
  Load<ObjectGameEventCustom>("claim/event")->Raise(&notAClaim);
  Load<ObjectGameEventCustom>("claim/event")->Raise(nullptr);
  Run(0.5f);
  EXPECT_EQ(UserData::Coin(), 0);
  EXPECT_TRUE(Logged("[ClaimRewardManager] a claim event without a ClaimRewardPopupData was ignored"));
}
