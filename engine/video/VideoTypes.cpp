/*
 * Registers the video clip asset type and the two video components under the names given as
 * strings.
 */
#include "engine/reflect/Registry.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoImage.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes(Registry& r) {
  r.Asset<VideoClip>("VideoClip");
  r.Component<VideoPlayer>("VideoPlayer");
  r.Component<VideoImage>("VideoImage");
}

}  // namespace engine
