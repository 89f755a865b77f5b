#pragma once
// Local attribution: records what the game reports (tests read it) and answers the id and
// attribution queries after a short delay. Reports sent before Start, or malformed ones (no
// token, revenue that is negative or not finite), are dropped with a warning, as the service
// would reject them.
// Main thread only; answers never outlive the object (pending ones are dropped with it).
#include <memory>
#include <vector>

#include "platform/attribution/Attribution.h"

namespace platform {

class LocalAttribution : public IAttribution {
 public:
  struct Script {
    double answerDelaySeconds = 0.1;
    AttributionInfo attribution{"Organic", "Organic", "", ""};
  };

  void SetScript(Script script) { script_ = std::move(script); }

  void Start(const AttributionConfig& config) override;
  bool IsStarted() const override { return started_; }
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  void GetAdid(std::function<void(const std::string&)> done) override;
  void GetAttribution(std::function<void(const AttributionInfo&)> done) override;

  const AttributionConfig& config() const { return config_; }
  const std::vector<AttributionEvent>& events() const { return events_; }
  const std::vector<AdRevenueRecord>& adRevenues() const { return adRevenues_; }
  size_t droppedCount() const { return dropped_; }

 private:
  Script script_;
  AttributionConfig config_;
  bool started_ = false;
  std::string adid_;
  size_t dropped_ = 0;
  std::vector<AttributionEvent> events_;
  std::vector<AdRevenueRecord> adRevenues_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
