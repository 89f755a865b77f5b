#pragma once
// VideoPopup: plays a jigsaw board's clip (its completion, or a replay from the museum) through its
// VideoUI. Showing it pauses every sound; the skip button appears after `timeSkip` seconds of game
// time. The clip's end or the skip closes it once; however it is dismissed, the sounds it paused are
// resumed exactly once, before it hides.
// EndCardDelayShow reveals a group `delayTime` seconds of game time after its object is enabled
// (the popup's object is enabled at every showing).
// ShowBoardVideo is the one way to play a board's clip: whoever needs the clip (the completed board,
// the museum's replay) calls it and continues when the popup has closed.
#include <any>
#include <functional>

#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "shell/popups/PopupBase.h"

namespace engine {
class VideoClip;
}

namespace game {

class PuzzleBoardData;
class VideoUI;

class VideoPopup : public PopupUI {
 public:
  engine::ObjectRef<VideoUI> videoUI;
  engine::AssetRef<GameEvent> pauseAllSoundEvent;
  engine::AssetRef<GameEvent> resumeAllSoundEvent;
  float timeSkip = 1;
  engine::ObjectRef<engine::GameObject> buttonSkip;
  /// The clip being played (none when the show data was not a clip).
  engine::AssetRef<engine::VideoClip> clip;

  void OnVideoFinished();
  void Finished();
  void Skip();
  /// Whether this showing paused the sounds and has not resumed them yet.
  bool SoundsPaused() const { return soundsPaused_; }

  static void Reflect(engine::TypeBuilder<VideoPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void BeforeDismiss() override;

 private:
  void CloseOnce();
  DelayHandle skipReveal_;
  bool soundsPaused_ = false;
  bool closing_ = false;
};

class EndCardDelayShow : public SceneEntity {
 public:
  float delayTime = 2;
  engine::ObjectRef<engine::GameObject> group;

  static void Reflect(engine::TypeBuilder<EndCardDelayShow>& t);

 protected:
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;

 private:
  DelayHandle wait_;
};

/// Shows `board`'s clip in the video popup of the "Menu" popup manager and calls `then` once that
/// popup has closed; at once when the board has no clip or the popup does not open.
void ShowBoardVideo(PuzzleBoardData* board, std::function<void()> then = {});

}  // namespace game
