#pragma once
// RisingText: a floating world text ("+1") that, one frame after Show, rises 50 px over 1.5 s and
// fades out over the second half, then calls its completion (callers pool the texts). Texts that
// start while others are still rising close by (many objects scoring at one gate at once) start
// beside them instead, so each stays readable: the first free place of a row of spots left and
// right of the asked start, then of a row one text higher.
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
  /// Where this show started (the asked start, moved aside from the texts rising there).
  engine::Vec2 StartPos() const { return start_; }
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<RisingText>& t);

 private:
  WorldText* Text();
  /// The text's extent in world units as drawn under the main camera.
  engine::Vec2 Extent();
  /// The start nearest `wanted` where this text overlaps the fewest texts still rising.
  engine::Vec2 FreeStart(engine::Vec2 wanted);
  void Leave();
  engine::Vec2 start_;
  engine::Sequence show_;
  std::function<void()> onShown_;  // the running show's completion (a new show replaces it)
  bool rising_ = false;
};

}  // namespace game
