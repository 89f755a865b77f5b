/*
 * Declares a small family of widgets around one stored entry, and the popups that combine them.
 * The cell and the standalone view share the entry, effect and click handling of ProfileBaseUI and
 * differ in which sprites they draw and when. Entries are plain pointers that the widgets do not
 * own, while the effect is an object each widget makes and destroys itself. A choice in progress
 * lives in the grid as an id until Save, so closing the editor without saving leaves the source
 * untouched.
 */
#pragma once
// The profile screens. UserProfileClickUI is the home screen's avatar button: a player without a
// name gives one first (UpdateProfilePopup), then sees ProfilePopup with the name, the avatar in its
// frame and statistics (UserStatUI). Its edit button opens EditProfilePopup, where the player
// renames themself and picks an avatar and a frame among the unlocked ones in two grids
// (ProfileBroadUI). ProfileUI (AvatarUI, FrameUI) shows an entry, the player's own following its
// source's changes; UserProfileBaseUI pairs an avatar and a frame (the rank rows use
// UserProfileViewUI).
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "home/profile/Login.h"
#include "home/profile/ProfileData.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupTypes.h"

namespace engine {
class Image;
class Text;
class InputField;
}  // namespace engine

namespace game {

class LocalizedText;
class PopupManagerBase;

// Base of the cell and the standalone view. It holds at most one effect at a time, and
// RefreshEffect replaces it.
class ProfileBaseUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  // Called with the stored entry, which is null when SetUp was given none.
  std::vector<std::function<void(ProfileData*)>> OnProfileClicked;

  // The base version draws no icon, because the sprite differs: a cell takes the shop sprite in
  // SetUp, and ProfileUI takes the normal one in RefreshUI.
  virtual void SetUp(ProfileData* entry);
  virtual void OnClick();
  void SetIcon(engine::Sprite* sprite);
  void RefreshEffect(ProfileData* entry);
  // Shows another entry's effect without storing that entry.
  void PreView(ProfileData* entry) { RefreshEffect(entry); }
  // Rebuilds the effect of the stored entry. The icon is not restored.
  void ResetView() { RefreshEffect(data_); }
  ProfileData* Data() const { return data_; }
  engine::GameObject* Effect() const { return effect_.Get(); }

  static void Reflect(engine::TypeBuilder<ProfileBaseUI>& t);

 protected:
  ProfileData* data_ = nullptr;
  engine::Ref<engine::GameObject> effect_;
};

// One cell of a grid. SetUp fills in the pictures, RefreshUI the lock, and SetSelected the mark,
// so a change of state needs no new SetUp.
class ProfileElementUI : public ProfileBaseUI {
 public:
  engine::ObjectRef<engine::Image> iconLockUI;
  engine::ObjectRef<engine::GameObject> lockUI;
  engine::ObjectRef<engine::GameObject> selectUI;
  // Optional; SendMessage raises it with the entry's locked description.
  engine::AssetRef<StringGameEvent> onMessageEvent;

  void SetUp(ProfileData* entry) override;
  void RefreshUI();
  void SetSelected(bool selected);
  void SendMessage();
  static void Reflect(engine::TypeBuilder<ProfileElementUI>& t);
};

class AvatarElementUI : public ProfileElementUI {
 public:
  static void Reflect(engine::TypeBuilder<AvatarElementUI>& t);
};
class FrameElementUI : public ProfileElementUI {
 public:
  static void Reflect(engine::TypeBuilder<FrameElementUI>& t);
};

// Shows one entry outside a grid, either the source's current one or one handed in through SetUp.
class ProfileUI : public ProfileBaseUI {
 public:
  // When false, enabling draws nothing and the owner has to call RefreshUI.
  bool isInitializeOnEnable = true;
  // Takes effect only with a source. RefreshUI then replaces the stored entry with the source's
  // current one.
  bool isMyProfile = true;
  engine::AssetRef<ProfileSource> source;

  void RefreshUI();
  void Initialize() override;
  void DoEnable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<ProfileUI>& t);

 private:
  // Held only by a widget that follows its source, and released in CleanUp.
  Subscription sub_;
};

class AvatarUI : public ProfileUI {
 public:
  static void Reflect(engine::TypeBuilder<AvatarUI>& t);
};
class FrameUI : public ProfileUI {
 public:
  static void Reflect(engine::TypeBuilder<FrameUI>& t);
};

// A grid of cells copied from a template, one for each entry its source offers, with a single
// pending choice.
class ProfileBroadUI : public SceneEntity {
 public:
  engine::AssetRef<ProfileSource> profileSource;
  engine::ObjectRef<ProfileElementUI> profileElementUITemplate;
  engine::ObjectRef<engine::GameObject> content;
  // Optional preview of the pending choice.
  engine::ObjectRef<ProfileUI> profileUI;
  // Runs after a click has changed the pending id, even when the same cell is clicked again.
  std::vector<std::function<void()>> OnProfileChanged;

  void OnProfileClickedEvent(ProfileData* entry);
  void UpdateSelect();
  bool IsChangedProfile() const;
  void Save();
  const std::vector<ProfileElementUI*>& Items() const { return listItem_; }
  const std::string& SelectedId() const { return profileSelectedId_; }

  void Awake() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<ProfileBroadUI>& t);

 private:
  void Build();
  // Being non-empty also marks the grid as built, which stops Build from adding the cells twice.
  std::vector<ProfileElementUI*> listItem_;
  // The pending id, taken from the source on each enable and written back by Save. It is empty
  // when the source has no current entry.
  std::string profileSelectedId_;
  ProfileData* dataCache_ = nullptr;
};

class EditProfilePopup : public PopupUI {
 public:
  engine::AssetRef<StringVariable> userNameVariable;
  engine::ObjectRef<engine::InputField> ifUserName;
  /// One name rule for both forms: the login form's limit (UserName::kMaxLength).
  int characterLimit = UserName::kMaxLength;
  engine::ObjectRef<ButtonActiveUI> buttonSaveActive;
  std::vector<engine::ObjectRef<ProfileBroadUI>> profileBroadUIs;

  void RefreshUI();
  void Edit();
  /// The field's submit (the enter key, or the form's tick button).
  void Submit();
  void OnSubmit(const std::string& text);
  void OnDeselect(const std::string& text);
  // Enables saving according to IsNewChange, so it has to run again after each change of a grid's
  // choice.
  void UpdateButton();
  bool IsNewChange() const;
  void Save();

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<EditProfilePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  // Follows the stored name and is dropped in CleanUp, since its callback holds this popup.
  Subscription nameSub_;
};

class ProfilePopup : public PopupUI {
 public:
  engine::AssetRef<StringVariable> userNameVariable;
  engine::ObjectRef<engine::Text> txtUserName;

  void Edit();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<ProfilePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  PopupManagerBase* popupManager_ = nullptr;
};

class UserStatUI : public SceneEntity {
 public:
  engine::AssetRef<UserStatData> statData;
  engine::ObjectRef<engine::Text> txtValue;
  // The placeholder {0} receives the value as decimal text.
  std::string stringFormatTextValue = "{0}";
  engine::ObjectRef<LocalizedText> txtDesc;

  void UpdateUI();
  void Initialize() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<UserStatUI>& t);

 private:
  // Set by Initialize; until then DoEnable leaves the row undrawn.
  bool initialized_ = false;
};

class UserProfileBaseUI : public SceneEntity {
 public:
  engine::ObjectRef<AvatarUI> avatarUI;
  engine::ObjectRef<FrameUI> frameUI;

  void UpdateUI(ProfileData* avatar, ProfileData* frame);
  static void Reflect(engine::TypeBuilder<UserProfileBaseUI>& t);
};

class UserProfileViewUI : public UserProfileBaseUI {
 public:
  static void Reflect(engine::TypeBuilder<UserProfileViewUI>& t);
};

class UserProfileClickUI : public UserProfileBaseUI {
 public:
  // Chooses which popup manager Initialize looks up, so a change after that has no effect.
  EPopupManagerType popupManagerType = EPopupManagerType::Menu;
  engine::AssetRef<StringVariable> userNameVariable;

  void OnClick();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<UserProfileClickUI>& t);

 private:
  PopupManagerBase* popupManager_ = nullptr;
};

}  // namespace game
