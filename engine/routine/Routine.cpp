#include "engine/routine/Routine.h"
namespace engine {
void RoutineScheduler::Tick() {}
}  // namespace engine
