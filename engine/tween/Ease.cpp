/*
 * Turns linear progress into eased progress with one closed formula per curve. Evaluate settles
 * both ends first, so the formulas see t strictly between 0 and 1. In-curves are the base form,
 * Out-curves mirror them as 1 - f(1 - t), and InOut-curves join two half-size copies at t = 0.5.
 * There is no state, so calls can come in any order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Sets how far Back pulls past the end: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that touch 1 at each joint: at t = 1/2.75 the first gives 7.5625 * 0.1322 = 1,
// and the second starts from 1 and sinks to 0.75 at t = 0.545.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float PowIn(float t, int p) {
  float r = t;
  for (int i = 1; i < p; ++i) r *= t;
  return r;
}
float PowOut(float t, int p) { return 1 - PowIn(1 - t, p); }
// The halves meet at 0.5. With p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float PowInOut(float t, int p) { return t < 0.5f ? PowIn(2 * t, p) / 2 : 1 - PowIn(-2 * t + 2, p) / 2; }

}  // namespace

// The first test is written as !(t > 0) so that NaN also yields 0. Without the end tests InExpo
// would start at 2^-10, about 0.001, instead of 0.
float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    // The sine repeats every 0.3 of t while the power of two grows its swing. At t = 1 the angle
    // is -0.75 * c = -pi/2, so the result reaches 1.
    case Ease::InElastic: {
      constexpr float c = 2 * kPi / 3;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2 * kPi / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Count and values outside the enum fall through to linear progress.
    case Ease::Count: break;
  }
  return t;
}

}  // namespace engine
