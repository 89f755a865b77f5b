// The analytics vocabularies: values and the names reports send, including the historical
// spellings, and that data files name members the same way.
#include <gtest/gtest.h>

#include "engine/reflect/Codec.h"
#include "app/GameTypes.h"
#include "services/analytics/TrackingEnum.h"

using namespace game;

// Pins the enum members to the exact texts that reports and data files use, and some of them to
// their numbers. The first two tests go from value to name through ToName; the last goes through
// the engine's Codec in both directions. Since the member name is itself the text sent, correcting
// a spelling in the enum would change the reports and fail here.
TEST(Vocabulary, PlacementValuesAndNames) {
  struct Case {
    EPlacement value;
    int32_t number;
    const char* name;
  } cases[] = {{EPlacement::none, 0, "none"},
               {EPlacement::gameplay, 9, "gameplay"},
               {EPlacement::stater_pack_popup, 31, "stater_pack_popup"},
               {EPlacement::win_starter__pack_button, 55, "win_starter__pack_button"},
               {EPlacement::daily_calender_challenge_popup, 60, "daily_calender_challenge_popup"},
               {EPlacement::inter_level_win, 61, "inter_level_win"},
               {EPlacement::iap_batle_pass_in_shop, 76, "iap_batle_pass_in_shop"},
               {EPlacement::home_world_cup_pack_button, 78, "home_world_cup_pack_button"}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.value), c.number) << c.name;
    EXPECT_EQ(ToName(c.value), c.name);
  }
  // The count is used as a value outside the set; ToName must answer it with an empty text.
  EXPECT_EQ(ToName(static_cast<EPlacement>(kPlacementCount)), "");
}

TEST(Vocabulary, OtherSetsSendMemberNames) {
  EXPECT_EQ(ToName(EResourceName::skin_brick), "skin_brick");
  // The number is pinned next to the name, so inserting a member ahead of this one is noticed.
  EXPECT_EQ(static_cast<int32_t>(EResourceName::skin_brick), 13);
  EXPECT_EQ(ToName(EResourceReason::free), "free");
  EXPECT_EQ(ToName(ELevelResult::tutorial), "tutorial");
  EXPECT_EQ(ToName(ELevelLoseBy::out_of_time), "out_of_time");
  EXPECT_EQ(ToName(EFeatureName::daily_mission), "daily_mission");
  EXPECT_EQ(ToName(EFeatureCloseType::go_to_mission), "go_to_mission");
  EXPECT_EQ(ToName(EAdPlatform::admob), "admob");
}

TEST(Vocabulary, DataFilesNameMembersAsReportsDo) {
  // Registration comes before the codec is used to turn names into values.
  RegisterGameTypes();
  // Starts at another member, so the later comparison proves that Read stored the parsed value.
  EPlacement p = EPlacement::none;
  engine::LoadContext ctx("test");
  engine::Codec<EPlacement>::Read(p, "inter_level_win", ctx, "placement");
  EXPECT_EQ(p, EPlacement::inter_level_win);
  engine::SaveContext save;
  // Writing gives the member's name, not its number, so saved data matches what reports send.
  EXPECT_EQ(engine::Codec<EPlacement>::Write(EPlacement::tut_coin, save), "tut_coin");
}
