// Reward groups: items per reward, the timed announcements on unscaled time, completion in every
// case (empty group, no event, a second claim, a disabled group) and the chest's open state.
#include "EffectsFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "ui/rewardgroups/RewardGroupUI.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;

namespace fxtest {
namespace {

// Checks reward groups by recording what they announce: the listener added in SetUp stores each
// CollectRewardInfo together with the seconds since claimedAt. MakeGroup builds a group around the
// inactive item template, the group's own SetUp fills its row, and Claim starts the announcements,
// which then come as frames are run. The records grow over all claims of a test, so tests that
// compare several runs clear them in between.
class RewardGroupTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    event = NewAsset<CollectRewardEvent>();
    sub = event->Listen([this](const CollectRewardInfo& info) {
      announced.push_back(Now() - claimedAt);
      infos.push_back(info);
    });
    // The item template: an icon and an amount.
    itemTemplate = Box("RewardItem", nullptr, {0, 0}, {160, 160});
    auto* item = itemTemplate->AddComponent<RewardUI>();
    GameObject* icon = ImageBox("Icon", itemTemplate, {0, 0});
    GameObject* text = Box("Value", itemTemplate, {0, -60});
    text->AddComponent<engine::Text>();
    item->icon = icon->GetComponent<engine::Image>();
    item->txtValue = text->GetComponent<engine::Text>();
    itemTemplate->SetActive(false);
    coinIcon = engine_->assets().Load<engine::Sprite>("sprites/gem");
    overrideIcon = engine_->assets().Load<engine::Sprite>("sprites/star");
    coin = NewAsset<RewardCoinData>();
    coin->type = ERewardType::Coin;
    coin->count = 100;
    coin->icon = coinIcon;
    heart = NewAsset<RewardHeartData>();
    heart->type = ERewardType::Heart;
    heart->count = 5;
    key = NewAsset<RewardData>();
    key->type = ERewardType::Key;
    key->count = 3;
    key->isNotShowText = true;
  }
  template <class T = RewardGroupUI>
  T* MakeGroup() {
    GameObject* o = Box("Group", nullptr, {0, 100}, {600, 200});
    GameObject* content = Box("Content", o, {0, 100}, {600, 200});
    T* g = o->AddComponent<T>();
    g->template_ = itemTemplate->GetComponent<RewardUI>();
    g->content = content;
    g->onCollectRewardEvent = event;
    Frames();
    return g;
  }
  void Claim(RewardGroupUI* g, std::function<void()> done) {
    // Stamped before the call, because the first item is announced inside CreateResource and would
    // otherwise be timed against the previous claim.
    claimedAt = Now();
    g->CreateResource(std::move(done));
  }

  CollectRewardEvent* event = nullptr;
  Subscription sub;
  GameObject* itemTemplate = nullptr;
  engine::Sprite* coinIcon = nullptr;
  engine::Sprite* overrideIcon = nullptr;
  RewardData* coin = nullptr;
  RewardData* heart = nullptr;
  RewardData* key = nullptr;
  double claimedAt = 0;
  std::vector<double> announced;
  std::vector<CollectRewardInfo> infos;
};

TEST_F(RewardGroupTest, ItemsShowTheirRewardsWithTheCoinOverrideAndHiddenAmounts) {
  RewardGroupUI* g = MakeGroup();
  g->SetUp({coin, heart, key}, overrideIcon);
  ASSERT_EQ(g->Items().size(), 3u);
  EXPECT_EQ(g->Items()[0]->icon->sprite.Get(), overrideIcon);
  EXPECT_EQ(g->Items()[0]->txtValue->text(), "100");
  EXPECT_TRUE(g->Items()[0]->txtValue->gameObject()->activeSelf());
  EXPECT_EQ(g->Items()[1]->Data(), heart);
  EXPECT_FALSE(g->Items()[2]->txtValue->gameObject()->activeSelf()) << "text hidden";
  // A new set-up replaces the items.
  g->SetUp({heart}, nullptr);
  // Gives the replaced items a frame to be destroyed, so the content holds one child and not four.
  Frames();
  EXPECT_EQ(g->Items().size(), 1u);
  EXPECT_EQ(g->Content()->children().size(), 1u);
}

TEST_F(RewardGroupTest, ThreeItemsAreAnnouncedAQuarterSecondApartEvenAtTimeScaleZero) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    announced.clear();
    infos.clear();
    engine::Time::SetTimeScale(scale);
    RewardGroupUI* g = MakeGroup();
    g->SetUp({coin, heart, key}, nullptr);
    double doneAt = -1;
    int completions = 0;
    Claim(g, [&] {
      ++completions;
      doneAt = Now() - claimedAt;
    });
    RunUntil([&] { return completions > 0; }, 2);
    ASSERT_EQ(announced.size(), 3u);
    // The first item comes with the claim itself, so there is no frame of slack here. Later waits
    // can only end on a frame, hence the tolerance of one 10 ms step.
    EXPECT_NEAR(announced[0], 0.0, 1e-9);
    EXPECT_NEAR(announced[1], 0.25, kDt + 1e-6);
    EXPECT_NEAR(announced[2], 0.5, kDt + 1e-6);
    // Completion waits one more interval after the last item: 3 * 0.25 = 0.75 s, not 0.5 s.
    EXPECT_NEAR(doneAt, 0.75, kDt + 1e-6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(infos[1].rewardData.Get(), heart);
    EXPECT_EQ(infos[1].template_.Get(), g->Items()[1]->gameObject());
    EXPECT_EQ(infos[1].posGroup, g->transform().position());
    engine::Destroy(g->gameObject());
    Frames();
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(RewardGroupTest, EveryClaimCompletesAtOnceWhenThereIsNothingToAnnounce) {
  RewardGroupUI* empty = MakeGroup();
  empty->SetUp({}, nullptr);
  int completions = 0;
  // The callback runs inside CreateResource in both cases here, without a frame, so a caller
  // waiting on it is not held up by an empty group or a missing event.
  Claim(empty, [&] { ++completions; });
  EXPECT_EQ(completions, 1) << "empty group";
  RewardGroupUI* silent = MakeGroup();
  silent->onCollectRewardEvent = nullptr;
  silent->SetUp({coin}, nullptr);
  // Called directly because Claim does not pass the second argument, which asks for the content to
  // be cleared afterwards.
  silent->CreateResource([&] { ++completions; }, true);
  EXPECT_EQ(completions, 2) << "no collect event";
  Frames();
  EXPECT_TRUE(silent->Content()->children().empty()) << "cleared after create";
  EXPECT_TRUE(announced.empty());
}

TEST_F(RewardGroupTest, ClaimingAgainRestartsAndStillCompletesTheFirstClaim) {
  RewardGroupUI* g = MakeGroup();
  g->SetUp({coin, heart, key}, nullptr);
  std::vector<std::string> done;
  Claim(g, [&] { done.push_back("first"); });
  // Two announcements put this at about 0.25 s, with the third item and the completion still to
  // come.
  RunUntil([&] { return announced.size() == 2; });
  announced.clear();
  infos.clear();
  Claim(g, [&] { done.push_back("second"); });
  // The list stays empty through the restart: the first callback is kept and runs at the end of
  // the new pass, just ahead of the second. So the wait ends 0.75 s after the second claim, not at
  // the claim itself.
  RunUntil([&] { return !done.empty(); });
  ASSERT_EQ(infos.size(), 3u) << "restarted from the first item";
  EXPECT_EQ(infos[0].rewardData.Get(), coin);
  EXPECT_NEAR(Now() - claimedAt, 0.75, kDt + 1e-6);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  // A full second is longer than a whole pass, so a leftover of the first one would show up as a
  // third entry.
  Frames(100);
  EXPECT_EQ(done.size(), 2u);
}

TEST_F(RewardGroupTest, ADisabledGroupStopsAnnouncingButStillCompletes) {
  RewardGroupUI* g = MakeGroup();
  g->SetUp({coin, heart, key}, nullptr);
  int completions = 0;
  Claim(g, [&] { ++completions; });
  // At 0.05 s only the first item is out, as the second is due at 0.25 s.
  Frames(5);
  // Disabling runs the callback at once, before any further frame, and drops the two items left.
  g->gameObject()->SetActive(false);
  EXPECT_EQ(completions, 1);
  Frames(100);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(completions, 1);
}

TEST_F(RewardGroupTest, AnOpenChestClosesOnAPressOutsideAndStaysOpenOnItsItems) {
  ChestRewardUI* chest = MakeGroup<ChestRewardUI>();
  chest->gameObject()->AddComponent<engine::Image>();  // the chest picture takes the pointer
  chest->SetUp({coin, heart}, nullptr);
  EXPECT_FALSE(chest->Content()->activeSelf());
  chest->Open();
  ASSERT_TRUE(chest->IsOpen());
  Frames();
  auto& ui = engine_->ui();
  auto screenOf = [&](GameObject* o) { return o->GetComponent<engine::RectTransform>()->ScreenRect().Center(); };
  engine::GameObject* item = chest->Items()[0]->gameObject()->Find("Icon");
  GameObject* hit = ui.Raycast(screenOf(item));
  ASSERT_NE(hit, nullptr);
  // Makes sure of the target before pressing: the icon's parent is the item, and the item's parent
  // is the content.
  ASSERT_EQ(hit->parent()->parent(), chest->Content()) << "the press lands on an item's icon";
  engine_->input().PointerDown(screenOf(item));
  Frames();
  engine_->input().PointerUp();
  Frames();
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_TRUE(chest->Content()->activeSelf());
  engine_->input().PointerDown({40, 40});
  Frames();
  engine_->input().PointerUp();
  Frames();
  EXPECT_FALSE(chest->IsOpen());
  EXPECT_FALSE(chest->Content()->activeSelf());
  // Claiming announces the items and leaves the row hidden.
  chest->Open();
  int completions = 0;
  Claim(chest, [&] { ++completions; });
  EXPECT_FALSE(chest->Content()->activeSelf());
  RunUntil([&] { return completions == 1; });
  // Exactly the two items of this claim: opening, pressing and closing announced nothing.
  EXPECT_EQ(infos.size(), 2u);
}

}  // namespace
}  // namespace fxtest
