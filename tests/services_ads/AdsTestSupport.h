/*
 * Ties one engine to in-process ad, attribution and consent services for the length of a single
 * test. SetUp hands those services to static platform holders as raw pointers, so the fixture's
 * members own them and TearDown has to clear the holders. Tests build assets through Create, Unit
 * and Milestone, start ad units with StartUnits and move time with Run. A listener on the tracking
 * event gathers the raised names in order, and Count and the tests read them back.
 */
#pragma once
// Fixture of the ad tests: a headless engine with the runner, a fresh data folder, the local
// mediation, attribution and consent installed, and ad units and placements built in code. The
// stand-in clock and the engine advance together, one 1/60 s frame at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/consent/LocalConsent.h"
#include "platform/core/Dispatch.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/AdsPlatform.h"
#include "services/ads/MaxAdFormats.h"
#include "services/analytics/TrackingData.h"
#include "services/attribution/AttributionPlatform.h"
#include "services/consent/ConsentPlatform.h"

namespace adstest {

class AdsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    platform::Dispatch::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep test processes that run side by side out of
    // each other's folder.
    dir_ = (std::filesystem::temp_directory_path() /
            ("services_ads_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::SetOverride(dir_);
    // Reloaded only after the folder override, so that values held from an earlier test's folder
    // do not carry over.
    engine::Preferences::Reload();
    platform::LocalConsent::ResetStoredConsent();

    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
    game::App::Create(engine_->world());
    mediation = std::make_unique<platform::LocalAdMediation>(platform::AdsConfig{});
    game::AdsPlatform::SetMediation(mediation.get());
    attribution.Start({"apptoken"});
    game::AttributionPlatform::SetService(&attribution);
    game::ConsentPlatform::SetService(&consent);

    trackingEvent = Create<game::TrackingEvent>("test/tracking_event");
    tracked = trackingEvent->Listen([this](const game::TrackingData& d) { events.push_back(d.eventName); });
  }

  void TearDown() override {
    // The listener captures this fixture, and its event is an asset of the engine, so it is
    // dropped while both still exist.
    tracked.Reset();
    // The engine goes while the services are still installed, so components that shut down with it
    // can still reach them; the mediation is destroyed only after its holder is cleared.
    engine_.reset();
    game::AdsPlatform::SetMediation(nullptr);
    game::AttributionPlatform::SetService(nullptr);
    game::ConsentPlatform::SetService(nullptr);
    mediation.reset();
    platform::Dispatch::Reset();
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }

  template <class T>
  T* Create(const std::string& key) {
    return engine_->assets().Create<T>(key);
  }

  /// Advances the stand-in clock and the engine together.
  void Run(float seconds) {
    // The small slack absorbs float rounding in the sum, which could otherwise add a frame.
    // Run(kFrame) is one frame: t is 0, then kFrame, and the loop ends.
    for (float t = 0; t < seconds - 1e-6f; t += kFrame) {
      // The clock ticks first, so answers that fall due are handed over before the engine frame of
      // the same step.
      platform::Dispatch::Tick(kFrame);
      engine_->Frame(kFrame);
    }
  }
  double Now() const { return engine_->time().unscaledTime; }

  /// Starts the mediation and the given units, then lets their first loads answer.
  void StartUnits(std::initializer_list<game::AdFormat*> units) {
    mediation->Initialize([](const platform::AdSdkConfiguration&) {});
    Run(0.5f);
    for (auto* u : units) u->Initialize();
    Run(1.0f);
  }

  template <class T>
  T* Unit(const std::string& key, const std::string& id) {
    T* u = Create<T>(key);
    u->adUnitId = id;
    return u;
  }
  // Shares the fixture's trackingEvent, so a milestone that is raised shows up in events under its
  // own name.
  game::TrackingAdjustAnalytics* Milestone(const std::string& name) {
    auto* a = Create<game::TrackingAdjustAnalytics>("test/" + name);
    a->eventName = name;
    a->trackingEvent = trackingEvent;
    return a;
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (auto& e : events) n += e == name ? 1 : 0;
    return n;
  }

  std::string dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::LocalAdMediation> mediation;
  platform::LocalAttribution attribution;
  platform::LocalConsent consent;
  game::TrackingEvent* trackingEvent = nullptr;
  game::Subscription tracked;
  std::vector<std::string> events;
};

}  // namespace adstest
