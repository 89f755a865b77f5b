#pragma once
// Local consent platform: the user's answer lives in the preferences store
// ("platform_consent_set", "platform_consent_granted"), so it survives restarts. Tests choose
// the form's outcome, whether a consent platform exists, whether consent is required and whether
// the information request works. In the dialog presentation (the game's consent screen draws the
// form) the form stays open until the user answers it through `AnswerForm`.
// Main thread only; answers never outlive the object (pending ones are dropped with it).
#include <memory>

#include "platform/consent/Consent.h"

namespace platform {

enum class ConsentFormOutcome { Accept, Decline, Error };
enum class ConsentPresentation { Scripted, Dialog };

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
  void SetPresentation(ConsentPresentation presentation) { presentation_ = presentation; }
  ConsentPresentation presentation() const { return presentation_; }

  bool HasSupportedCmp() const override { return script_.cmpSupported; }
  bool IsUserConsentSet() const override;
  bool HasUserConsent() const override;
  void RequestConsentInfo(std::function<void(const ConsentInfo&)> done) override;
  void ShowConsentFlow(std::function<void(const std::optional<std::string>& error)> done) override;

  /// Forgets the stored answer (tests, the developer panel).
  static void ResetStoredConsent();
  /// Times the form was shown.
  int formShownCount() const { return formShown_; }
  /// The dialog presentation's form is open, waiting for the user.
  bool IsFormShowing() const { return formOpen_ && presentation_ == ConsentPresentation::Dialog; }
  /// The user's answer to the open dialog form: stored, then the flow completes. False (nothing
  /// stored) when no dialog form is open.
  bool AnswerForm(bool accept);
  /// The screen drawing the form went away unanswered: the form closes, nothing is stored and
  /// the flow never completes (it is asked again at the next request).
  void DropForm();

 private:
  void Store(bool accept);
  Script script_;
  ConsentPresentation presentation_ = ConsentPresentation::Scripted;
  std::function<void(const std::optional<std::string>& error)> pending_;
  int formShown_ = 0;
  bool formOpen_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
