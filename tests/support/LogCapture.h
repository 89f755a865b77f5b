#pragma once
// Routes everything logged to a string while it lives, then restores the previous default logger.
// The error watch of LogCheck.h still sees the lines: an error the test provokes must be declared
// (ExpectLoggedError) even when the test reads it here.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

#include "support/LogCheck.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
    auto logger = std::make_shared<spdlog::logger>("capture", spdlog::sinks_init_list{sink, ErrorWatchSink()});
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  std::string text() const { return out_.str(); }
  /// Forgets what was logged so far (a test that declared an error it provoked).
  void Clear() {
    out_.str("");
    out_.clear();
  }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::ostringstream out_;
};

}  // namespace testsupport
