#pragma once
// Small app services over the device: the switchable haptics front and the manager that follows
// the player's vibration setting, the in-app review flow with its store-page fallback, and the
// version-update prompt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupTypes.h"

namespace game {

class PopupManagerBase;

class Vibration {
 public:
  static inline bool isEnabled = false;
  static void SetEnable(bool enabled) { isEnabled = enabled; }
  static void Init();
  static bool HasVibrator();
  static void Vibrate();
  static void Pop();
  static void Peek();
  static void Nope();
  static void VibrateAndroid(int64_t milliseconds);
  static void VibrateAndroid(const std::vector<int64_t>& pattern, int repeat);
  static void CancelAndroid();
  static void VibrateIOS(int style);
  static void VibrateIOS_SelectionChanged();
  static int AndroidVersion();
};

class VibrationManager : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> isVibrationOn;
  void Initialize() override;
  /// While enabled the haptics switch follows every change of the setting.
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<VibrationManager>& t);

 private:
  void Follow();
  Subscription sub_;
};

/// The store page of this app: `storeAddress` + "?id=" + `applicationId`; empty when either is.
std::string StorePageUrl(const std::string& storeAddress, const std::string& applicationId);

class InAppReview : public EntityAsset {
 public:
  std::string storeAddress;
  std::string applicationId;

  void InitInAppReview();
  void RateAndReview();
  void DirectlyOpen();
  bool HasPreparedFlow() const { return prepared_; }
  bool IsPreparing() const { return preparing_; }
  static void Reflect(engine::TypeBuilder<InAppReview>& t);

 private:
  void Prepare(bool force, std::function<void()> then);
  void Launch();
  bool prepared_ = false;
  bool preparing_ = false;
  bool launching_ = false;
  uint64_t generation_ = 0;  // answers of a stopped preparation are ignored
};

class InAppReviewManager : public SceneEntity {
 public:
  engine::AssetRef<InAppReview> inAppReview;
  engine::AssetRef<BoolVariable> isShowed;
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<InAppReviewManager>& t);
};

/// Compares dotted versions part by part as numbers ("1.2.10" > "1.3.0" is false; missing parts
/// count as 0). Nothing when either text is not digits separated by dots.
std::optional<int> CompareVersions(const std::string& a, const std::string& b);

class VersionUpdateManager : public SceneEntity {
 public:
  /// The version of this build.
  std::string appVersion;
  engine::AssetRef<StringVariable> versionRemoteConfig;
  engine::AssetRef<BoolVariable> isShowed;
  /// The popup manager the prompt opens on (queued behind the popup showing there).
  EPopupManagerType popupType = EPopupManagerType::Menu;

  PopupManagerBase* PopupManager() const;
  /// Whether the prompt is due: this build is older than the remote version and not yet shown.
  bool ShouldPrompt();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<VersionUpdateManager>& t);
};

class VersionUpdatePopup : public PopupUI {
 public:
  engine::AssetRef<BoolVariable> isForceUpdate;
  engine::ObjectRef<engine::GameObject> buttonClose;
  std::string storeAddress;
  std::string applicationId;
  std::string url;

  using PopupUI::Initialize;
  void Initialize() override;
  /// The update button: opens the store page, then closes the popup.
  void OnUpdateClicked();
  static void Reflect(engine::TypeBuilder<VersionUpdatePopup>& t);
};

}  // namespace game
