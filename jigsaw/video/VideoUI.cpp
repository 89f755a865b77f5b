/*
 * Steers an engine video player through prepare, show and play, with isPrepared_ as the gate.
 * Awake installs the player's callbacks, Setup starts a new clip, and OnPrepared attaches the
 * picture and plays if that was asked for. The end of the clip travels from the player's callback
 * through OnVideoFinished to the listeners of onFinishedEvent.
 */
#include "jigsaw/video/VideoUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/video/VideoImage.h"
#include "engine/video/VideoPlayer.h"

namespace game {

void VideoUI::Awake() {
  SceneEntity::Awake();
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player) {
    spdlog::error("[VideoUI] '{}': the video player is missing", gameObject() ? gameObject()->Name() : std::string());
    return;
  }
  // Playback starts from OnPrepared or Play, so the player must not begin by itself.
  player->playOnAwake = false;
  engine::Ref<VideoUI> self(this);
  player->onPrepared = [self] {
    if (VideoUI* ui = self.Get()) ui->OnPrepared();
  };
  player->onEndReached = [self] {
    if (VideoUI* ui = self.Get()) ui->OnVideoFinished();
  };
}

void VideoUI::CleanUp() {
  // The callbacks go first, so the player cannot call back into a wrapper that is being torn down.
  if (engine::VideoPlayer* player = videoPlayer.Get()) {
    player->onPrepared = nullptr;
    player->onEndReached = nullptr;
    player->ReleaseTexture();
  }
}

void VideoUI::Setup(engine::VideoClip* clip, bool autoPlay) {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!clip || !player) return;
  if (player->isPlaying()) player->Pause();
  // Both flags are set before Prepare: OnPrepared reads one and sets the other, and resetting them
  // afterwards could undo its work.
  isPrepared_ = false;
  autoPlayOnPrepared_ = autoPlay;
  player->SetClip(clip);
  player->ReleaseTexture();
  if (engine::VideoImage* display = videoDisplay.Get()) {
    // Detached and hidden so the previous clip's last picture does not show while the new one
    // prepares.
    display->SetSource(nullptr);
    display->SetEnabled(false);
  }
  player->Prepare();
}

void VideoUI::OnPrepared() {
  isPrepared_ = true;
  if (engine::VideoImage* display = videoDisplay.Get()) {
    display->SetSource(videoPlayer.Get());
    display->SetEnabled(true);
  }
  if (autoPlayOnPrepared_)
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->Play();
}

void VideoUI::Play() {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player) return;
  if (isPrepared_) {
    player->Play();
    return;
  }
  // Not ready yet, so the wish to play is remembered and OnPrepared carries it out.
  autoPlayOnPrepared_ = true;
  player->Prepare();
}

void VideoUI::Pause() {
  if (engine::VideoPlayer* player = videoPlayer.Get(); player && player->isPlaying()) player->Pause();
}

void VideoUI::Resume() {
  if (engine::VideoPlayer* player = videoPlayer.Get(); player && !player->isPlaying() && isPrepared_) player->Play();
}

void VideoUI::Stop() {
  // The position stays: a stopped clip is a paused one.
  if (engine::VideoPlayer* player = videoPlayer.Get()) player->Pause();
}

void VideoUI::SkipToEnd() {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player || !isPrepared_) return;
  // Lands just before the end so that a playing clip still reaches it and reports it. A 10 second
  // clip goes to 9.95; one shorter than 0.05 goes to 0.
  player->SetTime(std::max(0.0, player->length() - 0.05));
}

void VideoUI::SkipForward(float seconds) {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player || !isPrepared_) return;
  // Capped at the clip's length: 5 seconds forward from 28 in a 30 second clip gives 30, not 33.
  player->SetTime(std::min(player->length(), player->time() + double(seconds)));
}

void VideoUI::ReleaseTexture() {
  if (engine::VideoPlayer* player = videoPlayer.Get()) player->ReleaseTexture();
}

void VideoUI::OnVideoFinished() {
  if (!onFinishedEvent.empty()) onFinishedEvent.Invoke();
}

void VideoUI::Reflect(engine::TypeBuilder<VideoUI>& t) {
  t.Base<SceneEntity>();
  t.Field("videoPlayer", &VideoUI::videoPlayer).Field("videoDisplay", &VideoUI::videoDisplay).Field("onFinishedEvent", &VideoUI::onFinishedEvent);
  t.Method("Play", &VideoUI::Play).Method("Pause", &VideoUI::Pause).Method("Resume", &VideoUI::Resume).Method("Stop", &VideoUI::Stop)
      .Method("SkipToEnd", &VideoUI::SkipToEnd).Method("SkipForward", &VideoUI::SkipForward);
}

}  // namespace game
