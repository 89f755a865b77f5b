/*
 * Sets the visibility of debug objects from the debug flag or from a shared variable, and empties
 * containers. DebugUIShow decides each time it is enabled, whereas DebugUI reads its variable on
 * enable and follows it through a subscription held from Awake to OnDestroy.
 */
#include "shell/debug/DebugObjects.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "shell/startup/GameSettings.h"

namespace game {

void DebugUIShow::DoEnable() {
  SceneEntity::DoEnable();
  const bool show = GameSettingsStatic::IsDebug() && activeInDevide;
  for (const auto& ref : listDebugUIs)
    if (engine::GameObject* o = ref.Get()) o->SetActive(show);
}

void DebugUIShow::Reflect(engine::TypeBuilder<DebugUIShow>& t) {
  t.Base<SceneEntity>();
  t.Field("activeInDevide", &DebugUIShow::activeInDevide).Field("listDebugUIs", &DebugUIShow::listDebugUIs);
}

void DebugUI::Awake() {
  canvasGroup_ = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup_) spdlog::warn("[DebugUI] '{}' has no canvas group to fade", gameObject()->Name());
  if (BoolVariable* v = opacityVariable.Get())
    listening_ = v->Listen([self = engine::Ref<DebugUI>(this)](const bool& visible) {
      if (DebugUI* d = self.Get()) d->Apply(visible);
    });
}

void DebugUI::OnEnable() {
  // Sets the opacity from the current value without waiting for the variable to change.
  if (BoolVariable* v = opacityVariable.Get()) Apply(v->Value());
}

void DebugUI::OnDestroy() { listening_.Reset(); }

void DebugUI::Apply(bool visible) {
  // Only the opacity changes: the overlay stays interactive.
  if (engine::CanvasGroup* g = canvasGroup_.Get()) g->alpha = visible ? 1.0f : 0.0f;
}

void DebugUI::Reflect(engine::TypeBuilder<DebugUI>& t) { t.Field("opacityVariable", &DebugUI::opacityVariable); }

void Extensions::Clear(engine::Transform& transform) {
  engine::GameObject* owner = transform.gameObject();
  if (!owner) return;
  const auto& children = owner->children();
  // Counting down keeps the remaining indices valid if Destroy removes the entry: three children
  // go as 2, 1, 0. Testing before the decrement lets the unsigned index stop at 0, also for an
  // empty list.
  for (size_t i = children.size(); i-- > 0;) engine::Destroy(children[i].get());
}

}  // namespace game
