#include "shell/time/TimeManager.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Object.h"
#include "framework/runner/App.h"
#include "framework/time/TimeUtils.h"

namespace game {
namespace {

struct CurlState {
  std::optional<std::string> date;
  std::shared_ptr<std::atomic<bool>> cancelled;
};

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* st = static_cast<CurlState*>(user);
  std::string line(data, size * n);
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name == "date") {
      std::string value = line.substr(colon + 1);
      const auto b = value.find_first_not_of(" \t"), e = value.find_last_not_of(" \t\r\n");
      st->date = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
    }
  }
  return size * n;
}
size_t OnBody(char*, size_t size, size_t n, void*) { return size * n; }  // the body is not needed
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<CurlState*>(user)->cancelled->load() ? 1 : 0;
}

void CurlGet(const std::string& url, std::shared_ptr<std::atomic<bool>> cancelled,
             std::function<void(HttpDateResult)> done) {
  // Detached: it ends within the time-out, or at once when cancelled through the progress hook.
  std::thread([url, cancelled, done = std::move(done)] {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpDateResult result;
    CurlState st{std::nullopt, cancelled};
    CURL* c = curl_easy_init();
    if (!c) {
      result.error = "cannot create request";
    } else {
      curl_easy_setopt(c, CURLOPT_URL, url.c_str());
      curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(c, CURLOPT_TIMEOUT, 10L);
      curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
      curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
      curl_easy_setopt(c, CURLOPT_HEADERDATA, &st);
      curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
      curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
      curl_easy_setopt(c, CURLOPT_XFERINFODATA, &st);
      const CURLcode rc = curl_easy_perform(c);
      long status = 0;
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
      if (rc != CURLE_OK)
        result.error = curl_easy_strerror(rc);
      else if (status >= 400)
        result.error = "HTTP/1.1 " + std::to_string(status);
      else
        result.date = st.date;
      curl_easy_cleanup(c);
    }
    done(std::move(result));
  }).detach();
}

TimeManager::HttpGet& Getter() {
  static TimeManager::HttpGet get;
  return get;
}
std::function<NetworkReachability()>& Probe() {
  static std::function<NetworkReachability()> probe;
  return probe;
}
// The device's own answer: reachable while a network interface other than the loopback is up and
// has an address; not reachable when every one is down (cable out, radio off).
NetworkReachability DeviceReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
      continue;
    up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
NetworkReachability ReadReachability() { return Probe() ? Probe()() : DeviceReachability(); }

constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
bool Digits(const std::string& s, size_t at, size_t n, int& out) {
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}
}  // namespace

void TimeManager::SetHttpGet(HttpGet get) { Getter() = std::move(get); }
void TimeManager::SetReachabilityProbe(std::function<NetworkReachability()> probe) { Probe() = std::move(probe); }

std::optional<DateTime> TimeManager::ParseHttpDate(const std::string& s, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<DateTime> {
    if (error) *error = std::string("'") + s + "' is not an HTTP date: " + why;
    return std::nullopt;
  };
  // ddd, dd MMM yyyy HH:mm:ss GMT
  if (s.size() != 29) return fail("wrong length");
  bool dayOk = false;
  for (const char* d : kDays) dayOk |= s.compare(0, 3, d) == 0;
  if (!dayOk || s.compare(3, 2, ", ") != 0 || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' || s[19] != ':' ||
      s[22] != ':' || s[25] != ' ')
    return fail("wrong layout");
  if (s.compare(26, 3, "GMT") != 0) return fail("zone is not GMT");
  int month = 0;
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (s.compare(8, 3, kMonths[i]) == 0) month = int(i) + 1;
  int day, year, hour, minute, second;
  if (!month || !Digits(s, 5, 2, day) || !Digits(s, 12, 4, year) || !Digits(s, 17, 2, hour) ||
      !Digits(s, 20, 2, minute) || !Digits(s, 23, 2, second))
    return fail("bad number");
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day < 1 || day > kMonthDays[month - 1] || (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 ||
      second > 60)
    return fail("field out of range");
  return DateTime::FromFields(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

void TimeManager::Initialize() {
  SceneEntity::Initialize();
  Refresh();
  if (onTimeRequest) requestSub_ = onTimeRequest->Listen([this] { RequestTime(); });
  lastReachability_ = ReadReachability();
  watch_ = engine::StartRoutine(this, NetworkWatch());
  // Only a return from the background refreshes: a popup that pauses the game and resumes it
  // must not ask for the time again (nor raise the input blocker).
  pauseSub_ = App::OnBackgroundEvent([this](bool background) {
    if (!background) Refresh();
  });
}

void TimeManager::CleanUp() {
  SceneEntity::CleanUp();
  requestSub_.Reset();
  pauseSub_.Reset();
  watch_.Stop();
  StopRequest();
}

TimeManager::~TimeManager() {
  if (cancelled_) cancelled_->store(true);
}

void TimeManager::SetBlock(bool shown) {
  if (engine::GameObject* b = blockUI.Get()) b->SetActive(shown);
}

void TimeManager::StopRequest() {
  if (cancelled_) cancelled_->store(true);
  cancelled_.reset();
  timeout_.Stop();
  requestId_ = 0;
}

void TimeManager::Refresh() {
  tick_.Stop();
  StopRequest();
  if (isRealTime) {
    RequestTime();
    return;
  }
  SetBlock(false);
  if (timeCurrent) timeCurrent->SetValue(TimeUtils::Now());
  if (onTimeCurrentRefresh) onTimeCurrentRefresh->Raise();
  StartTick();
}

void TimeManager::RequestTime() {
  StopRequest();
  SetBlock(true);
  const uint64_t id = nextRequestId_++;
  requestId_ = id;
  cancelled_ = std::make_shared<std::atomic<bool>>(false);
  timeout_ = engine::StartRoutine(this, RequestTimeout(id, requestTimeout));
  engine::Ref<TimeManager> self(this);
  auto done = [self, id, cancelled = cancelled_](HttpDateResult r) {
    if (cancelled->load()) return;  // nobody waits for it any more (time-out, refresh, shutdown)
    App::ExecuteOnMainThread([self, id, r = std::move(r)]() mutable {
      if (TimeManager* m = self.Get()) m->OnAnswer(id, std::move(r));
    });
  };
  const HttpGet& get = Getter();
  if (get)
    get(url, cancelled_, done);
  else
    CurlGet(url, cancelled_, done);
}

engine::Routine TimeManager::RequestTimeout(uint64_t id, float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds > 0 ? seconds : 10.0f);
  if (requestId_ != id) co_return;
  timeout_ = {};
  OnAnswer(id, HttpDateResult{"request timed out", std::nullopt});
}

void TimeManager::OnAnswer(uint64_t id, HttpDateResult r) {
  if (id != requestId_) return;  // stale: timed out, cancelled or superseded
  timeout_.Stop();
  timeout_ = {};
  if (cancelled_) cancelled_->store(true);  // a timed-out worker may stop now
  cancelled_.reset();
  requestId_ = 0;
  if (!r.error.empty()) {
    spdlog::warn("[TimeManager] Error: {}", r.error);
    ErrorStep();
    return;
  }
  if (!r.date || r.date->empty()) {
    spdlog::warn("[TimeManager] No 'Date' header found in response.");
    ErrorStep();
    return;
  }
  std::string why;
  std::optional<DateTime> utc = ParseHttpDate(*r.date, &why);
  if (!utc) {
    spdlog::warn("[TimeManager] Parse error: {}", why);
    ErrorStep();
    return;
  }
  const DateTime local = utc->ToLocal();
  if (timeCurrent) timeCurrent->SetValue(local);
  spdlog::info("[TimeManager] Success (Local Time): {}", local.ToIsoString());
  SuccessStep(local);
  StartTick();
}

void TimeManager::SuccessStep(const DateTime& t) {
  OnTimeSuccess.ForEach(false, [](const char* w) { spdlog::error("[TimeManager] listener threw: {}", w); }, t);
  if (onTimeCurrentRefresh) onTimeCurrentRefresh->Raise();
  SetBlock(false);
}

void TimeManager::ErrorStep() {
  OnTimeError.ForEach(false, [](const char* w) { spdlog::error("[TimeManager] listener threw: {}", w); });
  if (timeCurrent) timeCurrent->SetValue(TimeUtils::Now());
  if (onTimeCurrentRefresh) onTimeCurrentRefresh->Raise();
  StartTick();
  SetBlock(false);
}

void TimeManager::StartTick() {
  tick_.Stop();
  tick_ = engine::StartRoutine(this, SecondTick());
}

engine::Routine TimeManager::SecondTick() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(1);
    if (timeCurrent) {
      DateTime t = timeCurrent->GetValue();
      t.ticks += TimeUtils::kTicksPerSecond;
      timeCurrent->SetValue(t);
    }
  }
}

engine::Routine TimeManager::NetworkWatch() {
  while (true) {
    co_await engine::WaitForSeconds(3);
    const NetworkReachability now = ReadReachability();
    if (isRealTime && lastReachability_ == NetworkReachability::NotReachable &&
        now != NetworkReachability::NotReachable) {
      spdlog::info("[TimeManager] Network restored. Requesting time again...");
      RequestTime();
    }
    lastReachability_ = now;
  }
}

void TimeManager::Reflect(engine::TypeBuilder<TimeManager>& t) {
  t.Field("url", &TimeManager::url)
      .Field("isRealTime", &TimeManager::isRealTime)
      .Field("timeCurrent", &TimeManager::timeCurrent)
      .Field("onTimeCurrentRefresh", &TimeManager::onTimeCurrentRefresh)
      .Field("onTimeRequest", &TimeManager::onTimeRequest)
      .Field("blockUI", &TimeManager::blockUI)
      .Field("requestTimeout", &TimeManager::requestTimeout);
  t.Method("Refresh", &TimeManager::Refresh).Method("RequestTime", &TimeManager::RequestTime);
}

}  // namespace game
