#pragma once
// Every test binary runs with a watch on the log: a test fails when it logs an error (or worse) that
// it did not declare. `World` catches a throwing hook and logs it as an error, so a hook that throws
// fails the test too. A test that means to provoke an error declares it with ExpectLoggedError; the
// declaration also fails the test when no such line comes.
#include <spdlog/sinks/sink.h>

#include <memory>
#include <string>

namespace testsupport {

/// Declares that the running test logs an error line containing `text` (at least once).
void ExpectLoggedError(const std::string& text);

/// The sink that sees every line of the default logger; a logger a test installs in its place
/// carries it too (LogCapture does).
std::shared_ptr<spdlog::sinks::sink> ErrorWatchSink();

}  // namespace testsupport
