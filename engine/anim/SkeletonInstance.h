#pragma once
// What the world and UI skeleton components share: the skeleton and animation state built from
// a SkeletonData asset with the set-up switches, per-frame posing, and drawing the region
// attachments as quads through a skeleton-to-screen mapping.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class SkeletonData;

/// The set-up switches a skeleton starts from.
struct SkeletonSetup {
  std::string startingAnimation;  // on track 0; empty: none
  bool startingLoop = true;
  bool initialFlipX = false, initialFlipY = false;
  std::string initialSkin;        // empty: the default skin
  float defaultMix = 0;           // crossfade of new entries, seconds
};

class SkeletonInstance {
 public:
  /// Builds skeleton and state from `data` (re-reading its file first when `reload`). Without
  /// usable data both stay empty and nothing draws; `owner` names the component in the log.
  bool Initialize(SkeletonData* data, const SkeletonSetup& setup, bool reload, const char* owner);
  void Clear();
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() const { return state_.get(); }

  /// Advances the state by `dt` and poses the skeleton from set-up with it: bones and slots no
  /// track keys show their set-up values (change the look that stays through skins).
  void Update(float dt);
  /// Set-up pose, then the state applied, so what was just set shows without waiting a frame.
  void ApplyNow();

  /// Draws the slots back to front; `toScreen` maps skeleton space to logical screen pixels
  /// (y down). Attachments entirely off the screen are skipped when `cull`. Returns quads drawn.
  int Draw(Renderer& renderer, const Affine2& toScreen, Color tint, bool cull) const;
  /// Skeleton-space box around the attachments of the current pose (w == 0: nothing shown).
  Rect Bounds() const;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
