#pragma once
// Tweens: timed changes of transforms, colours and values, with sequences and easings.
namespace engine {
class TweenManager {
 public:
  /// Advances every running tween (scaled ones by `dt`, unscaled ones by `unscaledDt`).
  void Tick(float dt, float unscaledDt);
};
}  // namespace engine
