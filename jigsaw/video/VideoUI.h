#pragma once
// VideoUI: the small wrapper around the engine's video player that a popup plays a clip through. Setup
// hands the player a clip and prepares it; once the first frame is decoded the display shows the
// player's texture and, when asked, the clip plays. The player's end (or a clip that fails, which
// counts as ended) invokes `onFinishedEvent`. Only a prepared player plays, resumes or seeks.
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"

namespace engine {
class VideoClip;
class VideoImage;
class VideoPlayer;
}  // namespace engine

namespace game {

class VideoUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::VideoPlayer> videoPlayer;
  engine::ObjectRef<engine::VideoImage> videoDisplay;
  engine::CallList onFinishedEvent;

  void Setup(engine::VideoClip* clip, bool autoPlay);
  void Play();
  void Pause();
  void Resume();
  void Stop();
  void SkipToEnd();
  void SkipForward(float seconds);
  void ReleaseTexture();
  void OnPrepared();
  void OnVideoFinished();
  bool IsPrepared() const { return isPrepared_; }

  void Awake() override;
  static void Reflect(engine::TypeBuilder<VideoUI>& t);

 protected:
  void CleanUp() override;

 private:
  bool isPrepared_ = false;
  bool autoPlayOnPrepared_ = false;
};

}  // namespace game
