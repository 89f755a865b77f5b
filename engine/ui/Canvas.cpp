/*
 * Computes how canvases scale to the screen and decides which of them draw on their own, and tells
 * the UI system when the tree must be laid out again. Canvases register with the current UISystem
 * while enabled. The group, mask and safe-area components here mostly just mark the layout dirty
 * when switched on or off.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  // overrideSorting goes through its setter so that a write by reflection also marks the layout
  // dirty.
  t.Field("sortingOrder", &Canvas::sortingOrder)
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
  Vec2 screen = UISystem::ScreenSize();
  // A zero or negative size has no usable ratio or logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms treats doubling and halving evenly. With a 1080x1920 reference on a
  // 2160x1920 screen, lw is 1 and lh is 0: match 0 gives 2, match 1 gives 1 and match 0.5 gives
  // about 1.41.
  return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const { return UISystem::ScreenSize() / scaleFactor(); }

void Canvas::SetSafeAreaInsets(const SafeAreaInsets& insets) {
  // Setting the same insets again, even every frame, costs no layout.
  if (safeArea_ == insets) return;
  safeArea_ = insets;
  UISystem::MarkLayoutDirty();
}

void Canvas::SetOverrideSorting(bool value) {
  if (value == overrideSorting_) return;
  overrideSorting_ = value;
  UISystem::MarkLayoutDirty();
}

bool Canvas::IsDrawRoot() const {
  if (overrideSorting_) return true;
  // Starts at the parent, so the canvas doesn't find itself. Just the component's enabled flag
  // counts here, not whether the object is active.
  for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // With no current UI system the registration is skipped, not deferred.
  if (UISystem* ui = UISystem::Current()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Current()) ui->UnregisterCanvas(this);
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha() const {
  float a = 1;
  // Unlike interactable, alpha doesn't stop at ignoreParentGroups: two nested groups at 0.5 give
  // 0.25 either way. Inactive or disabled groups count as 1.
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) a *= g->alpha;
  return a;
}

void CanvasGroup::OnEnable() { UISystem::MarkLayoutDirty(); }
void CanvasGroup::OnDisable() { UISystem::MarkLayoutDirty(); }

void Mask::Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
void Mask::OnEnable() { UISystem::MarkLayoutDirty(); }
void Mask::OnDisable() { UISystem::MarkLayoutDirty(); }

// No fields to register: the insets are kept on the canvas.
void SafeArea::Reflect(TypeBuilder<SafeArea>&) {}
void SafeArea::OnEnable() { UISystem::MarkLayoutDirty(); }
void SafeArea::OnDisable() { UISystem::MarkLayoutDirty(); }

}  // namespace engine
