#pragma once
// RisingText: a floating world text ("+1") that, one frame after Show, rises 50 px over 1.5 s and
// fades out over the second half, then calls its completion (callers pool the texts).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tween.h"
#include "scene/render/SceneDrawables.h"

namespace game {

class RisingText : public engine::Component {
 public:
  float rise = 50;
  float duration = 1.5f;

  void SetUpStartPos(engine::Vec2 pos);
  void UpdateText(const std::string& text);
  void Show(std::function<void()> onShowComplete);
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<RisingText>& t);

 private:
  WorldText* Text();
  engine::Vec2 start_;
  engine::Sequence show_;
};

}  // namespace game
