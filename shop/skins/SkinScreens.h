#pragma once
// The skin screens: one grid (SkinBroadUI) per skin kind, each cell (SkinElementUI) with the skin's
// icon, a lock mark, a selection mark and, for a locked watch-ad skin, its watch-ad button with the
// progress. Tapping an unlocked cell selects it; the save button (active only while some grid's
// selection differs from its current skin) makes the selections current, so every applier shows
// them at once. SkinPopup opens from SkinButton; SkinView is the skin tab of the home screen.
#include <any>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/Subscription.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"
#include "shop/skins/SkinData.h"
#include "ui/views/SwapLayout.h"

namespace game {

class MissionVariable;
class RewardAd;

class SkinElementUIBase : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  engine::AssetRef<StringGameEvent> notificationEvent;
  CallbackList<void(SkinData*)> OnClicked;

  virtual void SetUp(SkinData* skin);
  virtual void Clear();
  virtual void RefreshUI() = 0;
  /// The cell's button.
  virtual void OnClick();
  SkinData* Data() const { return _data; }
  /// The skin of the cell.
  SkinData* _data = nullptr;

  static void Reflect(engine::TypeBuilder<SkinElementUIBase>& t);

 protected:
  void SetIcon(engine::Sprite* sprite);

 private:
  Subscription unlockSub_;
};

class SkinElementUI : public SkinElementUIBase {
 public:
  engine::ObjectRef<engine::GameObject> lockUI;
  engine::ObjectRef<engine::GameObject> selectUI;
  engine::AssetRef<RewardAd> rewardAd;
  engine::ObjectRef<engine::GameObject> watchAdUI;
  engine::ObjectRef<engine::Text> txtWatchCount;
  std::string stringWatchAdFormat = "{0}/{1}";
  EPlacement placement = EPlacement::skin_popup;

  void SetUp(SkinData* skin) override;
  void RefreshUI() override;
  void SetSelected(bool selected);
  bool IsSelected() const;
  /// The watch-ad button.
  void WatchAd();
  void UpdateWatchAdText();
  static void Reflect(engine::TypeBuilder<SkinElementUI>& t);

 private:
  void UpdateUI();
  void UpdateWatchAdUI();
};

class KingSkinElementUI : public SkinElementUI {
 public:
  static void Reflect(engine::TypeBuilder<KingSkinElementUI>& t);
};

class BrickSkinElementUI : public SkinElementUI {
 public:
  static void Reflect(engine::TypeBuilder<BrickSkinElementUI>& t);
};

class SkinBroadUI : public SceneEntity {
 public:
  engine::AssetRef<SkinSource> source;
  engine::ObjectRef<SkinElementUI> elementUITemplate;
  engine::ObjectRef<engine::GameObject> content;
  CallbackList<void()> OnChanged;

  void Awake() override;
  void DoEnable() override;
  void CleanUp() override;
  /// The selection becomes the current skin again; the cells' lock and watch-ad parts refresh.
  void ResetSelection();
  void OnItemClickedEvent(SkinData* skin);
  void UpdateSelect();
  bool IsChanged();
  /// Makes the selection current.
  void Save();
  const std::vector<engine::Ref<SkinElementUI>>& Items() const { return _listItem; }
  const std::string& SelectedId() const { return _selectedId; }
  /// The cells in display order, and the selected skin id.
  std::vector<engine::Ref<SkinElementUI>> _listItem;
  std::string _selectedId;

  static void Reflect(engine::TypeBuilder<SkinBroadUI>& t);

 private:
  void Build();
  std::vector<Subscription> clickSubs_;
};

/// What the popup and the tab share: the grids, the save button and the mission.
struct SkinSaveScreen {
  engine::ObjectRef<ButtonActiveUI> buttonSaveActive;
  std::vector<engine::ObjectRef<SkinBroadUI>> broadUIs;
  engine::AssetRef<MissionVariable> tryANewSkinMission;

  bool IsNewChange() const;
  void UpdateButton() const;
  /// Saves every changed grid; the mission counts once, and only when something changed.
  bool Save() const;
};

class SkinPopup : public PopupUI {
 public:
  engine::ObjectRef<ButtonActiveUI> buttonSaveActive;
  std::vector<engine::ObjectRef<SkinBroadUI>> broadUIs;
  engine::AssetRef<MissionVariable> tryANewSkinMission;

  void Initialize() override;
  void CleanUp() override;
  void UpdateButton();
  bool IsNewChange() const;
  /// The save button.
  void Save();
  void RefreshUI() {}
  static void Reflect(engine::TypeBuilder<SkinPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  SkinSaveScreen Screen() const { return {buttonSaveActive, broadUIs, tryANewSkinMission}; }
  std::vector<Subscription> subs_;
};

class SkinView : public SwapView {
 public:
  engine::ObjectRef<ButtonActiveUI> buttonSaveActive;
  std::vector<engine::ObjectRef<SkinBroadUI>> broadUIs;
  engine::AssetRef<IntGameEvent> onViewChangeEvent;
  int32_t homeIndex = 0;
  engine::AssetRef<MissionVariable> tryANewSkinMission;

  void Initialize() override;
  void CleanUp() override;
  void OnShow() override;
  void OnHide() override;
  void UpdateButton();
  /// The save button.
  void Save();
  void RefreshUI() {}
  static void Reflect(engine::TypeBuilder<SkinView>& t);

 private:
  SkinSaveScreen Screen() const { return {buttonSaveActive, broadUIs, tryANewSkinMission}; }
  std::vector<Subscription> subs_;
};

class SkinButton : public ButtonFeatureUI {
 public:
  engine::CallList onClickEvent;
  engine::CallList onShowedEvent;

  void OnClick() override;
  static void Reflect(engine::TypeBuilder<SkinButton>& t);
};

}  // namespace game
