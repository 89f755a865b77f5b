#pragma once
// SpineCommon: the few operations the room screens need of a UI skeleton. Each takes the skeleton
// component first and returns it, so calls chain; nothing is kept between calls. A null component
// is passed through untouched. Skin changes always start from an empty skin, so an earlier skin
// does not stay underneath the new one.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class SkeletonGraphic;
}

namespace game {

class SpineCommon {
 public:
  SpineCommon() = delete;
  /// Seconds of the first animation named exactly `name`; 0 when there is none.
  static float Duration(engine::SkeletonGraphic* graphic, const std::string& name);
  /// Seconds of the animation playing on `track`; 0 when the track is empty.
  static float Duration(engine::SkeletonGraphic* graphic, int track);
  /// Runs `callback` once the animation now on `track` has had its length of scaled game time,
  /// unless the component is gone by then.
  static engine::SkeletonGraphic* OnComplete(engine::SkeletonGraphic* graphic, std::function<void()> callback,
                                             int track);
  /// Clears the state, records the animation as the starting one, plays it and re-initialises.
  static engine::SkeletonGraphic* Play(engine::SkeletonGraphic* graphic, const std::string& name, bool loop, int track);
  /// Records the animation as the starting one and plays it on `track`, without a reset.
  static engine::SkeletonGraphic* PlayOnly(engine::SkeletonGraphic* graphic, const std::string& name, bool loop,
                                           int track);
  static engine::SkeletonGraphic* AddAnimation(engine::SkeletonGraphic* graphic, int track, const std::string& name,
                                               bool loop, float delay, float mixDuration);
  /// Dresses the skeleton in that skin alone (slots back to the set-up pose, animation applied).
  static engine::SkeletonGraphic* SetSkin(engine::SkeletonGraphic* graphic, const std::string& skinName);
  /// Dresses it in every named skin, later ones over earlier ones.
  static engine::SkeletonGraphic* SetSkin(engine::SkeletonGraphic* graphic, const std::vector<std::string>& skinNames);
  static engine::SkeletonGraphic* MixSkin(engine::SkeletonGraphic* graphic, const std::string& skinName);
  static engine::SkeletonGraphic* MixSkin(engine::SkeletonGraphic* graphic, const std::vector<std::string>& skinNames);
  /// Shows `attachment` in `slot` (the last of a list stays).
  static engine::SkeletonGraphic* ChangeAttachment(engine::SkeletonGraphic* graphic, const std::string& slot,
                                                   const std::string& attachment);
  static engine::SkeletonGraphic* ChangeAttachment(engine::SkeletonGraphic* graphic, const std::string& slot,
                                                   const std::vector<std::string>& attachments);
};

}  // namespace game
