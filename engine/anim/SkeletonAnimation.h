#pragma once
// SkeletonAnimation: a skeleton drawn in the world like a sprite, at its object's position,
// rotation and scale (skeleton space is world pixels at scale 1), sorted with sprites by
// sortingOrder. It animates in Update by scaled time (or unscaled with `unscaledTime`), posing
// from set-up each frame, so a look that should stay is set through skins.
// SkeletonGraphic is the UI variant with the same operations.
#include <string>
#include <vector>

#include "engine/anim/SkeletonInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class SkeletonData;
template <class T>
class TypeBuilder;

class SkeletonAnimation : public Component, public WorldDrawable {
 public:
  static void Reflect(TypeBuilder<SkeletonAnimation>& t);

  AssetRef<SkeletonData> skeletonData;
  std::string startingAnimation;
  bool startingLoop = true;
  bool initialFlipX = false, initialFlipY = false;
  std::string initialSkin;
  /// Crossfade, in seconds, when one animation replaces another (0: at once).
  float defaultMix = 0;
  /// Speed of this object's animation, on top of state()->timeScale.
  float timeScale = 1;
  int sortingOrder = 0;
  Color color = Color::White();
  bool unscaledTime = false;

  /// Builds the skeleton and state again from the fields (re-reading the file when `reload`).
  void Initialize(bool reload);
  /// nullptr until initialised with usable data.
  Skeleton* skeleton();
  AnimationState* state();

  // Shortcuts over state() and skeleton(); each is a logged no-op without a skeleton.
  TrackEntryHandle SetAnimation(int track, const std::string& name, bool loop);
  TrackEntryHandle AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  bool SetSkin(const std::string& name);
  /// A new skin holding the attachments of all `names`, later ones overriding.
  bool MixSkins(const std::vector<std::string>& names);
  /// Set-up pose and the state applied at once, so a new animation shows on this frame.
  void ApplyNow();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(Renderer& renderer, const CameraView& view) override;

 private:
  SkeletonSetup Setup() const;
  bool Ready(const char* what);
  SkeletonInstance core_;
  bool initialized_ = false;
};

}  // namespace engine
