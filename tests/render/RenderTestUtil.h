/*
 * Compares colours channel by channel, alpha included, within a tolerance that absorbs rounding to
 * 8 bits and blending.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine::testing {

/// Pure colours the render tests draw with.
inline constexpr Color kRed = Color::Hex(0xff0000), kGreen = Color::Hex(0x00ff00), kBlue = Color::Hex(0x0000ff);

inline bool Near(Color a, Color b, float tol = 0.04f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol && std::fabs(a.a - b.a) <= tol;
}

// Returns an AssertionResult instead of a bool, so a failed EXPECT_TRUE prints both colours and
// not just "false". The default tolerance of 0.04 is about 10 steps out of 255.
inline ::testing::AssertionResult ColorNear(Color got, Color want, float tol = 0.04f) {
  if (Near(got, want, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want (" << want.r
                                       << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

}  // namespace engine::testing
