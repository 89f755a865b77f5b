// The gift-code list: configured codes always known, the remote text read strictly and merged
// again when it changes, bad entries dropped one by one, and no code text in the log.
#include <gtest/gtest.h>

#include "events/giftcode/GiftCodeData.h"
#include "board/boosters/RewardBoosterData.h"
#include "LiveEventsFixture.h"

using namespace game;

namespace {

// Feeds a gift-code source with remote texts and checks which codes it then knows. SetUp writes a
// small set of assets, one configured code among them, and g/source ties them together. Code and
// List build the remote JSON, Remote puts it into the string variable, and the next Get on the
// source reads and merges it. A lookup therefore has to follow each new text before its codes or
// its log lines can be checked.
class GiftCodeDataTest : public liveevents::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Written without a value, so each test starts with no remote text.
    WriteAsset("g/remote", {{"type", "StringVariable"}});
    WriteAsset("g/coin", {{"type", "Sprite"}, {"shape", "circle"}, {"width", 8}, {"height", 8}, {"color", "#ffcc00"}});
    WriteAsset("g/r", {{"type", "RewardCoinData"}, {"id", "g_r"}, {"rewardType", "Coin"}, {"count", 10}});
    WriteAsset("g/local", {{"type", "GiftCodeData"}, {"code", "LOCAL1"}, {"listReward", {"g/r"}}});
    WriteAsset("g/skin", {{"type", "BrickSkinData"}, {"id", "brick_gold"}});
    WriteAsset("g/skins", {{"type", "BrickSkinSource"}, {"id", "skins"}, {"defaultData", "g/skin"}, {"listData", {"g/skin"}}});
    // A remote reward names its icon and skin by short id; the source resolves them through
    // rewardIcons and listSkinBrick. "coin" leads to g/coin and "brick_gold" to g/skin.
    WriteAsset("g/source", {{"type", "GiftCodeSource"}, {"id", "codes"}, {"giftCodeRemote", "g/remote"},
                            {"listSkinBrick", "g/skins"}, {"listData", {"g/local"}}, {"rewardIcons", {"g/coin"}}});
  }
  GiftCodeSource* Source() { return Load<GiftCodeSource>("g/source"); }
  void Remote(const std::string& text) { Load<StringVariable>("g/remote")->SetValue(text); }
  // Pastes its arguments in as raw JSON without escaping. A non-empty extra has to end with a
  // comma, because listReward follows it directly.
  static std::string Code(const std::string& code, const std::string& rewards, const std::string& extra = "") {
    return R"({"code":")" + code + R"(",)" + extra + R"("listReward":[)" + rewards + "]}";
  }
  static std::string List(const std::vector<std::string>& entries) {
    std::string s = R"({"listData":[)";
    // A comma goes before each entry but the first, so an empty list still gives valid JSON.
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? "," : "") + entries[i];
    return s + "]}";
  }
};

TEST_F(GiftCodeDataTest, ConfiguredCodesCountWithoutRemoteTextAndTheRemoteListMergesWhenItChanges) {
  EXPECT_NE(Source()->Get("LOCAL1"), nullptr) << "no remote text yet";
  EXPECT_EQ(Source()->Get("GIFT100"), nullptr);
  // Type 12 becomes Noel_Point, and the icon is looked up by name among the source's icons.
  Remote(List({Code("gift100", R"({"type":12,"count":100,"icon":"coin"})")}));
  GiftCodeData* gift = Source()->Get("GIFT100");
  ASSERT_NE(gift, nullptr) << "a later text is seen; lower case becomes capitals";
  ASSERT_EQ(gift->ListReward().size(), 1u);
  EXPECT_EQ(gift->ListReward()[0]->Type(), ERewardType::Noel_Point);
  EXPECT_EQ(gift->ListReward()[0]->Icon(), Load<engine::Sprite>("g/coin"));
  // The receive count is stored under the code in capitals, so the spelling in the remote text
  // does not change the key.
  EXPECT_EQ(gift->ReceiveCountKey(), "GIFT100_receive_count");
  EXPECT_NE(Source()->Get("LOCAL1"), nullptr);
  // The new text replaces the old remote list instead of adding to it, so GIFT100 goes. A code
  // with an empty reward list is still accepted.
  Remote(List({Code("OTHER", "")}));
  EXPECT_EQ(Source()->Get("GIFT100"), nullptr);
  EXPECT_NE(Source()->Get("OTHER"), nullptr);
  EXPECT_EQ(Logged().find("GIFT100"), std::string::npos) << "no code in the log";
  EXPECT_EQ(Logged().find("OTHER"), std::string::npos);
}

TEST_F(GiftCodeDataTest, RedeemLimits) {
  // The third entry repeats the configured LOCAL1 with another reward, to show which of the two
  // wins.
  Remote(List({Code("ONCE", "", R"("isMultiRedeem":false,"receiveCountMax":5,)"),
               Code("THRICE", "", R"("isMultiRedeem":true,"receiveCountMax":3,)"),
               Code("LOCAL1", R"({"type":1,"count":999})")}));
  GiftCodeData* once = Source()->Get("ONCE");
  ASSERT_NE(once, nullptr);
  // One receipt uses the code up although receiveCountMax is 5, because isMultiRedeem is false.
  once->Receive();
  EXPECT_FALSE(once->IsCanReceive()) << "single use whatever its limit says";
  GiftCodeData* thrice = Source()->Get("THRICE");
  ASSERT_NE(thrice, nullptr);
  // The check comes before each receipt: it holds at counts 0, 1 and 2 and fails once the count
  // reaches the limit of 3.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(thrice->IsCanReceive());
    thrice->Receive();
  }
  EXPECT_FALSE(thrice->IsCanReceive());
  // Compares pointers: the lookup must return the configured asset itself, not an entry built from
  // the remote text.
  EXPECT_EQ(Source()->Get("LOCAL1"), Load<GiftCodeData>("g/local")) << "the first of two equal codes: the configured one";
}

TEST_F(GiftCodeDataTest, TextEscapedOnceMoreIsReadAfterTheCleanUp) {
  // In this raw string the backslashes are real characters. A backslash before a quote outside a
  // string is not JSON, so the text can be read only once that layer is removed.
  Remote(R"({\"listData\":[\n{\"code\":\"SNOW\",\"listReward\":[{\"type\":3,\"count\":2,\"id\":\"Bomb\"}]}]})");
  GiftCodeData* snow = Source()->Get("SNOW");
  ASSERT_NE(snow, nullptr);
  // Type 3 must build a booster reward, with the id choosing the booster. at(0) throws on an empty
  // list, which fails the test instead of reading past the end.
  auto* bomb = dynamic_cast<RewardBoosterData*>(snow->ListReward().at(0));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->boosterType, EBoosterType::Bomb);
  // Valid text whose strings hold escapes is read as it stands.
  Remote(List({Code("QUOTE", R"({"type":1,"count":5,"icon":""})", R"("note":"a \"quoted\" \\ word",)")}));
  // Stripping backslashes here would end the note at its inner quote and make the text unreadable,
  // so the clean-up must not touch text that already parses.
  EXPECT_NE(Source()->Get("QUOTE"), nullptr);
}

TEST_F(GiftCodeDataTest, EachBadEntryIsDroppedAloneByIndex) {
  // Each row has one thing wrong, and its name is printed on failure. The icon rows show that an
  // icon is a name from the list and never a path.
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"icon path", R"({"type":1,"count":5,"icon":"sprites/rewards/coin"})"},
      {"icon parent", R"({"type":1,"count":5,"icon":".."})"},
      {"unknown icon", R"({"type":1,"count":5,"icon":"nothing"})"},
      {"type 0", R"({"type":0,"count":5})"},
      {"type 99", R"({"type":99,"count":5})"},
      {"count 0", R"({"type":1,"count":0})"},
      {"count -5", R"({"type":1,"count":-5})"},
      {"count huge", R"({"type":1,"count":100000000})"},
      {"unknown skin", R"({"type":11,"count":1,"id":"brick_none"})"},
      {"unknown booster", R"({"type":3,"count":1,"id":"Rocket"})"},
      {"count as text", R"({"type":1,"count":"5"})"},
  };
  std::vector<std::string> entries;
  // Row i becomes code BADi at position i of the list, so the index in a log line leads back to
  // its row.
  for (size_t i = 0; i < bad.size(); ++i) entries.push_back(Code("BAD" + std::to_string(i), bad[i].second));
  entries.push_back(Code("LIMIT0", "", R"("receiveCountMax":0,)"));
  // A JSON string where an object belongs: the entry has no code at all and must still be skipped
  // alone.
  entries.push_back(R"("not an object")");
  // Placed last, so it is found only if reading goes on past each of the bad entries.
  entries.push_back(Code("SKIN", R"({"type":11,"count":1,"id":"brick_gold"})"));
  Remote(List(entries));
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(Source()->Get("BAD" + std::to_string(i)), nullptr) << bad[i].first;
  EXPECT_EQ(Source()->Get("LIMIT0"), nullptr);
  EXPECT_NE(Source()->Get("SKIN"), nullptr) << "the entries after the bad ones are kept";
  EXPECT_NE(Logged().find("listData[0] skipped"), std::string::npos);
  // The eleven bad rows take indexes 0 to 10 and LIMIT0 takes 11, so 12 is the entry that is not
  // an object.
  EXPECT_NE(Logged().find("listData[12] skipped"), std::string::npos);
  EXPECT_EQ(Logged().find("BAD"), std::string::npos);
}

TEST_F(GiftCodeDataTest, UnreadableTextKeepsTheConfiguredCodesAndLogsOnlyWhere) {
  // Cut short, and a number beyond a double's range (the parser throws no parse error for that one).
  const std::vector<std::pair<std::string, std::string>> texts = {
      {R"({"listData":[{"code":"SECRET7",)", "unreadable at byte"},
      {R"({"listData":[{"code":"SECRET7","receiveCountMax":1e399}]})", "unreadable ("},
  };
  for (const auto& [text, logged] : texts) {
    SCOPED_TRACE(text);
    Remote(text);
    // This lookup makes the source read the text, so it must come before the log is checked.
    EXPECT_NE(Source()->Get("LOCAL1"), nullptr);
    EXPECT_EQ(Source()->Get("SECRET7"), nullptr);
    EXPECT_NE(Logged().find("[GiftCode] json parse failed: " + logged), std::string::npos);
    // The parse message may give the place of the error but not the text around it, which would
    // reveal the code.
    EXPECT_EQ(Logged().find("SECRET7"), std::string::npos);
  }
}

TEST(GiftCodeNormalize, KeepsCapitalsAndDigits) {
  // Letters become capitals, digits stay, and the hyphen and the space are dropped.
  EXPECT_EQ(GiftCodeSource::NormalizeCode("xmas-2026 ok"), "XMAS2026OK");
  // The accented letter is not folded to E; it is dropped like the dots, the slash and the
  // underscore, which leaves the digit.
  EXPECT_EQ(GiftCodeSource::NormalizeCode("../é_1"), "1");
}

}  // namespace
