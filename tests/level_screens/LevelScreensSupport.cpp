#include "LevelScreensSupport.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace levelscreens {

engine::Vec2 LevelScreensTest::CenterOf(engine::GameObject* obj) {
  auto* rect = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {-1, -1};
  engine_->ui().Layout();  // frames are not drawn, so the layout may be behind the last changes
  engine::Vec2 c[4];
  rect->GetWorldCorners(c);
  const engine::Vec2 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  return {mid.x, engine::UISystem::ScreenHeight() - mid.y};
}

}  // namespace levelscreens
