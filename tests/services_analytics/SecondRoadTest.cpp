// The second analytics road over the shipped analytics prefab: a record raised through the shipped
// tracking asset reaches the backend with the sink's conversions, after its user properties (as
// they read, without "null" and without "debug"); while the backend is not ready it gives the two
// warnings and reaches nothing. The property kinds' text forms are checked in a table.
#include "engine/core/ContentDir.h"
#include "AnalyticsTestSupport.h"
#include "engine/scene/SceneLoader.h"
#include "services/analytics/FireBaseAnalytic.h"

using namespace game;

namespace {

// Both tests share a fixture whose content root is the shipped content directory, so asset keys
// resolve to shipped objects. The first test follows one road through start-up: it raises a record
// while the ready flag is unset, lets frames run until the flag is set, raises another, and
// compares the backend's event list and property map. The second test needs no start-up: it
// creates variables and property objects under "t/" keys, links them through their variable
// pointer and reads Value() back as text.
class SecondRoadTest : public analyticstest::AnalyticsTest {
 protected:
  engine::EngineConfig MakeConfig() override { return {.contentRoot = engine::ShippedContentDir()}; }
  std::string RemoteFile() override { return ""; }
};

TEST_F(SecondRoadTest, ARecordReachesTheBackendAfterItsUserProperties) {
  ASSERT_NE(engine::SceneLoader::Instantiate("prefabs/services/analytics", scene_), nullptr);
  auto* road = assets().Load<FireBaseAnalyticTrackingBase>("analytics/firebase/tracking");
  ASSERT_NE(road, nullptr);
  assets().Load<StringVariable>("analytics/areas_name")->SetValue("");

  {
    // The inner scope ends this capture before the start-up frames run, so both warnings must come
    // from the early record.
    analyticstest::LogCapture log;
    road->TrackEvent("early", {FireBaseAnalyticParameter("n", 1)});
    EXPECT_TRUE(log.Has("Firebase is not available, user properties will not be set.")) << log.text();
    EXPECT_TRUE(log.Has("Firebase is not available, event will not be logged."));
    EXPECT_TRUE(backend_->events().empty());
  }
  Frames(120);  // the shipped start-up makes the backend ready
  ASSERT_TRUE(assets().Load<BoolVariable>("analytics/is_firebase_initialized")->GetValue());
  // Counted after start-up, so the check below covers just the one new record, whatever was sent
  // before it.
  const size_t before = backend_->events().size();
  assets().Load<IntVariable>("variables/level_current")->SetValue(7);
  // Five parameters go in and three come out in the same order: name, count and ratio land at
  // indices 0, 1 and 2, while won and note vanish.
  road->TrackEvent("booster_try", {FireBaseAnalyticParameter("name", "bomb"), FireBaseAnalyticParameter("count", 2),
                                   FireBaseAnalyticParameter("ratio", 0.5), FireBaseAnalyticParameter("won", true),
                                   FireBaseAnalyticParameter("note", static_cast<const char*>(nullptr))});
  // An ASSERT, because back() on an empty list would be undefined behaviour.
  ASSERT_EQ(backend_->events().size(), before + 1);
  const auto& e = backend_->events().back();
  EXPECT_EQ(e.name, "booster_try");
  ASSERT_EQ(e.parameters.size(), 3u) << "the bool and the missing text are dropped";
  EXPECT_EQ(e.parameters[0].name, "name");
  // std::get throws when another type is held, so this also proves that the int 2 was widened to
  // int64_t.
  EXPECT_EQ(std::get<int64_t>(e.parameters[1].value), 2);
  EXPECT_EQ(std::get<double>(e.parameters[2].value), 0.5);
  EXPECT_EQ(backend_->userProperties().at("level_current"), "7");
  EXPECT_EQ(backend_->userProperties().count("areas_name"), 0u) << "sent empty as it reads (clearing it), not as \"null\"";
  EXPECT_EQ(backend_->userProperties().count("debug"), 0u) << "the second road sends no debug property";
}

TEST_F(SecondRoadTest, PropertyKindsReadAsText) {
  auto* b = assets().Create<BoolVariable>("t/b");
  b->SetValue(true);
  auto* d = assets().Create<DoubleVariable>("t/d");
  auto* t = assets().Create<DateTimeVariable>("t/t");
  auto* boolProp = assets().Create<FireBaseAnalyticUserPropertyBoolVariable>("t/pb");
  boolProp->variable = b;
  auto* doubleProp = assets().Create<FireBaseAnalyticUserPropertyDoubleVariable>("t/pd");
  doubleProp->variable = d;
  auto* timeProp = assets().Create<FireBaseAnalyticUserPropertyDateTimeVariable>("t/pt");
  timeProp->variable = t;
  EXPECT_EQ(boolProp->Value(), "True");
  // Texts carry at most 15 significant digits, so 1.0 / 3 ends after fifteen threes. The exponent
  // form has a capital E, a sign and at least two digits: 1e-7 reads "1E-07".
  for (auto [value, text] : std::vector<std::pair<double, const char*>>{
           {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {-2.5, "-2.5"}, {1e20, "1E+20"}, {1e-7, "1E-07"}}) {
    d->SetValue(value);
    EXPECT_EQ(doubleProp->Value(), text);
  }
  // The fraction has seven digits even when it is zero, and the Utc kind adds the "Z".
  t->SetValue(DateTime::FromFields(2026, 12, 26, 10, 30, 5, 0, DateTimeKind::Utc));
  EXPECT_EQ(timeProp->Value(), "2026-12-26T10:30:05.0000000Z");
  // 2500000 reads as .2500000, so the last field counts ten-millionths of a second. No kind is
  // given here, and no suffix appears.
  t->SetValue(DateTime::FromFields(2026, 12, 26, 10, 30, 5, 2500000));
  EXPECT_EQ(timeProp->Value(), "2026-12-26T10:30:05.2500000");
  EXPECT_EQ(FireBaseAnalyticUserPropertyVariable("k", "v").Value(), "v");
  // The variable pointer is never set, and Value() then gives no value at all instead of a default
  // number.
  auto* unset = assets().Create<FireBaseAnalyticUserPropertyIntVariable>("t/pi");
  EXPECT_EQ(unset->Value(), std::nullopt);
}

}  // namespace
