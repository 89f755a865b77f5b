/*
 * Builds an arc from points on a straight line lifted by half a sine wave, and moves a transform
 * along it in two ways. DoArcMove chains one tween per piece between the ArcStepPoint corners, so
 * the ease starts afresh on each piece. DoArcMoveEased runs a single progress tween and asks
 * ArcPoint for the place between the same corners.
 */
#include "ui/effects/TweenExtensions.h"

#include <cmath>

namespace game {

engine::Vec2 ArcStepPoint(engine::Vec2 start, engine::Vec2 end, float height, int step, int numSteps) {
  if (numSteps < 1) numSteps = 1;
  float t = float(step) / float(numSteps);
  // The lift goes along y whatever the direction of travel: with height 100 and 4 steps, step 1
  // adds about 70.7 and step 2 the full 100.
  return start + (end - start) * t + engine::Vec2{0, 1} * (height * std::sin(engine::kPi * t));
}

engine::Vec2 ArcPoint(engine::Vec2 start, engine::Vec2 end, float height, int numSteps, float t) {
  if (numSteps < 1) numSteps = 1;
  t = engine::Clamp01(t);
  float along = t * float(numSteps);
  // At t = 0.6 with 4 pieces, along is 2.4, which is 40% of the way from corner 2 to corner 3. The
  // min keeps t = 1 in the last piece.
  int piece = std::min(int(along), numSteps - 1);
  engine::Vec2 a = ArcStepPoint(start, end, height, piece, numSteps);
  engine::Vec2 b = ArcStepPoint(start, end, height, piece + 1, numSteps);
  if (t >= 1) return end;
  return engine::Vec2::Lerp(a, b, along - float(piece));
}

engine::Sequence TweenExtensions::DoArcMove(engine::Transform& rect, engine::Vec2 endValue, float duration, float height,
                                            int numSteps, engine::Ease ease) {
  if (numSteps < 1) numSteps = 1;
  engine::Vec2 s = rect.localPosition();
  engine::Sequence seq = engine::Tween::Sequence(rect.gameObject());
  float piece = duration / float(numSteps);
  for (int i = 1; i <= numSteps; ++i) {
    // The last move takes endValue itself, because the float sine of pi is not exactly 0.
    engine::Vec2 p = i == numSteps ? endValue : ArcStepPoint(s, endValue, height, i, numSteps);
    seq.Append(engine::Tween::LocalMove(rect, p, piece).SetEase(ease).SetUpdate(true));
  }
  seq.SetUpdate(true);
  return seq;
}

engine::TweenHandle TweenExtensions::DoArcMoveEased(engine::Transform& rect, engine::Vec2 endValue, float duration,
                                                    float height, int numSteps, engine::Ease ease) {
  engine::GameObject* obj = rect.gameObject();
  engine::Vec2 s = rect.localPosition();
  engine::Ref<engine::GameObject> ref(obj);
  return engine::Tween::To<float>(
             obj, [] { return 0.0f; },
             [ref, s, endValue, height, numSteps](float t) {
               // ArcPoint clamps t, so an ease that overshoots rests at an end of the path instead
               // of leaving it.
               if (engine::GameObject* o = ref.Get()) o->transform().SetLocalPosition(ArcPoint(s, endValue, height, numSteps, t));
             },
             1.0f, duration)
      .SetEase(ease)
      .SetUpdate(true);
}

}  // namespace game
