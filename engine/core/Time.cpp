/*
 * Forwards static time queries to the installed TimeState, or to a built-in one when none is
 * installed.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
TimeState gFallback;
TimeState* gState = &gFallback;
}  // namespace

// Null goes back to the fallback, so gState can be read without a null check. The state is not
// owned and must outlive its installation.
void Time::Install(TimeState* state) { gState = state ? state : &gFallback; }
TimeState& Time::State() { return *gState; }
// Inside a fixed step this gives the fixed step length, so the same movement code works in both
// kinds of update.
float Time::deltaTime() { return gState->inFixedStep ? gState->fixedDeltaTime : gState->deltaTime; }
float Time::unscaledDeltaTime() { return gState->unscaledDeltaTime; }
float Time::fixedDeltaTime() { return gState->fixedDeltaTime; }
double Time::time() { return gState->inFixedStep ? gState->fixedTime : gState->time; }
double Time::unscaledTime() { return gState->unscaledTime; }
float Time::timeScale() { return gState->timeScale; }
void Time::SetTimeScale(float scale) { gState->timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return gState->frameCount; }

}  // namespace engine
