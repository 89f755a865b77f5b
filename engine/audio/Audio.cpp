#include "engine/audio/Audio.h"
namespace engine {
Audio::Audio(bool headless) : headless_(headless) {}
Audio::~Audio() = default;
}  // namespace engine
