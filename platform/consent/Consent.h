#pragma once
// The consent platform as the game sees it: whether the device has one, whether the user already
// answered, the consent information (async) and the consent form (async; completes with an error
// text or nothing).
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentInfo {
  ConsentStatus status = ConsentStatus::Unknown;
  std::string error;  // empty when the request succeeded
};

class IConsent {
 public:
  virtual ~IConsent() = default;
  /// The device has a consent platform the service supports.
  virtual bool HasSupportedCmp() const = 0;
  /// The user has answered the form (either way).
  virtual bool IsUserConsentSet() const = 0;
  /// The user's answer (false before any).
  virtual bool HasUserConsent() const = 0;
  /// Refreshes the consent information; `done` runs later on the main thread.
  virtual void RequestConsentInfo(std::function<void(const ConsentInfo&)> done) = 0;
  /// Shows the form to an existing user; `done(error)` later: nothing on success.
  virtual void ShowConsentFlow(std::function<void(const std::optional<std::string>& error)> done) = 0;
};

}  // namespace platform
