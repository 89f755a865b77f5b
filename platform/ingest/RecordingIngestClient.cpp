/*
 * Records documents instead of sending them and answers through Dispatch; while disabled it
 * records nothing.
 */
#include "platform/ingest/RecordingIngestClient.h"

#include "platform/core/Dispatch.h"

namespace platform {

bool RecordingIngestClient::Post(const std::string& tag, std::string jsonBody,
                                 std::function<void(const IngestResult&)> done) {
  // Copied now, so a later SetResult does not change answers already on their way.
  IngestResult result = enabled_ ? result_ : IngestResult{false, 0, "disabled", ""};
  if (enabled_) posted_.push_back({tag, std::move(jsonBody)});
  Dispatch::Post([life = std::weak_ptr<int>(life_), result, done = std::move(done)] {
    if (!life.expired() && done) done(result);
  });
  return enabled_;
}

}  // namespace platform
