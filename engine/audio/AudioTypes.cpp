/*
 * Registers the waveform names, the clip asset and the source component under the strings by which
 * data refers to them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"

namespace engine {

void RegisterAudioTypes(Registry& r) {
  r.Enum<Waveform>({{"Sine", Waveform::Sine}, {"Square", Waveform::Square}, {"Triangle", Waveform::Triangle},
                    {"Noise", Waveform::Noise}});
  r.Asset<AudioClip>("AudioClip");
  r.Component<AudioSource>("AudioSource");
}

}  // namespace engine
