#pragma once
// Canvas: the root of a screen-space UI drawn over the world. Canvases draw in sortingOrder (then
// in the order they were enabled); a nested canvas draws inside its parent's tree unless it sets
// overrideSorting, in which case it is drawn (and hit-tested) on its own by its sortingOrder.
// Also the small components that change how a subtree draws and takes input: CanvasGroup, Mask
// and SafeArea.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Insets in screen pixels, e.g. a notch or the home indicator.
struct SafeAreaInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

class Canvas : public Component {
 public:
  static void Reflect(TypeBuilder<Canvas>& t);

  int sortingOrder = 0;
  /// A nested canvas drawn on its own by sortingOrder instead of inside its parent's tree.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);
  /// The resolution the UI was authored for; the canvas scales so it fits the screen.
  Vec2 referenceResolution{1080, 1920};
  /// 0: scale by the width ratio, 1: by the height ratio, in between: blended (logarithmically).
  float matchWidthOrHeight = 0;

  /// Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  /// Size of the canvas rectangle in canvas units.
  Vec2 size() const;

  /// Safe-area insets in screen pixels used by SafeArea components under this canvas.
  const SafeAreaInsets& safeAreaInsets() const { return safeArea_; }
  void SetSafeAreaInsets(const SafeAreaInsets& insets);

  /// True when this canvas draws on its own (no enabled canvas above it, or it overrides sorting).
  bool IsDrawRoot() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  SafeAreaInsets safeArea_;
  bool overrideSorting_ = false;
};

/// Fades and gates a whole subtree: alpha multiplies down the tree, interactable gates buttons,
/// blocksRaycasts false lets the pointer pass through to whatever is below.
class CanvasGroup : public Component {
 public:
  static void Reflect(TypeBuilder<CanvasGroup>& t);
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stops inheriting interactable and blocksRaycasts from groups above.
  bool ignoreParentGroups = false;

  /// Product of this group's and its ancestors' alpha.
  float EffectiveAlpha() const;
  void OnEnable() override;
  void OnDisable() override;
};

/// Clips its children (drawing and hit-testing) to its own rectangle.
class Mask : public Component {
 public:
  static void Reflect(TypeBuilder<Mask>& t);
  /// Draw the graphic on the mask object itself.
  bool showMaskGraphic = true;
  void OnEnable() override;
  void OnDisable() override;
};

/// Makes its rectangle fill the parent rectangle inset by the canvas's safe-area insets. Put it on
/// a full-screen child of the canvas; anchors and size of this object are driven.
class SafeArea : public Component {
 public:
  static void Reflect(TypeBuilder<SafeArea>& t);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
