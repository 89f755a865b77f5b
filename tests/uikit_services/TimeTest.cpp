// Daily resets at local midnight, the time request with its time-out and fallback, the HTTP date
// parser and the time arithmetic.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "shell/time/TimeChecker.h"
#include "shell/time/TimeManager.h"
#include "framework/time/TimeUtils.h"

using namespace game;

namespace {
using uikittest::Local;

// Covers the daily reset rules, the request for network time with its fallback, and the parsing
// and formatting helpers. The checker tests move the device clock by hand and then run the engine
// long enough for a periodic check to come round. The time manager tests either replace the HTTP
// call or serve a real one on the loopback address, and count the outcome through the success and
// error events. Data must be set up before a checker is made, because the next reset moment is
// stored there.
class TimeCheckerTest : public uikittest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LocalStorageSettings settings;
    settings.aesKey = "unit_test_key";
    settings.aesIV = "unit_iv";
    Data::Initialize(std::make_shared<FileDataService>(settings));
    flag = Asset<BoolVariable>("vars/daily_flag");
  }
  void TearDown() override {
    Data::Initialize(nullptr);
    ServicesTest::TearDown();
  }
  TimeChecker* Make(bool isUpdateTime) {
    auto* o = scene->CreateObject("Checker");
    auto* c = o->AddComponent<TimeChecker>();
    TimeCheckerConfig rule;
    // The key becomes the prefix of the stored entry: "daily" gives "daily_last_reset_time", which
    // the tests read and write directly.
    rule.key = "daily";
    rule.isUpdateTime = isUpdateTime;
    rule.listVariableReset.emplace_back(flag);
    c->listConfig.push_back(rule);
    Frame();
    return c;
  }
  BoolVariable* flag = nullptr;
};
}  // namespace

TEST_F(TimeCheckerTest, FirstRunResetsAtOnceThenOnceAtTheNextLocalMidnight) {
  now = Local(2026, 3, 4, 12, 0, 0);
  Make(true);
  EXPECT_TRUE(flag->GetValue());  // first launch
  // Despite its name, the entry holds the moment of the next reset: at noon on 4 March it is
  // midnight at the start of 5 March.
  EXPECT_EQ(Data::Get<DateTime>("daily_last_reset_time", DateTime{}).ticks, Local(2026, 3, 5, 0, 0, 0).ticks);
  flag->SetValue(false);

  int resets = 0;
  // Adding the bool counts only changes to true, so setting the flag back to false does not
  // disturb the tally.
  auto sub = flag->Listen([&](const bool& v) { resets += v; });
  now = Local(2026, 3, 4, 23, 59, 59);
  Run(1.1f);
  EXPECT_EQ(resets, 0);
  // Midnight itself already counts as due. One second later nothing happens, because the stored
  // moment has moved on by a day.
  now = Local(2026, 3, 5, 0, 0, 0);
  Run(1.1f);
  EXPECT_EQ(resets, 1);
  flag->SetValue(false);
  now = Local(2026, 3, 5, 0, 0, 1);
  Run(3.0f);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(flag->GetValue());
}

// The stored moment, 10 March, is still ahead of 4 March, so the check at start does nothing. By
// 11 March it is overdue, but a rule with isUpdateTime off is not looked at again while running.
TEST_F(TimeCheckerTest, RuleWithoutUpdatesIsCheckedOnlyAtStartAndAClockSetBackWaits) {
  Data::Set("daily_last_reset_time", Local(2026, 3, 10, 0, 0, 0));  // set by a clock that ran ahead
  now = Local(2026, 3, 4, 12, 0, 0);
  Make(false);
  EXPECT_FALSE(flag->GetValue());
  now = Local(2026, 3, 11, 0, 0, 0);
  Run(3.0f);
  EXPECT_FALSE(flag->GetValue());  // no periodic check
}

namespace {
class TimeManagerTest : public uikittest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    current = Asset<DateTimeVariable>("vars/time_current");
    refreshed = Asset<GameEvent>("events/time_refreshed");
  }
  void TearDown() override {
    // The replacement is static and may hold references to locals of a test body that has already
    // ended, so it must be removed before anything else can call it.
    TimeManager::SetHttpGet(nullptr);
    ServicesTest::TearDown();
  }
  // The listeners are connected before the frame because a replaced HTTP call may answer at once,
  // inside that frame. A test that needs another address must set url before calling this.
  TimeManager* Make(bool realTime) {
    block = scene->CreateObject("Block");
    auto* o = scene->CreateObject("Time");
    auto* m = o->AddComponent<TimeManager>();
    m->isRealTime = realTime;
    m->url = url;
    m->timeCurrent = current;
    m->onTimeCurrentRefresh = refreshed;
    m->blockUI.Set(block);
    subs.push_back(m->OnTimeError.Connect(m->Id(), [this] { ++errors; }));
    subs.push_back(m->OnTimeSuccess.Connect(m->Id(), [this](const DateTime&) { ++successes; }));
    Frame();
    return m;
  }
  DateTimeVariable* current = nullptr;
  GameEvent* refreshed = nullptr;
  engine::GameObject* block = nullptr;
  // Not contacted: the tests that leave this default in place replace the HTTP call.
  std::string url = "http://127.0.0.1:9/";
  int errors = 0, successes = 0;
  std::vector<Subscription> subs;
};
}  // namespace

TEST_F(TimeManagerTest, UnansweredRequestTimesOutToTheDeviceClockAndInputIsReleased) {
  std::function<void(HttpDateResult)> late;
  std::shared_ptr<std::atomic<bool>> cancelled;
  TimeManager::SetHttpGet([&](const std::string&, std::shared_ptr<std::atomic<bool>> c,
                              std::function<void(HttpDateResult)> done) {
    cancelled = c;
    // The callback is kept instead of called, which leaves the request open until the test answers
    // it.
    late = std::move(done);
  });
  now = Local(2026, 3, 4, 8, 30, 0);
  TimeManager* m = Make(true);
  EXPECT_TRUE(block->activeSelf());
  EXPECT_TRUE(m->IsRequesting());
  // No error after 9 s and one after 10.5 s puts the time-out between the two.
  Run(9.0f);
  EXPECT_EQ(errors, 0);
  Run(1.5f);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(block->activeSelf());
  EXPECT_FALSE(m->IsRequesting());
  EXPECT_TRUE(cancelled->load());
  // The device clock, advanced by the tick since the fallback.
  const int64_t drift = current->GetValue().ticks - now.ticks;
  EXPECT_GE(drift, 0);
  EXPECT_LE(drift, 1 * TimeUtils::kTicksPerSecond);

  // An answer arriving after the time-out changes nothing.
  late(HttpDateResult{"", std::string("Wed, 04 Mar 2026 01:00:00 GMT")});
  Run(0.1f);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(errors, 1);
}

namespace {
/// Answers one HTTP request on 127.0.0.1 with a fixed response, then closes.
class OneShotServer {
 public:
  // The address is bound with port 0, so the system picks a free port and getsockname reads it
  // back. The socket is listening before the constructor returns, so a client cannot come too
  // early. If any step fails, port() stays 0, which the test checks before going on.
  explicit OneShotServer(std::string response) : response_(std::move(response)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 1) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      (void)::recv(c, buf, sizeof buf, 0);
      (void)::send(c, response_.data(), response_.size(), 0);
      ::close(c);
    });
  }
  // The shutdown wakes an accept that is still waiting, so the join does not hang when no client
  // ever connected.
  ~OneShotServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};
}  // namespace

TEST_F(TimeManagerTest, DateHeaderOfALocalServerSetsTheTime) {
  // The header name is in capitals on purpose: it must be recognised whatever its case.
  OneShotServer server(
      "HTTP/1.1 200 OK\r\nDATE: Tue, 03 Mar 2026 10:20:30 GMT\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  ASSERT_GT(server.port(), 0);
  url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";

  std::promise<void> answered;
  auto future = answered.get_future();
  TimeManager* m = Make(true);
  // A promise can be fulfilled only once, so a second success event would throw here.
  auto sub = m->OnTimeSuccess.Connect(m->Id(), [&](const DateTime&) { answered.set_value(); });
  // The answer comes over a real socket, so each pass waits up to 5 ms and then runs a frame to
  // let the manager deliver it. With 3000 passes the wait ends after roughly 15 s even if no
  // answer comes.
  for (int i = 0; i < 3000 && future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready; ++i) Frame();
  ASSERT_EQ(successes, 1);
  EXPECT_EQ(errors, 0);
  // Compared in UTC, so the result does not depend on the time zone of the machine.
  EXPECT_EQ(current->GetValue().ToUtc().ticks,
            DateTime::FromFields(2026, 3, 3, 10, 20, 30, 0, DateTimeKind::Utc).ticks);
  EXPECT_FALSE(block->activeSelf());
}

TEST_F(TimeManagerTest, BadAnswersFallBackOnceEach) {
  const HttpDateResult answers[] = {
      {"", std::nullopt},                                   // no Date header
      {"", std::string("Tue, 03 Mar 2026 10:20:30 UTC")},  // wrong zone
      {"Couldn't connect to server", std::nullopt},
  };
  for (const auto& a : answers) {
    // Managers from earlier rounds stay in the scene and remain connected, so a repeated error
    // from one of them would also push the count past 1.
    errors = 0;
    TimeManager::SetHttpGet([a](const std::string&, std::shared_ptr<std::atomic<bool>>,
                                std::function<void(HttpDateResult)> done) { done(a); });
    Make(true);
    Run(0.1f);
    EXPECT_EQ(errors, 1) << a.error << " " << a.date.value_or("-");
    EXPECT_EQ(successes, 0);
  }
}

// The bad rows include a wrong zone, the long form with a two-digit year, a day that February
// lacks, hour 25, an unknown weekday name and extra text at the end.
TEST(HttpDate, ParsesOnlyTheExactFormat) {
  EXPECT_TRUE(TimeManager::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"));
  for (const char* bad : {"", "Sun, 06 Nov 1994 08:49:37 UTC", "Sunday, 06-Nov-94 08:49:37 GMT",
                          "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT", "Xyz, 06 Nov 1994 08:49:37 GMT",
                          "Sun, 06 Nov 1994 08:49:37 GMT trailing"})
    EXPECT_FALSE(TimeManager::ParseHttpDate(bad)) << bad;
}

TEST(TimeUtilsTest, FormatsAndWeekdays) {
  // 90061 s is 86400 + 3600 + 60 + 1; once days are shown the seconds are left out. In the shorter
  // forms, 3725 s is 1 h, 2 min and 5 s, and 65 s drops the hour part altogether.
  EXPECT_EQ(TimeUtils::FormatTimeSpan(90061), "1d:01h:01m");
  EXPECT_EQ(TimeUtils::FormatTimeSpan(3725), "01:02:05");
  EXPECT_EQ(TimeUtils::FormatTimeSpan(65), "01:05");
  EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeSecond(3725), "01h:02min");
  // Weekdays run from Monday as 1 to Sunday as 7, so Sunday is not 0.
  EXPECT_EQ(TimeUtils::DayOfWeek(DateTime::FromFields(2026, 3, 8)), 7);  // a Sunday
  EXPECT_EQ(TimeUtils::DayOfWeek(DateTime::FromFields(2026, 3, 9)), 1);
}
