/*
 * Stands in for device services: vibration, review prompts, links and a device identifier.
 * Vibrations and review calls are logged and recorded in process-wide state, and review answers
 * arrive through Dispatch 0.2 seconds later. Links pass a check of their scheme and bytes before a
 * replaceable handler or xdg-open gets them. The identifier is read from the data folder, or made
 * and written there.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <random>
#include <thread>
#include <sys/wait.h>

#include <spdlog/spdlog.h>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"

extern char** environ;

namespace platform {
namespace {
struct HapticState {
  std::vector<int64_t> history;
};
HapticState& H() {
  static HapticState s;
  return s;
}
struct ReviewState {
  std::vector<std::string> requestErrors, launchErrors;
  int requests = 0, launches = 0;
};
ReviewState& R() {
  static ReviewState s;
  return s;
}
// Takes the oldest scripted error; an empty list gives an empty string, which means success. With
// "busy" queued once, the first request answers "busy" and the second succeeds.
std::string Next(std::vector<std::string>& v) {
  if (v.empty()) return {};
  std::string e = v.front();
  v.erase(v.begin());
  return e;
}
std::function<bool(const std::vector<std::string>&)>& Opener() {
  static std::function<bool(const std::vector<std::string>&)> f;
  return f;
}
// Starts the program directly, without a shell, so a character such as & in a link stays part of
// one argument. True means the process started, not that the link opened.
bool SpawnOpener(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // args borrows the strings' buffers, so argv must stay alive and unchanged through the call; the
  // null entry marks the end of the list for posix_spawnp.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    spdlog::warn("[LinkOpener] cannot start {}: error {}", argv[0], rc);
    return false;
  }
  // Reap it off the main thread so no zombie stays behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
}  // namespace

void Haptics::Init() {
  engine::Preferences::SetInt("platform_haptics_initialized", 1);
  spdlog::info("[Haptics] init");
}
bool Haptics::HasVibrator() { return true; }
void Haptics::Vibrate(int64_t ms) {
  H().history.push_back(ms);
  spdlog::info("[Haptics] vibrate {} ms", ms);
}
void Haptics::VibratePattern(const std::vector<int64_t>& pattern, int repeat) {
  for (int64_t t : pattern) H().history.push_back(t);
  spdlog::info("[Haptics] pattern of {} timings, repeat from {}", pattern.size(), repeat);
}
void Haptics::Cancel() { spdlog::info("[Haptics] cancel"); }
int Haptics::ApiLevel() { return 34; }
const std::vector<int64_t>& Haptics::History() { return H().history; }
void Haptics::Reset() { H() = {}; }

void ReviewFlow::Request(std::function<void(std::string)> answered) {
  ++R().requests;
  std::string error = Next(R().requestErrors);
  spdlog::info("[ReviewFlow] request");
  Dispatch::After(0.2, [answered, error] {
    if (error.empty()) engine::Preferences::SetInt("platform_review_prepared", 1);
    if (answered) answered(error);
  });
}
void ReviewFlow::Launch(std::function<void(std::string)> answered) {
  ++R().launches;
  std::string error = Next(R().launchErrors);
  spdlog::info("[ReviewFlow] launch");
  Dispatch::After(0.2, [answered, error] {
    // A successful launch uses up the prepared mark that Request set; a failed one leaves it in
    // place.
    if (error.empty()) {
      engine::Preferences::SetInt("platform_review_launched", engine::Preferences::GetInt("platform_review_launched") + 1);
      engine::Preferences::DeleteKey("platform_review_prepared");
    }
    if (answered) answered(error);
  });
}
void ReviewFlow::ScriptRequestError(std::string e) { R().requestErrors.push_back(std::move(e)); }
void ReviewFlow::ScriptLaunchError(std::string e) { R().launchErrors.push_back(std::move(e)); }
int ReviewFlow::RequestCount() { return R().requests; }
int ReviewFlow::LaunchCount() { return R().launches; }
void ReviewFlow::Reset() { R() = {}; }

bool LinkOpener::IsSafeUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool LinkOpener::Open(const std::string& url) {
  if (!IsSafeUrl(url)) {
    spdlog::warn("[LinkOpener] refused '{}'", url);
    return false;
  }
  const std::vector<std::string> argv = {"xdg-open", url};
  spdlog::info("[LinkOpener] open {}", url);
  return Opener() ? Opener()(argv) : SpawnOpener(argv);
}

void LinkOpener::SetOpener(std::function<bool(const std::vector<std::string>&)> opener) { Opener() = std::move(opener); }

namespace {
bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

const std::string& DeviceId::Get() {
  // One per data folder: a test that moves to a new folder is a new device.
  static std::string folder, id;
  const std::string& dir = engine::DataFolder::Path();
  if (!id.empty() && folder == dir) return id;
  folder = dir;
  // The new identifier is appended digit by digit below, so the old one must go first, or 32 more
  // characters would follow it.
  id.clear();
  const std::string path = engine::DataFolder::File("device_id");
  engine::FileRead read = engine::ReadFileSafe(path, engine::file_caps::kDeviceId);
  if (read.ok()) {
    // The identifier is written with a trailing newline, so the end is trimmed before the check
    // for exactly 32 lower-case hex digits.
    std::string kept = read.text;
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r' || kept.back() == ' ')) kept.pop_back();
    if (IsDeviceId(kept)) return id = kept;
    spdlog::warn("[Device] {}: not a device identifier; a new one is made", path);
  } else if (!read.missing()) {
    spdlog::warn("[Device] {}; a new device identifier is made", read.error);
  }
  std::random_device rd;
  static const char* kHex = "0123456789abcdef";
  // Four random bits pick one digit: a value ending in binary 1011 gives 11, hence b, and 32
  // digits carry 128 bits.
  for (int i = 0; i < 32; ++i) id.push_back(kHex[rd() & 15u]);
  // After a failed write the identifier still stays in memory, so later calls for the same folder
  // return the same one.
  if (!engine::WriteFileAtomic(path, id + "\n"))
    spdlog::warn("[Device] could not keep the device identifier; it changes at the next start");
  return id;
}

}  // namespace platform
