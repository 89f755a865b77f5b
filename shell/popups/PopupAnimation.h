#pragma once
// Show and hide animations of popups. An animation asset is shared data; every popup animates a
// private copy of it (CloneAsset), bound to its own target object.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/entity/EntityAsset.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class PopupAnimationBase : public EntityAsset {
 public:
  /// The object the animation acts on (set at run time, never from data).
  engine::Ref<engine::GameObject> target;

  void SetTarget(engine::GameObject* newTarget) { target = engine::Ref<engine::GameObject>(newTarget); }

  virtual void Show(std::function<void()> onShowComplete) = 0;
  virtual void Hide(std::function<void()> onHideComplete) = 0;
  /// Stops the running tween without completing it.
  virtual void Clear() = 0;

  /// Jumps a running show or hide to its end so its completion runs now (a new show or hide of the
  /// same popup must not leave the previous one's completion waiting forever).
  void FinishRunning();

  static void Reflect(engine::TypeBuilder<PopupAnimationBase>& t);

 protected:
  engine::TweenHandle tween_;
};

/// Fades the target's canvas group in and out.
class FadePopupAnimation : public PopupAnimationBase {
 public:
  float showDuration = 0.25f;
  float hideDuration = 0.25f;
  engine::Ease easeShow = engine::Ease::OutQuad;
  engine::Ease easeHide = engine::Ease::InQuad;
  bool isUnScale = true;

  void Show(std::function<void()> onShowComplete) override;
  void Hide(std::function<void()> onHideComplete) override;
  void Clear() override;

  static void Reflect(engine::TypeBuilder<FadePopupAnimation>& t);

 private:
  engine::CanvasGroup* Group();
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

/// Scales the target from nothing to full size and back.
class ScalePopupAnimation : public PopupAnimationBase {
 public:
  float openDuration = 0.25f;
  float hideDuration = 0.25f;
  engine::Ease easeShow = engine::Ease::OutBack;
  engine::Ease easeHide = engine::Ease::InBack;
  bool isUnScale = true;

  void Show(std::function<void()> onShowComplete) override;
  void Hide(std::function<void()> onHideComplete) override;
  void Clear() override;

  static void Reflect(engine::TypeBuilder<ScalePopupAnimation>& t);
};

}  // namespace game
