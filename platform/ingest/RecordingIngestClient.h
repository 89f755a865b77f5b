#pragma once
// An ingest that sends nothing: it keeps every document it is handed (tests read them) and
// answers each post on the main thread with the scripted result. For game code tested without a
// network; the real transport is HttpIngestClient.
#include <memory>
#include <string>
#include <vector>

#include "platform/ingest/IngestClient.h"

namespace platform {

class RecordingIngestClient : public IIngestClient {
 public:
  struct Posted {
    std::string tag;
    std::string body;
  };

  /// Chooses the answer of later posts (a 200 by default).
  void SetResult(IngestResult result) { result_ = std::move(result); }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  bool IsEnabled() const override { return enabled_; }
  bool Post(const std::string& tag, std::string jsonBody, std::function<void(const IngestResult&)> done) override;

  const std::vector<Posted>& posted() const { return posted_; }

 private:
  bool enabled_ = true;
  IngestResult result_{true, 200, "", ""};
  std::vector<Posted> posted_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
