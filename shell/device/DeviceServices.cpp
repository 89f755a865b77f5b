/*
 * Wraps the device services for vibration, store review and the update prompt. Vibration requests
 * are gated by one static flag, which VibrationManager keeps in step with a shared variable.
 * InAppReview works in two steps, a preparation and a launch, and falls back to the store page
 * when a requested rating fails in either. VersionUpdateManager compares the app's version with
 * the remote one and queues a popup when the app is older.
 */
#include "shell/device/DeviceServices.h"

#include <cctype>

#include <spdlog/spdlog.h>

#include "framework/runner/App.h"
#include "platform/device/Device.h"
#include "shell/popups/PopupManager.h"

namespace game {

// ---- haptics ----

void Vibration::Init() { platform::Haptics::Init(); }
bool Vibration::HasVibrator() { return isEnabled && platform::Haptics::HasVibrator(); }
void Vibration::Vibrate() {
  if (isEnabled) platform::Haptics::Vibrate(400);
}
void Vibration::Pop() {
  if (isEnabled) platform::Haptics::Vibrate(50);
}
void Vibration::Peek() {
  if (isEnabled) platform::Haptics::Vibrate(100);
}
void Vibration::Nope() {
  // In Android's convention the entries alternate wait and buzz: no wait, 50 ms on, 50 ms off, 50
  // ms on. The -1 means no repeat.
  if (isEnabled) platform::Haptics::VibratePattern({0, 50, 50, 50}, -1);
}
void Vibration::VibrateAndroid(int64_t ms) {
  if (isEnabled && ms > 0) platform::Haptics::Vibrate(ms);
}
void Vibration::VibrateAndroid(const std::vector<int64_t>& pattern, int repeat) {
  if (!isEnabled || pattern.empty()) return;
  // repeat is the index to loop from. For four entries -1 to 3 are accepted; 4 or -2 becomes -1,
  // so a bad index plays the pattern once.
  if (repeat < -1 || repeat >= int(pattern.size())) repeat = -1;
  platform::Haptics::VibratePattern(pattern, repeat);
}
void Vibration::CancelAndroid() {
  if (isEnabled) platform::Haptics::Cancel();
}
void Vibration::VibrateIOS(int) {}
void Vibration::VibrateIOS_SelectionChanged() {}
int Vibration::AndroidVersion() { return platform::Haptics::ApiLevel(); }

void VibrationManager::Initialize() {
  SceneEntity::Initialize();
  Vibration::Init();
  Follow();
}
void VibrationManager::DoEnable() {
  SceneEntity::DoEnable();
  Follow();  // a change made while the manager was disabled is applied when it comes back
}
void VibrationManager::Follow() {
  if (!isVibrationOn) return;
  Vibration::SetEnable(isVibrationOn->GetValue());
  // Initialize and DoEnable both come here, so Active() prevents a second subscription. The
  // listener captures nothing, as the flag it sets is static.
  if (!sub_.Active()) sub_ = isVibrationOn->Listen([](const bool& on) { Vibration::SetEnable(on); });
}
void VibrationManager::DoDisable() {
  SceneEntity::DoDisable();
  // The last setting stays in force while the manager is disabled.
  sub_.Reset();
}
void VibrationManager::Reflect(engine::TypeBuilder<VibrationManager>& t) {
  t.Field("isVibrationOn", &VibrationManager::isVibrationOn);
}

// ---- review ----

std::string StorePageUrl(const std::string& storeAddress, const std::string& applicationId) {
  // Callers take an empty result to mean that there is no page to open.
  if (storeAddress.empty() || applicationId.empty()) return {};
  return storeAddress + "?id=" + applicationId;
}

void InAppReview::InitInAppReview() {
  Prepare(false, {});
}

void InAppReview::Prepare(bool force, std::function<void()> then) {
  // Each request gets its own number, and an answer counts only if its number is still the latest.
  // If the startup request is 1 and a rating asks again as 2, a late answer to 1 changes nothing.
  const uint64_t gen = ++generation_;
  preparing_ = true;
  engine::Ref<InAppReview> self(this);
  platform::ReviewFlow::Request([self, gen, force, then](std::string error) {
    InAppReview* r = self.Get();
    if (!r || r->generation_ != gen) return;
    r->preparing_ = false;
    if (error.empty()) {
      r->prepared_ = true;
    } else {
      spdlog::warn("[InAppReview] preparing the review failed: {}", error);
      if (force) r->DirectlyOpen();
    }
    // Runs after prepared_ is settled, since RateAndReview's callback reads it to choose its next
    // step.
    if (then) then();
  });
}

void InAppReview::RateAndReview() {
  // One rating runs at a time; launching_ is cleared by the launch's answer or by a failed
  // preparation.
  if (launching_) return;
  launching_ = true;
  if (prepared_) {
    Launch();
    return;
  }
  // Stop a running preparation (its answer is ignored) and prepare again with the fallback on.
  engine::Ref<InAppReview> self(this);
  Prepare(true, [self] {
    InAppReview* r = self.Get();
    if (!r) return;
    if (r->prepared_) {
      r->Launch();
    } else {
      r->launching_ = false;  // the store page was opened instead
    }
  });
}

void InAppReview::Launch() {
  // A preparation serves one launch; the next rating has to prepare again.
  prepared_ = false;
  engine::Ref<InAppReview> self(this);
  platform::ReviewFlow::Launch([self](std::string error) {
    InAppReview* r = self.Get();
    if (!r) return;
    // Cleared on success and failure alike, or later ratings would be ignored.
    r->launching_ = false;
    if (!error.empty()) {
      spdlog::warn("[InAppReview] the review flow failed: {}", error);
      r->DirectlyOpen();
    }
  });
}

void InAppReview::DirectlyOpen() {
  const std::string url = StorePageUrl(storeAddress, applicationId);
  if (url.empty()) {
    spdlog::warn("[InAppReview] no store page address is set");
    return;
  }
  platform::LinkOpener::Open(url);
}

void InAppReview::Reflect(engine::TypeBuilder<InAppReview>& t) {
  t.Field("storeAddress", &InAppReview::storeAddress).Field("applicationId", &InAppReview::applicationId);
  t.Method("RateAndReview", &InAppReview::RateAndReview).Method("DirectlyOpen", &InAppReview::DirectlyOpen);
}

void InAppReviewManager::Initialize() {
  SceneEntity::Initialize();
  // Preparing is skipped once isShowed is true; an unset isShowed counts as not shown.
  if (inAppReview && !(isShowed && isShowed->GetValue())) inAppReview->InitInAppReview();
}
void InAppReviewManager::Reflect(engine::TypeBuilder<InAppReviewManager>& t) {
  t.Field("inAppReview", &InAppReviewManager::inAppReview).Field("isShowed", &InAppReviewManager::isShowed);
}

// ---- version prompt ----

namespace {
// Splits on dots: "1.10" gives 1 and 10. The loop runs one step past the last character so that
// the final part is stored too. An empty part, as in "1..2" or "1.", or a character other than a
// digit or dot gives nullopt, and the nine-digit limit keeps stoll from overflowing.
std::optional<std::vector<long long>> VersionParts(const std::string& text) {
  std::vector<long long> parts;
  std::string cur;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      if (cur.empty() || cur.size() > 9) return std::nullopt;
      parts.push_back(std::stoll(cur));
      cur.clear();
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      cur += text[i];
    } else {
      return std::nullopt;
    }
  }
  return parts;
}
}  // namespace

std::optional<int> CompareVersions(const std::string& a, const std::string& b) {
  auto pa = VersionParts(a), pb = VersionParts(b);
  if (!pa || !pb) return std::nullopt;
  const size_t n = std::max(pa->size(), pb->size());
  for (size_t i = 0; i < n; ++i) {
    // Parts compare as numbers and missing ones count as 0: "1.9" is below "1.10" since 9 < 10,
    // and "1.2" equals "1.2.0".
    const long long x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool VersionUpdateManager::ShouldPrompt() {
  if (!versionRemoteConfig || (isShowed && isShowed->GetValue())) return false;
  const std::string remote = versionRemoteConfig->GetValue();
  const auto cmp = CompareVersions(appVersion, remote);
  if (!cmp) {
    if (!remote.empty()) spdlog::warn("[VersionUpdateManager] cannot compare '{}' with '{}'", appVersion, remote);
    return false;
  }
  return *cmp < 0;
}

PopupManagerBase* VersionUpdateManager::PopupManager() const {
  return PopupManagerRegister::Get(PopupManagerName(popupType));
}

void VersionUpdateManager::Initialize() {
  SceneEntity::Initialize();
  if (!ShouldPrompt()) return;
  // Marked before the popup is queued, so another Initialize in the meantime does not queue a
  // second one.
  if (isShowed) isShowed->SetValue(true);
  engine::Ref<VersionUpdateManager> self(this);
  App::Delay(0.015f, [self] {
    VersionUpdateManager* m = self.Get();
    // The object and the manager are both looked up when the delay ends, as either can be absent
    // by then.
    PopupManagerBase* popups = m ? m->PopupManager() : nullptr;
    if (popups) (void)popups->Show<VersionUpdatePopup>(true, true, {}, PopupShowOption::Enqueue);
  }, true);
}

void VersionUpdateManager::Reflect(engine::TypeBuilder<VersionUpdateManager>& t) {
  t.Field("appVersion", &VersionUpdateManager::appVersion)
      .Field("versionRemoteConfig", &VersionUpdateManager::versionRemoteConfig)
      .Field("isShowed", &VersionUpdateManager::isShowed)
      .Field("popupType", &VersionUpdateManager::popupType);
}

void VersionUpdatePopup::Initialize() {
  PopupUI::Initialize();
  // A forced update hides the close button; without the variable the button stays as it is.
  if (isForceUpdate)
    if (engine::GameObject* b = buttonClose.Get()) b->SetActive(!isForceUpdate->GetValue());
  url = StorePageUrl(storeAddress, applicationId);
}

void VersionUpdatePopup::OnUpdateClicked() {
  // The popup closes even when there is no page to open.
  if (!url.empty()) platform::LinkOpener::Open(url);
  Close();
}

void VersionUpdatePopup::Reflect(engine::TypeBuilder<VersionUpdatePopup>& t) {
  t.Base<PopupUI>();
  t.Field("isForceUpdate", &VersionUpdatePopup::isForceUpdate)
      .Field("buttonClose", &VersionUpdatePopup::buttonClose)
      .Field("storeAddress", &VersionUpdatePopup::storeAddress)
      .Field("applicationId", &VersionUpdatePopup::applicationId);
  t.Method("OnUpdateClicked", &VersionUpdatePopup::OnUpdateClicked);
}

}  // namespace game
