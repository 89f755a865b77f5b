#pragma once
// ButtonFeatureUI: base of the home screen's feature buttons. It finds the popup manager of its
// layer by name, opens its feature once automatically (after a level gate and a delay; remembered
// under "<id>_is_first_showed"), opens it when its event is raised, and tells listeners when its
// visibility may have changed. A subclass decides what opening means in OnClick, usually
//   ShowFeaturePopup<DailyRewardPopup>();
// which passes Enqueue while the automatic open runs and DoNothing for a tap.
#include <any>
#include <functional>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupManager.h"

namespace game {

class ButtonFeatureUI : public SceneEntity {
 public:
  EPopupManagerType popupType = EPopupManagerType::Menu;
  engine::AssetRef<GameEvent> onOpenEvent;
  bool isFirstOpen = false;
  engine::AssetRef<IntVariable> levelShow;
  engine::AssetRef<IntVariable> levelCurrent;
  float timeDelayFirstOpen = 0;
  /// Told after the button refreshed its visibility.
  std::function<void()> OnRefreshUIEvent;

  virtual bool IsActiveInHierachy() const { return true; }
  virtual bool IsCanFirstShow();
  virtual void OnClick() = 0;
  virtual void RefreshUI();
  virtual void OnRefreshUI();

  /// Whether the automatic open has happened (stored under "<id>_is_first_showed").
  bool IsFirstShowed() const;
  std::string FirstShowedKey() const { return id + "_is_first_showed"; }
  PopupManagerBase* popupManager() const { return popupManager_.Get(); }

  void Initialize() override;
  void DoDisable() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<ButtonFeatureUI>& t);

 protected:
  /// Opens T through the button's manager: Enqueue during the automatic open, DoNothing otherwise.
  /// False (logged) when the button has no manager.
  template <class T>
  bool ShowFeaturePopup(std::any data = {}) {
    PopupManagerBase* m = RequireManager();
    if (!m) return false;
    m->Show<T>(true, true, std::move(data), isAutoOpen_ ? PopupShowOption::Enqueue : PopupShowOption::DoNothing);
    return true;
  }
  /// The manager, or nullptr with a log line naming the button and the missing layer.
  PopupManagerBase* RequireManager() const;

  bool isAutoOpen_ = false;
  DelayHandle delayFirstOpen_;

 private:
  void AutoOpen();
  engine::Ref<PopupManagerBase> popupManager_;
  bool isActiveInHierachyCache_ = false;
  Subscription openSubscription_;
};

}  // namespace game
