#pragma once
// Ingest over HTTP: POST of the document to the configured address with the headers
// "X-API-KEY: <key>" and "Content-Type: application/json", through libcurl on one worker thread.
// The queue is bounded (a full queue refuses the post), each transfer gives up after the
// configured time-out, redirects are not followed (the key goes to the configured host only), and
// results come back through Dispatch::Post. Destruction aborts the transfer in flight and drops
// what is still queued; no callback runs after that.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ingest/IngestClient.h"
#include "platform/ingest/IngestSettings.h"

namespace platform {

class HttpIngestClient : public IIngestClient {
 public:
  explicit HttpIngestClient(IngestSettings settings);
  ~HttpIngestClient() override;
  HttpIngestClient(const HttpIngestClient&) = delete;
  HttpIngestClient& operator=(const HttpIngestClient&) = delete;

  bool IsEnabled() const override { return enabled_; }
  bool Post(const std::string& tag, std::string jsonBody, std::function<void(const IngestResult&)> done) override;

  /// Waits up to `seconds` until the queue is empty and no transfer runs (shutdown, tests).
  bool WaitIdle(double seconds);

 private:
  struct Job {
    std::string tag;
    std::string body;
    std::function<void(const IngestResult&)> done;
  };
  void Run();
  IngestResult Send(const Job& job);

  IngestSettings settings_;
  bool enabled_ = false;
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // gone once destruction starts
  std::weak_ptr<bool> aliveWeak_;  // never reassigned, so the worker may copy it
  std::atomic<bool> abort_{false};  // aborts the transfer in flight
  std::thread worker_;
};

}  // namespace platform
