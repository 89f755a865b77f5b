/*
 * Registers the skeleton data asset and the two components that show it, under the names the
 * registry knows them by.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void RegisterAnimTypes(Registry& r) {
  r.Asset<SkeletonData>("SkeletonData");
  r.Component<SkeletonAnimation>("SkeletonAnimation");
  r.Component<SkeletonGraphic>("SkeletonGraphic");
}

}  // namespace engine
