#pragma once
// The assets a tracking sink reads from (event, backend-ready flag, area and race variables with
// their tracking parameters in the user property) and the wiring of a sink to them.
#include "services/analytics/TrackingSystem.h"
#include "services_analytics/AnalyticsTestSupport.h"

namespace testsupport {

class AnalyticsSinkTest : public analyticstest::AnalyticsTest {
 protected:
  void CreateSinkAssets() {
    event_ = assets().Create<game::TrackingEvent>("analytics/tracking_event");
    ready_ = assets().Create<game::BoolVariable>("analytics/ready");
    areas_ = assets().Create<game::StringVariable>("analytics/areas_name");
    race_ = assets().Create<game::IntVariable>("analytics/lava_quest_level");
    auto* pArea = assets().Create<game::TrackingVariable>("analytics/p_area");
    pArea->key = "areas_name";
    pArea->type = game::EParameterType::String;
    pArea->stringValue = areas_;
    auto* pRace = assets().Create<game::TrackingVariable>("analytics/p_race");
    pRace->key = "lava_quest_level";
    pRace->type = game::EParameterType::Integer;
    pRace->integerValue = race_;
    props_ = assets().Create<game::UserProperty>("analytics/user_property");
    props_->variables = {pArea, pRace};
  }
  void WireSink(game::TrackingSystem& s, bool realtime) {
    s.isFirebaseAvailable = ready_;
    s.userProperty = props_;
    s.trackingEvent = event_;
    s.isLogEventInRealtime = realtime;
    s.areasName = areas_;
    s.lavaQuestLevel = race_;
  }

  game::TrackingEvent* event_ = nullptr;
  game::BoolVariable* ready_ = nullptr;
  game::StringVariable* areas_ = nullptr;
  game::IntVariable* race_ = nullptr;
  game::UserProperty* props_ = nullptr;
};

}  // namespace testsupport
