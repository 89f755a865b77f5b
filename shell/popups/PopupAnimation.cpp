/*
 * Plays popup show and hide animations as tweens on a target object, by canvas group alpha or by
 * local scale. A new show or hide first completes the running tween, then sets its start state and
 * hands the caller's completion to the new tween. Without a target the completion runs at once, so
 * a caller waiting for it is not left hanging.
 */
#include "shell/popups/PopupAnimation.h"

#include "engine/reflect/Registry.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

namespace game {

// Completing runs the old completion inside this call, before the new tween is stored in tween_.
void PopupAnimationBase::FinishRunning() {
  if (tween_.IsActive()) tween_.Complete();
}

void PopupAnimationBase::Reflect(engine::TypeBuilder<PopupAnimationBase>& t) { t.Base<EntityAsset>(); }

// ---- fade ----

engine::CanvasGroup* FadePopupAnimation::Group() {
  // The group is looked up once, and added when the target has none; the lookup repeats if the
  // cached group is gone.
  if (engine::CanvasGroup* g = canvasGroup_.Get()) return g;
  engine::GameObject* obj = target.Get();
  if (!obj) return nullptr;
  engine::CanvasGroup* g = obj->GetComponent<engine::CanvasGroup>();
  if (!g) g = obj->AddComponent<engine::CanvasGroup>();
  canvasGroup_ = engine::Ref<engine::CanvasGroup>(g);
  return g;
}

void FadePopupAnimation::Show(std::function<void()> onShowComplete) {
  engine::CanvasGroup* g = Group();
  if (!g) {
    if (onShowComplete) onShowComplete();
    return;
  }
  // Must come before the start values are set: completing an old fade moves alpha to that fade's
  // end and would overwrite the 0 below.
  FinishRunning();
  g->alpha = 0;
  g->blocksRaycasts = true;
  g->interactable = true;
  tween_ = engine::DoFade(g, 1, showDuration).SetEase(easeShow).SetUpdate(isUnScale);
  if (onShowComplete) tween_.OnComplete(std::move(onShowComplete));
}

void FadePopupAnimation::Hide(std::function<void()> onHideComplete) {
  engine::CanvasGroup* g = Group();
  if (!g) {
    if (onHideComplete) onHideComplete();
    return;
  }
  FinishRunning();
  // Input stops as the fade begins, not when it ends, so a popup on its way out takes no more
  // clicks.
  g->blocksRaycasts = false;
  g->interactable = false;
  // No start alpha is set: the fade runs from the current value, which is 1 if a show was just
  // completed.
  tween_ = engine::DoFade(g, 0, hideDuration).SetEase(easeHide).SetUpdate(isUnScale);
  if (onHideComplete) tween_.OnComplete(std::move(onHideComplete));
}

void FadePopupAnimation::Clear() {
  if (canvasGroup_.Get()) tween_.Kill(false);
}

void FadePopupAnimation::Reflect(engine::TypeBuilder<FadePopupAnimation>& t) {
  t.Base<PopupAnimationBase>();
  t.Field("showDuration", &FadePopupAnimation::showDuration)
      .Field("hideDuration", &FadePopupAnimation::hideDuration)
      .Field("easeShow", &FadePopupAnimation::easeShow)
      .Field("easeHide", &FadePopupAnimation::easeHide)
      .Field("isUnScale", &FadePopupAnimation::isUnScale);
}

// ---- scale ----

void ScalePopupAnimation::Show(std::function<void()> onShowComplete) {
  engine::GameObject* obj = target.Get();
  if (!obj) {
    if (onShowComplete) onShowComplete();
    return;
  }
  FinishRunning();
  // Starting from zero makes each show play in full, even if the object was left at another scale.
  obj->transform().SetLocalScale({0, 0});
  tween_ = engine::Tween::Scale(obj->transform(), 1.0f, openDuration).SetEase(easeShow).SetUpdate(isUnScale);
  if (onShowComplete) tween_.OnComplete(std::move(onShowComplete));
}

void ScalePopupAnimation::Hide(std::function<void()> onHideComplete) {
  engine::GameObject* obj = target.Get();
  if (!obj) {
    if (onHideComplete) onHideComplete();
    return;
  }
  FinishRunning();
  tween_ = engine::Tween::Scale(obj->transform(), 0.0f, hideDuration).SetEase(easeHide).SetUpdate(isUnScale);
  if (onHideComplete) tween_.OnComplete(std::move(onHideComplete));
}

void ScalePopupAnimation::Clear() {
  // Stops other tweens on the target too, not only the one started here; completions do not run.
  if (engine::GameObject* obj = target.Get()) engine::Tween::KillAll(obj, false);
  tween_.Kill(false);
}

void ScalePopupAnimation::Reflect(engine::TypeBuilder<ScalePopupAnimation>& t) {
  t.Base<PopupAnimationBase>();
  t.Field("openDuration", &ScalePopupAnimation::openDuration)
      .Field("hideDuration", &ScalePopupAnimation::hideDuration)
      .Field("easeShow", &ScalePopupAnimation::easeShow)
      .Field("easeHide", &ScalePopupAnimation::easeHide)
      .Field("isUnScale", &ScalePopupAnimation::isUnScale);
}

}  // namespace game
