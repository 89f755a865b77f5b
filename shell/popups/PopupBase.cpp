/*
 * Takes one popup through showing, pausing, resuming and dismissing. Show and Resume prepare the
 * canvas group and end in the callback built by ShowFinisher, while Dismiss and Pause cut input
 * and end in FinishHide. Each ending runs at once when there is no animation to play, or from the
 * runtime animation when there is. Callbacks handed to the animation hold a Ref rather than a bare
 * pointer, so an ending that arrives after the popup is gone does nothing. PopupUI adds sound
 * events around the same path.
 */
#include "shell/popups/PopupBase.h"

#include <spdlog/spdlog.h>

#include "engine/core/Report.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "shell/popups/AssetClone.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/PopupTypes.h"

namespace game {

PopupManagerBase* PopupBase::Controller() const { return controller_.Get(); }

// Called from Awake, Initialize and Show, so each step is guarded and a repeat keeps what is
// already there. The hidden state is written only when the group is first picked up; a later call
// leaves alpha alone.
void PopupBase::SetUp() {
  engine::GameObject* obj = gameObject();
  if (!obj) return;
  if (!canvas_.Get()) canvas_ = engine::Ref<engine::Canvas>(obj->GetComponent<engine::Canvas>());
  if (!canvasGroup_.Get()) {
    engine::CanvasGroup* g = obj->GetComponent<engine::CanvasGroup>();
    if (!g) g = obj->AddComponent<engine::CanvasGroup>();
    g->alpha = 0;
    g->interactable = false;
    g->blocksRaycasts = false;
    canvasGroup_ = engine::Ref<engine::CanvasGroup>(g);
  }
  if (animationAsset && !runtimeAnimation_) {
    runtimeAnimation_ = CloneAsset<PopupAnimationBase>(*animationAsset.Get(), "PopupBase");
    // The target is set on the clone, so the asset itself keeps no reference to this popup.
    if (runtimeAnimation_) runtimeAnimation_->SetTarget(animationTarget.Get());
  }
}

void PopupBase::Awake() {
  SceneEntity::Awake();
  SetUp();
}

void PopupBase::OnDestroy() {
  SceneEntity::OnDestroy();
  if (runtimeAnimation_) {
    runtimeAnimation_->Clear();
    runtimeAnimation_.reset();
  }
}

void PopupBase::Initialize(PopupManagerBase* controller) {
  SetUp();
  controller_ = engine::Ref<PopupManagerBase>(controller);
  if (gameObject()) gameObject()->SetActive(false);
}

void PopupBase::Show(bool isAnimatedShow, bool isAnimatedHide, const std::any& data, Callback onComplete) {
  isAnimatedShow_ = isAnimatedShow;
  isAnimatedHide_ = isAnimatedHide;
  // A hide still running ends first, so its completion (and the closed listeners) are not lost.
  if (runtimeAnimation_) runtimeAnimation_->FinishRunning();
  // Ending a running hide goes through FinishHide, which deactivates the object, so activation has
  // to come after it.
  gameObject()->SetActive(true);
  SetUp();
  shown_ = false;
  engine::Report::Line("popup", SimpleTypeName(this));
  // A hidden popup still has alpha 0 here, so an override can fill in its content before anything
  // is drawn.
  BeforeShow(data);
  // With isAnimatedShow true but no runtime animation this is still true, and onComplete then runs
  // before Show returns.
  const bool instant = !isAnimatedShow || !runtimeAnimation_;
  PrepareGroupForShow();
  Callback finish = ShowFinisher(std::move(onComplete), true);
  if (instant)
    finish();
  else
    runtimeAnimation_->Show(std::move(finish));
}

void PopupBase::PrepareGroupForShow() {
  if (engine::CanvasGroup* g = canvasGroup_.Get()) {
    // Blocking raycasts during the opening keeps clicks from reaching what lies beneath.
    g->blocksRaycasts = true;
    g->interactable = false;
    g->alpha = 1;
  }
}

// Resume passes afterShow as false, so OnShow is not raised again and shown_ is left as it was.
PopupBase::Callback PopupBase::ShowFinisher(Callback onComplete, bool afterShow) {
  engine::Ref<PopupBase> self(this);
  return [self, afterShow, onComplete = std::move(onComplete)] {
    PopupBase* p = self.Get();
    if (!p) return;
    if (engine::CanvasGroup* group = p->canvasGroup_.Get()) group->interactable = true;
    // Set before AfterShow, so OnShow listeners already see IsShown() return true.
    if (afterShow) p->shown_ = true;
    if (afterShow) p->AfterShow();
    if (onComplete) onComplete();
  };
}

// The closed flag separates a dismissal from a pause: a pause hides the object in the same way but
// skips AfterDismissed and OnClosed.
void PopupBase::FinishHide(const Callback& onComplete, bool closed) {
  if (engine::CanvasGroup* g = canvasGroup_.Get()) g->alpha = 0;
  if (gameObject()) gameObject()->SetActive(false);
  shown_ = false;
  if (closed) {
    AfterDismissed();
    OnClosed.Invoke();
  }
  if (onComplete) onComplete();
}

void PopupBase::Dismiss(Callback onComplete) {
  BeforeDismiss();
  const bool instant = !isAnimatedHide_ || !runtimeAnimation_;
  if (engine::CanvasGroup* g = canvasGroup_.Get()) {
    // Input is cut before the hide animation starts, so buttons cannot be pressed while the popup
    // fades.
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  if (instant) {
    FinishHide(onComplete, true);
    return;
  }
  engine::Ref<PopupBase> self(this);
  runtimeAnimation_->Hide([self, onComplete = std::move(onComplete)] {
    if (PopupBase* p = self.Get()) p->FinishHide(onComplete, true);
  });
}

void PopupBase::Pause(Callback onComplete) {
  if (engine::CanvasGroup* g = canvasGroup_.Get()) {
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  if (!isAnimatedHide_ || !runtimeAnimation_) {
    FinishHide(onComplete, false);
    return;
  }
  engine::Ref<PopupBase> self(this);
  runtimeAnimation_->Hide([self, onComplete = std::move(onComplete)] {
    if (PopupBase* p = self.Get()) p->FinishHide(onComplete, false);
  });
}

// Reuses the animation flags of the last Show and does not call BeforeShow, so the popup returns
// with the content it had.
void PopupBase::Resume(Callback onComplete) {
  if (runtimeAnimation_) runtimeAnimation_->FinishRunning();
  gameObject()->SetActive(true);
  PrepareGroupForShow();
  Callback finish = ShowFinisher(std::move(onComplete), false);
  if (isAnimatedShow_ && runtimeAnimation_)
    runtimeAnimation_->Show(std::move(finish));
  else
    finish();
}

void PopupBase::Close() {
  engine::Ref<PopupBase> self(this);
  // Clearing runs as the dismissal's completion, after OnClosed was raised, so listeners get this
  // last call and must be added again for the next show.
  Dismiss([self] {
    if (PopupBase* p = self.Get()) p->ClearEvent();
  });
}

void PopupBase::SetOrder(int sortingOrder) {
  engine::Canvas* c = canvas_.Get();
  if (!c && gameObject()) {
    // The canvas is looked up or added on first need and then cached, so a popup prefab may come
    // without one.
    c = gameObject()->GetComponent<engine::Canvas>();
    if (!c) c = gameObject()->AddComponent<engine::Canvas>();
    canvas_ = engine::Ref<engine::Canvas>(c);
  }
  if (!c) return;
  c->SetOverrideSorting(true);
  c->sortingOrder = sortingOrder;
}

void PopupBase::Reflect(engine::TypeBuilder<PopupBase>& t) {
  t.Base<SceneEntity>();
  t.Field("animationAsset", &PopupBase::animationAsset).Field("animationTarget", &PopupBase::animationTarget);
  t.Method("Close", &PopupBase::Close);
}

// ---- PopupUI ----

void PopupUI::Show(bool isAnimatedShow, bool isAnimatedHide, const std::any& data, Callback onComplete) {
  PopupBase::Show(isAnimatedShow, isAnimatedHide, data, std::move(onComplete));
  if (CanPlaySound()) playSoundEvent->Raise(soundOpen.Get());
}

void PopupUI::Close() {
  PopupBase::Close();
  // CanPlaySound checks the play event only, hence the separate check of the pause event.
  if (CanPlaySound() && pauseSoundEvent) pauseSoundEvent->Raise(soundOpen.Get());
}

void PopupUI::Reflect(engine::TypeBuilder<PopupUI>& t) {
  t.Base<PopupBase>();
  t.Field("isPlaySoundWhenOpen", &PopupUI::isPlaySoundWhenOpen)
      .Field("playSoundEvent", &PopupUI::playSoundEvent)
      .Field("pauseSoundEvent", &PopupUI::pauseSoundEvent)
      .Field("soundOpen", &PopupUI::soundOpen)
      .Field("placement", &PopupUI::placement);
  t.Method("Close", &PopupUI::Close);
}

}  // namespace game
