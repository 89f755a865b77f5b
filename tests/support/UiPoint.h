#pragma once
// Where a UI object stands for the pointer: the canvas point (1080x1920, y down as the pointer
// sees it) at its centre, as laid out now (no frame needs to be drawn for it).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace testsupport {

inline engine::Vec2 CenterOf(engine::Engine& engine, engine::GameObject* obj) {
  auto* rect = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {-1, -1};
  engine.ui().Layout();
  engine::Vec2 c[4];
  rect->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, engine::UISystem::ScreenHeight() - (c[0].y + c[2].y) / 2};
}

}  // namespace testsupport
