#pragma once
// Local consent platform: the user's answer lives in the preferences store
// ("platform_consent_set", "platform_consent_granted"), so it survives restarts. Tests choose
// the form's outcome, whether a consent platform exists, whether consent is required and whether
// the information request works.
// Main thread only; answers never outlive the object (pending ones are dropped with it).
#include <memory>

#include "platform/consent/Consent.h"

namespace platform {

enum class ConsentFormOutcome { Accept, Decline, Error };

class LocalConsent : public IConsent {
 public:
  struct Script {
    bool cmpSupported = true;
    bool consentRequired = true;   // the user is in a region that needs consent
    bool offline = false;          // the information request fails
    ConsentFormOutcome formOutcome = ConsentFormOutcome::Accept;
    double delaySeconds = 0.2;
  };

  void SetScript(Script script) { script_ = script; }

  bool HasSupportedCmp() const override { return script_.cmpSupported; }
  bool IsUserConsentSet() const override;
  bool HasUserConsent() const override;
  void RequestConsentInfo(std::function<void(const ConsentInfo&)> done) override;
  void ShowConsentFlow(std::function<void(const std::optional<std::string>& error)> done) override;

  /// Forgets the stored answer (tests, the developer panel).
  static void ResetStoredConsent();
  /// Times the form was shown.
  int formShownCount() const { return formShown_; }

 private:
  Script script_;
  int formShown_ = 0;
  bool formOpen_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
