/*
 * Plays the consent form from a script or leaves it open for a screen to answer, and keeps the
 * answer in Preferences. ShowConsentFlow opens the form; in the scripted presentation a timed task
 * stores the outcome and completes, in the dialog presentation the callback waits in pending_
 * until AnswerForm or DropForm ends it. Callbacks run from Dispatch tasks that hold a weak_ptr to
 * life_, so the tasks of a destroyed object return without touching it.
 */
#include "platform/consent/LocalConsent.h"

#include <spdlog/spdlog.h>

#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"

namespace platform {

namespace {
constexpr const char* kSet = "platform_consent_set";
constexpr const char* kGranted = "platform_consent_granted";
}  // namespace

bool LocalConsent::IsUserConsentSet() const { return engine::Preferences::GetInt(kSet, 0) == 1; }
bool LocalConsent::HasUserConsent() const { return IsUserConsentSet() && engine::Preferences::GetInt(kGranted, 0) == 1; }

void LocalConsent::ResetStoredConsent() {
  engine::Preferences::DeleteKey(kSet);
  engine::Preferences::DeleteKey(kGranted);
  engine::Preferences::Save();
}

void LocalConsent::RequestConsentInfo(std::function<void(const ConsentInfo&)> done) {
  // The script is copied now, so a later SetScript does not change this answer; the stored
  // consent, by contrast, is read when the task runs.
  Script script = script_;
  Dispatch::After(script.delaySeconds, [this, life = std::weak_ptr<int>(life_), script, done = std::move(done)] {
    if (life.expired()) return;
    ConsentInfo info;
    if (script.offline) info.error = "offline";
    else if (IsUserConsentSet()) info.status = ConsentStatus::Obtained;
    else info.status = script.consentRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
    if (done) done(info);
  });
}

void LocalConsent::ShowConsentFlow(std::function<void(const std::optional<std::string>& error)> done) {
  Script script = script_;
  std::optional<std::string> early;
  if (!script.cmpSupported) early = "no supported consent platform";
  else if (formOpen_) early = "the consent form is already showing";
  // Refusals go through Dispatch too, so the caller does not get its callback inside its own call.
  // They leave formOpen_ and the shown count alone.
  if (early) {
    Dispatch::After(0, [life = std::weak_ptr<int>(life_), early, done = std::move(done)] {
      if (!life.expired() && done) done(early);
    });
    return;
  }
  formOpen_ = true;
  ++formShown_;
  if (presentation_ == ConsentPresentation::Dialog) {
    spdlog::info("[Consent] form shown");
    pending_ = std::move(done);
    return;
  }
  Dispatch::After(script.delaySeconds, [this, life = std::weak_ptr<int>(life_), script, done = std::move(done)] {
    if (life.expired()) return;
    formOpen_ = false;
    std::optional<std::string> error;
    if (script.formOutcome == ConsentFormOutcome::Error) {
      // An error stores nothing, so IsUserConsentSet stays as it was.
      error = "the consent form failed to load";
    } else {
      Store(script.formOutcome == ConsentFormOutcome::Accept);
    }
    spdlog::info("[Consent] form closed: {}", error ? "error" : script.formOutcome == ConsentFormOutcome::Accept ? "accepted" : "declined");
    if (done) done(error);
  });
}

// A failed save is only logged; the flow still completes without an error.
void LocalConsent::Store(bool accept) {
  engine::Preferences::SetInt(kSet, 1);
  engine::Preferences::SetInt(kGranted, accept ? 1 : 0);
  if (!engine::Preferences::Save()) spdlog::warn("[Consent] the answer could not be saved");
}

void LocalConsent::DropForm() {
  if (!IsFormShowing()) return;
  formOpen_ = false;
  pending_ = nullptr;
  spdlog::info("[Consent] form dropped unanswered");
}

bool LocalConsent::AnswerForm(bool accept) {
  if (!IsFormShowing()) return false;
  formOpen_ = false;
  Store(accept);
  spdlog::info("[Consent] form closed: {}", accept ? "accepted" : "declined");
  // The callback leaves pending_ and formOpen_ is already false before the task is queued, so the
  // callback may itself open a new form.
  auto done = std::move(pending_);
  pending_ = nullptr;
  Dispatch::After(0, [life = std::weak_ptr<int>(life_), done = std::move(done)] {
    if (!life.expired() && done) done(std::nullopt);
  });
  return true;
}

}  // namespace platform
