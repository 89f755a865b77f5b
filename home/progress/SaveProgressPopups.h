#pragma once
// The cloud save screens. SaveYourProgressPopup signs in to the online game services (through the
// sign-in facade) and copies the whole progress store to the cloud or back, through the cloud
// events the services scene answers (FindKeyProgressEvent, GameStatusEvent); it shows the player
// id with a copy button. Saving over a cloud copy, and loading one, first ask in
// LoadProgressConfirmPopup, which shows when that copy was saved. A good load starts the current
// scene again on the loaded store. Every request ends in a notice: a lookup that fails or never
// answers gives "Save Data Fail" / "Load Data Fail" as the request itself would.
#include <functional>
#include <memory>
#include <string>

#include "engine/reflect/Codec.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "services/auth/Authentication.h"
#include "services/cloud/SaveGameProgress.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupBase.h"

namespace engine {
class Text;
}

namespace game {

class PopupManagerBase;

struct LoadProgressConfirmData {
  std::string LastSaveTime;
  std::string Tile;
  std::function<void(bool)> OnConfirm;
};

/// A cloud copy's last-modified moment as the confirmation shows it (local time,
/// "yyyy-MM-dd HH:mm:ss"); "" without one.
std::string CloudSaveTimeText(const ICloudSaveGameMetadata* metadata);

class SaveYourProgressPopup : public PopupUI {
 public:
  engine::ObjectRef<ButtonActiveUI> signinedActiveUI;
  engine::ObjectRef<engine::GameObject> signInByGPGSButton;
  engine::ObjectRef<engine::GameObject> signInByAppleButton;
  engine::ObjectRef<engine::Text> playerIdText;
  engine::AssetRef<StringVariable> sceneCurrentName;
  engine::AssetRef<StringGameEvent> showNotiEvent;
  std::string stringSaveSuccess = "Save Data Success";
  std::string stringSaveFail = "Save Data Fail";
  std::string stringLoadSuccess = "Load Data Success";
  std::string stringLoadFail = "Load Data Fail";
  std::string stringSignInFail = "Signin failed";
  std::string stringNotSaveDataBefore = "You haven't saved any data before.";
  std::string stringCoppyToClipboard = "Copied to clipboard!";
  std::string stringLoadConfirmTitle = "Do you want to Load this data?";
  std::string stringSaveConfirmTitle = "Do you want to Save this data?";
  engine::AssetRef<GameStatusEvent> saveGameProgressEvent;
  engine::AssetRef<GameStatusEvent> loadGameProgressEvent;
  engine::AssetRef<FindKeyProgressEvent> findKeyProgressEvent;
  engine::AssetRef<StringVariable> keyDataName;
  engine::AssetRef<StringGameEvent> loadSceneEvent;
  engine::AssetRef<GameEvent> onReloadEvent;
  /// Seconds a cloud lookup may stay unanswered before it counts as failed (unscaled time).
  float lookupTimeout = 20;

  void Signin();
  void Save();
  void Load();
  void Coppy();
  void OnSaveConfirm(bool isConfirm);
  void OnLoadConfirm(bool isConfirm);
  void UpdateUI();
  void ResfreshUI();
  void SendNoti(const std::string& text);
  /// The back button: back to the settings popup this screen was opened from.
  void GotoSetting();
  bool IsGameplayScene() const;
  PopupManagerBase* popupManager() const;
  /// The running sign-in's cancellation source (null when none runs).
  const CancellationToken& SignInSource() const { return cts_; }

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<SaveYourProgressPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;
  void AfterDismissed() override;

 private:
  /// Looks the progress key up; `found` gets the copy's metadata or null; a failed or silent
  /// lookup shows `failText`.
  void Lookup(const std::string& failText, std::function<void(CloudMetadataPtr)> found);
  void Confirm(CloudMetadataPtr metadata, const std::string& title, std::function<void(bool)> onConfirm);
  CancellationToken cts_;
  uint64_t signIn_ = 0;   // the sign-in whose answer counts
  uint64_t lookup_ = 0;   // the lookup whose answer counts
  DelayHandle lookupTimer_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class LoadProgressConfirmPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Text> txtLastSave;
  std::string stringFormatTextLastSave = "Last saved: {0}";
  engine::ObjectRef<engine::Text> txtTitle;

  void Yes();
  const LoadProgressConfirmData& data() const { return data_; }
  static void Reflect(engine::TypeBuilder<LoadProgressConfirmPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  LoadProgressConfirmData data_;
};

}  // namespace game
