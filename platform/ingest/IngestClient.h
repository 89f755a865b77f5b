#pragma once
// The realtime ingest as the game sees it: hand over one JSON document per event and get its
// outcome later on the main thread. Posting never waits for the network.
#include <functional>
#include <string>

namespace platform {

struct IngestResult {
  bool ok = false;
  long status = 0;        // HTTP status, 0 when no answer came
  std::string error;      // why it failed ("timeout", "connect", "HTTP 500", "queue full", "disabled", ...)
  std::string response;   // the answer's body (capped), for the caller only
};

class IIngestClient {
 public:
  virtual ~IIngestClient() = default;
  virtual bool IsEnabled() const = 0;
  /// Queues `jsonBody` for posting; `tag` (the event name) is what the log shows. `done` runs
  /// exactly once on the main thread through Dispatch, also when the post is refused (false).
  virtual bool Post(const std::string& tag, std::string jsonBody, std::function<void(const IngestResult&)> done) = 0;
};

}  // namespace platform
