#pragma once
// Easing curves: each maps progress t in [0, 1] to an eased progress, exactly 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Count
};

/// Eased progress for `t` (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

}  // namespace engine
