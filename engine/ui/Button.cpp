/*
 * Turns pointer events and interactability into one visual state, and clicks into callbacks. The
 * pointer handlers flip two flags and call Refresh, which picks a state from those flags and
 * IsInteractable and pushes its colour to the target graphic as a tint. Update repeats Refresh
 * each frame, so a change made elsewhere shows without a notification. Clicks and code both go
 * through Press, which does its own interactability check.
 */
#include "engine/ui/Button.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

int Button::AddClickListener(std::function<void()> fn) {
  // Ids start at 1 and only grow, so the id of a removed listener is not handed out again.
  listeners_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void Button::RemoveClickListener(int id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->first == id) {
      listeners_.erase(it);
      return;
    }
}

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at the button's own object. A disabled group is skipped whole, including its
  // ignoreParentGroups. An active group that ignores its parents still applies its own flag first,
  // then hides a blocking group further up.
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->IsActiveAndEnabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Button::Refresh() {
  // Disabled wins over pressed, and pressed over hovered, so a held button keeps its pressed
  // colour after the pointer leaves it.
  State s = !IsInteractable() ? State::Disabled : pressed_ ? State::Pressed : hovered_ ? State::Highlighted : State::Normal;
  // state_ already starts as Normal, so without applied_ a new button would never push
  // normalColor.
  if (s == state_ && applied_) return;
  state_ = s;
  applied_ = true;
  if (Graphic* g = Target()) {
    // Indexed by State: the order must match the enum.
    const Color c[] = {normalColor, highlightedColor, pressedColor, disabledColor};
    g->SetTint(c[static_cast<int>(s)]);
  }
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  // Copy: a listener may add or remove listeners.
  auto snapshot = listeners_;
  // Because of the copy, a listener removed during this click still runs once more, and one added
  // waits for the next click.
  for (auto& [id, fn] : snapshot) {
    // Caught per listener, so one that throws doesn't stop those after it.
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      spdlog::error("[Button] click listener on '{}' threw: {}", gameObject() ? gameObject()->Name() : "?", e.what());
    }
  }
}

void Button::Start() { Refresh(); }
void Button::Update() { Refresh(); }  // picks up interactable changes made by code or groups
void Button::OnDisable() {
  // Forgets the pointer, so the button doesn't come back highlighted or pressed; clearing applied_
  // makes the next Refresh set the tint again.
  hovered_ = pressed_ = false;
  applied_ = false;
}

void Button::OnPointerEnter(const PointerEventData&) { hovered_ = true; Refresh(); }
void Button::OnPointerExit(const PointerEventData&) { hovered_ = false; Refresh(); }
void Button::OnPointerDown(const PointerEventData&) { pressed_ = true; Refresh(); }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; Refresh(); }
void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
