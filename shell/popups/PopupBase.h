#pragma once
// PopupBase: the popup object. It is made visible and invisible through the canvas group of its own
// object, runs the optional show and hide animation of its private animation copy, and calls the
// overridable steps around showing and hiding. On a dismissal the order is fixed: AfterDismissed,
// then the OnClosed listeners, then the dismissal's own completion.
// PopupUI is the base of the game's popups: an opening sound and the popup's analytics placement.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Canvas.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "shell/popups/PopupAnimation.h"
#include "shell/popups/PopupEvent.h"
#include "shell/sound/SoundData.h"

namespace game {

class PopupManagerBase;

class PopupBase : public SceneEntity {
 public:
  using Callback = std::function<void()>;

  engine::AssetRef<PopupAnimationBase> animationAsset;
  engine::ObjectRef<engine::GameObject> animationTarget;

  /// Raised when the popup is fully shown.
  PopupEvent OnShow;
  /// Raised when the popup has been dismissed (not when paused).
  PopupEvent OnClosed;

  PopupManagerBase* Controller() const;
  /// Shown to the end of its opening (OnShow has been raised) and not hidden since.
  bool IsShown() const { return shown_; }
  bool IsAnimatedShow() const { return isAnimatedShow_; }
  bool IsAnimatedHide() const { return isAnimatedHide_; }
  engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
  PopupAnimationBase* runtimeAnimation() const { return runtimeAnimation_.get(); }

  virtual void Show(bool isAnimatedShow, bool isAnimatedHide, const std::any& data, Callback onComplete);
  virtual void Dismiss(Callback onComplete);
  virtual void Pause(Callback onComplete);
  virtual void Resume(Callback onComplete);
  /// Dismisses and then removes every OnClosed listener.
  virtual void Close();

  using SceneEntity::Initialize;
  /// Records the manager that created the popup and hides the popup until its first show.
  void Initialize(PopupManagerBase* controller);
  void ClearEvent() { OnClosed.Clear(); }
  /// Draws the popup on its own at `sortingOrder`.
  void SetOrder(int sortingOrder);

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<PopupBase>& t);

 protected:
  /// The show request's data (a reward list, a placement text ...); empty by default.
  virtual void BeforeShow(const std::any& data) { (void)data; }
  /// Raises OnShow.
  virtual void AfterShow() { OnShow.Invoke(); }
  virtual void BeforeDismiss() {}
  virtual void AfterDismissed() {}

 private:
  void SetUp();
  void FinishHide(const Callback& onComplete, bool closed);
  /// Shown but not yet answering: visible, blocking raycasts, not interactable until shown.
  void PrepareGroupForShow();
  /// The end of a show or resume: interactable again, AfterShow when `afterShow`, then `onComplete`.
  Callback ShowFinisher(Callback onComplete, bool afterShow);
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  std::unique_ptr<PopupAnimationBase> runtimeAnimation_;
  bool shown_ = false;
  bool isAnimatedShow_ = false;
  bool isAnimatedHide_ = false;
  engine::Ref<PopupManagerBase> controller_;
};

class PopupUI : public PopupBase {
 public:
  bool isPlaySoundWhenOpen = false;
  /// The opening sound, raised on the sound service's play event at show and its pause event at close.
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<PauseSoundEvent> pauseSoundEvent;
  engine::AssetRef<SoundData> soundOpen;
  /// Analytics placement of the popup ("win_popup" ...), reported by the popups' records and ads.
  std::string placement;

  const std::string& Placement() const { return placement; }

  void Show(bool isAnimatedShow, bool isAnimatedHide, const std::any& data, Callback onComplete) override;
  void Close() override;

  static void Reflect(engine::TypeBuilder<PopupUI>& t);

 private:
  bool CanPlaySound() const { return isPlaySoundWhenOpen && soundOpen && playSoundEvent; }
};

}  // namespace game
