#include "engine/tween/Tween.h"
namespace engine {
void TweenManager::Tick(float, float) {}
}  // namespace engine
