#pragma once
// SkeletonGraphic: a skeleton drawn on a UI canvas, scaled to fit inside its RectTransform
// (keeping its aspect, centred) by the box around its attachments at set-up. Same operations as
// SkeletonAnimation; it runs on unscaled time unless `unscaledTime` is cleared, so it keeps
// moving while the game is paused.
#include <string>
#include <vector>

#include "engine/anim/SkeletonInstance.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonData;
template <class T>
class TypeBuilder;

class SkeletonGraphic : public Graphic {
 public:
  static void Reflect(TypeBuilder<SkeletonGraphic>& t);

  AssetRef<SkeletonData> skeletonData;
  std::string startingAnimation;
  bool startingLoop = true;
  bool initialFlipX = false, initialFlipY = false;
  std::string initialSkin;
  /// Crossfade, in seconds, when one animation replaces another (0: at once).
  float defaultMix = 0;
  float timeScale = 1;
  bool unscaledTime = true;

  void Initialize(bool reload);
  Skeleton* skeleton();
  AnimationState* state();

  TrackEntryHandle SetAnimation(int track, const std::string& name, bool loop);
  TrackEntryHandle AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  bool SetSkin(const std::string& name);
  bool MixSkins(const std::vector<std::string>& names);
  void ApplyNow();

  /// Skeleton-space box fitted into the rectangle (set-up pose of the current skin).
  Rect fitBounds() const { return fitBounds_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Draw(Renderer& renderer, float alpha) override;

 private:
  SkeletonSetup Setup() const;
  bool Ready(const char* what);
  void Fit();
  SkeletonInstance core_;
  Rect fitBounds_{};
  bool initialized_ = false;
};

}  // namespace engine
