/*
 * Sends queued JSON documents one at a time from a worker thread and hands the outcomes back to
 * the main thread. Post puts a job in the queue, Run takes it out and passes it to Send, and
 * Deliver posts the result. The mutex guards the queue and the busy and stopping flags, while the
 * abort flag is atomic because libcurl's progress callback reads it without the lock.
 */
#include "platform/ingest/HttpIngestClient.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>

#include "platform/core/Dispatch.h"
#include "platform/net/CurlLibrary.h"

namespace platform {

namespace {
constexpr size_t kMaxResponse = 64 * 1024;

// Returning less than n would make libcurl fail the transfer, so excess bytes are dropped but
// reported as taken. With 65000 bytes stored and 1000 arriving, 536 are kept and 1000 returned.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* out = static_cast<std::string*>(user);
  size_t n = size * count;
  if (out->size() < kMaxResponse) out->append(data, std::min(n, kMaxResponse - out->size()));
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Non-zero aborts the transfer: used when the client is being destroyed.
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Delivers `done(result)` on the main thread unless the client has gone.
void Deliver(const std::weak_ptr<bool>& alive, std::function<void(const IngestResult&)> done, IngestResult result) {
  if (!done) return;
  Dispatch::Post([alive, done = std::move(done), result = std::move(result)] {
    // Checked when the task runs, not when it is posted, so a client destroyed in between gets no
    // callback.
    if (!alive.expired()) done(result);
  });
}
}  // namespace

HttpIngestClient::HttpIngestClient(IngestSettings settings) : settings_(std::move(settings)), aliveWeak_(alive_) {
  enabled_ = settings_.IsUsable();
  if (!enabled_) return;
  // Started last, when every member that Run uses is ready. An unusable configuration gets no
  // thread at all.
  worker_ = std::thread([this] { Run(); });
}

HttpIngestClient::~HttpIngestClient() {
  // Comes first, so results already posted but not yet run are silenced as well.
  alive_.reset();
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> g(lock_);
      // Set under the lock; otherwise the worker could test its wait condition, miss the change
      // and sleep through the notification, and join would hang.
      stopping_ = true;
      if (!queue_.empty()) spdlog::info("[Ingest] {} queued posts dropped at shutdown", queue_.size());
      queue_.clear();
    }
    abort_.store(true);
    wake_.notify_all();
    worker_.join();
  }
}

bool HttpIngestClient::Post(const std::string& tag, std::string jsonBody, std::function<void(const IngestResult&)> done) {
  std::weak_ptr<bool> alive = aliveWeak_;
  if (!enabled_) {
    Deliver(alive, std::move(done), IngestResult{false, 0, "disabled", ""});
    return false;
  }
  {
    std::lock_guard<std::mutex> g(lock_);
    // Only waiting jobs count, as the one being sent has left the queue: a capacity of 64 allows
    // 65 unfinished posts.
    if (queue_.size() >= settings_.queueCapacity) {
      spdlog::warn("[Ingest] {} refused: queue full", tag);
      Deliver(alive, std::move(done), IngestResult{false, 0, "queue full", ""});
      return false;
    }
    queue_.push_back({tag, std::move(jsonBody), std::move(done)});
  }
  wake_.notify_one();
  return true;
}

// Returns false when time runs out. True means the results have been handed to Dispatch, not that
// the callbacks have run.
bool HttpIngestClient::WaitIdle(double seconds) {
  std::unique_lock<std::mutex> g(lock_);
  return idle_.wait_for(g, std::chrono::duration<double>(seconds), [this] { return queue_.empty() && !busy_; });
}

void HttpIngestClient::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> g(lock_);
      wake_.wait(g, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue, so shutdown sends nothing more.
      if (stopping_) break;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop, or WaitIdle could see an empty queue and no transfer
      // while this job is still unsent.
      busy_ = true;
    }
    IngestResult result = Send(job);
    if (result.ok) spdlog::info("[Ingest] {} -> {}", job.tag, result.status);
    else spdlog::warn("[Ingest] {} failed: {}", job.tag, result.error);
    // Must precede clearing busy_, so that WaitIdle returns only once the result is posted.
    Deliver(aliveWeak_, std::move(job.done), std::move(result));
    {
      std::lock_guard<std::mutex> g(lock_);
      busy_ = false;
    }
    idle_.notify_all();
  }
  std::lock_guard<std::mutex> g(lock_);
  busy_ = false;
  idle_.notify_all();
}

IngestResult HttpIngestClient::Send(const Job& job) {
  IngestResult result;
  const CurlApi* api = Curl();
  CURL* curl = api ? api->easy_init() : nullptr;
  if (!curl) {
    result.error = "client unavailable";
    return result;
  }
  std::string key = "X-API-KEY: " + settings_.apiKey;
  curl_slist* headers = nullptr;
  // slist_append copies the string, but the list itself must live until the transfer ends.
  headers = api->slist_append(headers, key.c_str());
  headers = api->slist_append(headers, "Content-Type: application/json");
  headers = api->slist_append(headers, "Expect:");  // no 100-continue round trip
  long timeoutMs = static_cast<long>(settings_.timeoutSeconds * 1000);
  api->easy_setopt(curl, CURLOPT_URL, settings_.url.c_str());
  api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required for timeouts on a worker thread
  api->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  api->easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl keeps only this pointer, so job.body must stay unchanged until easy_perform returns.
  // The explicit size spares it from looking for a terminating NUL.
  api->easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
  api->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  api->easy_setopt(curl, CURLOPT_WRITEDATA, &result.response);
  // libcurl calls the progress function only with this switched off; without it the destructor
  // could not cut a transfer short.
  api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api->easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
  CURLcode code = api->easy_perform(curl);
  // Read before cleanup frees the handle. A transfer that breaks after the headers can carry
  // status 200 and still not be ok.
  api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  api->slist_free_all(headers);
  api->easy_cleanup(curl);
  switch (code) {
    case CURLE_OK:
      // 204 is a success; 302 becomes "HTTP 302" because redirects are not followed.
      result.ok = result.status >= 200 && result.status < 300;
      if (!result.ok) result.error = "HTTP " + std::to_string(result.status);
      break;
    case CURLE_OPERATION_TIMEDOUT: result.error = "timeout"; break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST: result.error = "connect"; break;
    case CURLE_ABORTED_BY_CALLBACK: result.error = "cancelled"; break;
    default: result.error = api->easy_strerror(code); break;  // never contains the address or the key
  }
  return result;
}

}  // namespace platform
