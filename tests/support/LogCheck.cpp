// The main of every test binary: the log watch of LogCheck.h around each test, then the tests.
#include "support/LogCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {
namespace {

// Keeps the error lines logged since the running test started. Lines can come from other threads.
class ErrorWatch : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& m) override {
    if (m.level < spdlog::level::err) return;
    lines_.emplace_back(m.payload.data(), m.payload.size());
  }
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

std::shared_ptr<ErrorWatch>& Watch() {
  static auto watch = std::make_shared<ErrorWatch>();
  return watch;
}

std::mutex gExpectedMutex;
std::vector<std::string> gExpected;

// Checks each test's error lines at its end, before the result printer reports it.
class LogCheckListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    Watch()->Take();
    std::lock_guard<std::mutex> lock(gExpectedMutex);
    gExpected.clear();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::vector<std::string> expected;
    {
      std::lock_guard<std::mutex> lock(gExpectedMutex);
      expected.swap(gExpected);
    }
    std::vector<bool> seen(expected.size(), false);
    for (const std::string& line : Watch()->Take()) {
      bool declared = false;
      for (size_t i = 0; i < expected.size(); ++i) {
        if (line.find(expected[i]) == std::string::npos) continue;
        declared = true;
        seen[i] = true;
      }
      if (!declared) ADD_FAILURE() << "the test logged an error it did not expect: " << line;
    }
    for (size_t i = 0; i < expected.size(); ++i)
      if (!seen[i]) ADD_FAILURE() << "the test declared an error it never logged: " << expected[i];
  }
};

}  // namespace

void ExpectLoggedError(const std::string& text) {
  std::lock_guard<std::mutex> lock(gExpectedMutex);
  gExpected.push_back(text);
}

std::shared_ptr<spdlog::sinks::sink> ErrorWatchSink() { return Watch(); }

}  // namespace testsupport

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  spdlog::default_logger()->sinks().push_back(testsupport::ErrorWatchSink());
  // Listeners hear a test's end in the reverse order of their appending: this one, appended after
  // the result printer, adds its failures before the printer reports the test.
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::LogCheckListener);
  return RUN_ALL_TESTS();
}
