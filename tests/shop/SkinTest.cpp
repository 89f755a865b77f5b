// Skins: the display order, the current skin's repair (once, never re-entered), a stored id of a
// locked skin, the watch-ad unlock, configs falling back to their first entry, appliers following
// a save, and the shipped sources, configs and screens.
#include <string>
#include <vector>

#include "engine/anim/SkeletonModel.h"
#include "engine/render/SpriteRenderer.h"
#include "shop/skins/SkinConfigs.h"
#include "shop/skins/SkinData.h"
#include "shop/skins/SkinScreens.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "framework/variables/MissionVariable.h"

namespace shoptest {
namespace {

using game::ESkinBuyType;
using game::SkinData;
using game::SkinSource;

class SkinTest : public storetest::StoreServicesTest {
 protected:
  void SetUp() override {
    StoreServicesTest::SetUp();
    a.Boot(SharedStore(), false);
  }
  SkinData* Skin(const std::string& id, bool unlocked, ESkinBuyType buy = ESkinBuyType::none) {
    auto s = std::make_unique<SkinData>();
    s->id = id;
    s->isUnlockDefault = unlocked;
    s->buyType = buy;
    skins_.push_back(std::move(s));
    return skins_.back().get();
  }
  std::vector<std::string> Ids(const std::vector<SkinData*>& list) {
    std::vector<std::string> out;
    for (auto* s : list) out.push_back(s->id);
    return out;
  }
  std::vector<std::unique_ptr<SkinData>> skins_;
};

TEST_F(SkinTest, UnlockedSkinsComeFirstThenWatchAdSkinsThenTheRest) {
  SkinSource source;
  source.id = "src";
  source.listData = {Skin("A", true), Skin("B", false), Skin("C", false, ESkinBuyType::watch_ad), Skin("D", true)};
  source.defaultData = source.listData[0];
  EXPECT_EQ(Ids(source.GetAllData()), (std::vector<std::string>{"A", "D", "C", "B"}));
  EXPECT_EQ(source.GetDataByIndex(0)->id, "A");
  EXPECT_EQ(source.GetDataByIndex(4), nullptr);
  EXPECT_EQ(source.GetDataByIndex(-1), nullptr);
}

TEST_F(SkinTest, AnUnknownOrLockedStoredSkinReadsAsTheDefaultRepairedOnce) {
  SkinSource source;
  source.id = "src";
  source.listData = {Skin("A", false), Skin("B", false)};
  source.defaultData = source.listData[0];
  int changes = 0;
  std::string told, readInside;
  // A listener that reads the current skin again while the repair tells it: no re-entry.
  auto listener = std::function<void(const std::string&)>([&](const std::string& id) {
    ++changes;
    told = id;
    readInside = source.GetCurrentData()->id;
  });
  auto sub = source.OnChanged.Add(game::Delegate<void(const std::string&)>::FromFunction(&listener));
  EXPECT_EQ(source.GetCurrentData()->id, "A");  // nothing stored: the default, nothing written
  EXPECT_EQ(changes, 0);
  game::Data::Set(source.CurrentKey(), std::string("gone"));
  EXPECT_EQ(source.GetCurrentData()->id, "A");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(told, "A");
  EXPECT_EQ(readInside, "A");
  EXPECT_TRUE(source.listData[0]->IsUnlocked());
  EXPECT_EQ(source.GetCurrentData()->id, "A");  // repaired: a second read changes nothing
  EXPECT_EQ(changes, 1);
  game::Data::Set(source.CurrentKey(), std::string("B"));  // a locked skin stored
  EXPECT_EQ(source.GetCurrentData()->id, "A");
  EXPECT_FALSE(source.SetCurrent("B"));  // refused: locked
  EXPECT_FALSE(source.SetCurrent("nope"));
  source.listData[1]->Unlock();
  EXPECT_TRUE(source.SetCurrent("B"));
  EXPECT_EQ(source.GetCurrentData()->id, "B");
}

TEST_F(SkinTest, TheThirdWatchedAdUnlocksOnce) {
  SkinData* skin = Skin("W", false, ESkinBuyType::watch_ad);
  int unlocks = 0;
  auto onUnlock = std::function<void()>([&] { ++unlocks; });
  auto sub = skin->OnUnlockEvent.Add(game::Delegate<void()>::FromFunction(&onUnlock));
  skin->Watch();
  skin->Watch();
  EXPECT_FALSE(skin->IsUnlocked());
  EXPECT_EQ(skin->WatchAdCountCurrent(), 2);
  skin->Watch();
  EXPECT_TRUE(skin->IsUnlocked());
  EXPECT_EQ(unlocks, 1);
  skin->Watch();  // past the last one: counted, no second unlock
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(skin->WatchAdCountCurrent(), 4);
}

TEST_F(SkinTest, ShippedSourcesConfigsAndAppliersFollowASave) {
  auto* bricks = a.Asset<SkinSource>("rewards/owners/skins_brick");
  auto* kings = a.Asset<SkinSource>("rewards/owners/skins_character");
  ASSERT_TRUE(bricks && kings);
  EXPECT_EQ(bricks->GetCurrentData()->id, "skin_brick_classic");
  EXPECT_EQ(kings->GetCurrentData()->id, "skin_king_royal");
  auto* red = a.Asset<game::SpritesSkinConfig>("shop/skins/brick_red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Current()->SkinSprite()->key(), "sprites/board/piece_red");
  auto* kingConfig = a.Asset<game::SpineSkinConfig>("shop/skins/king_config");
  EXPECT_EQ(kingConfig->GetDataById("no such skin")->skinName, "default");  // the first entry
  // Every king skin the config names is a skin of the king's skeleton.
  for (const auto& entry : kingConfig->listData)
    EXPECT_NE(kingConfig->SkeletonAsset()->model()->FindSkin(entry.skinName), nullptr) << entry.skinName;

  // An applier on a sprite follows the save at once, enabled or not.
  engine::GameObject* piece = a.engine->world().CreateScene("board")->CreateObject("Piece");
  auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
  auto* setup = piece->AddComponent<game::SpriteSkinSetup>();
  setup->config = red;
  setup->model = renderer;
  setup->Awake();
  setup->Apply();
  EXPECT_EQ(renderer->sprite->key(), "sprites/board/piece_red");
  piece->SetActive(false);
  a.Asset<SkinData>("shop/skins/skin_brick_gem")->Unlock();
  ASSERT_TRUE(bricks->SetCurrent("skin_brick_gem"));
  EXPECT_EQ(renderer->sprite->key(), "sprites/skins/bricks/skin_brick_gem_red");
}

}  // namespace
}  // namespace shoptest
