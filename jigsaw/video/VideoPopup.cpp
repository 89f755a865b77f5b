/*
 * Carries one showing of the popup from hook to hook: BeforeShow gives the clip to the VideoUI,
 * AfterShow pauses the sounds and starts the skip timer, and BeforeDismiss undoes both. The clip's
 * end, Finished and Skip meet in CloseOnce, whose closing_ flag holds until the next BeforeShow.
 * ShowBoardVideo starts a routine that opens the popup, watches its object frame by frame and then
 * runs the caller's continuation.
 */
#include "jigsaw/video/VideoPopup.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/routine/Routine.h"
#include "engine/video/VideoClip.h"
#include "framework/runner/App.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/video/VideoUI.h"
#include "shell/popups/PopupManager.h"

namespace game {

// ---- the popup ----

void VideoPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  closing_ = false;
  // The pointer form of any_cast gives null instead of throwing when the data is empty or holds
  // another type, so the caller must pass exactly an engine::VideoClip*.
  engine::VideoClip* const* given = std::any_cast<engine::VideoClip*>(&data);
  clip = given ? *given : nullptr;
  if (VideoUI* ui = videoUI.Get()) ui->Setup(clip.Get(), true);
  if (engine::GameObject* skip = buttonSkip.Get()) skip->SetActive(false);
}

void VideoPopup::AfterShow() {
  PopupUI::AfterShow();
  if (closing_) return;  // finished or skipped while it was still opening
  // The flag is set only together with a raised pause, so BeforeDismiss never resumes sounds this
  // showing did not pause.
  if (GameEvent* pause = pauseAllSoundEvent.Get(); pause && !soundsPaused_) {
    soundsPaused_ = true;
    pause->Raise();
  }
  skipReveal_.Cancel();
  // The delay holds a Ref and looks the popup up when it fires, because the popup may be gone by
  // then.
  engine::Ref<VideoPopup> self(this);
  skipReveal_ = App::Delay(timeSkip, [self] {
    VideoPopup* p = self.Get();
    if (!p) return;
    if (engine::GameObject* skip = p->buttonSkip.Get()) skip->SetActive(true);
  });
}

void VideoPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  skipReveal_.Cancel();
  skipReveal_ = {};
  // Every way out (the end, the skip, a dismissal by the manager) comes through here: the sounds
  // this showing paused play again, once.
  if (soundsPaused_) {
    soundsPaused_ = false;
    if (GameEvent* resume = resumeAllSoundEvent.Get()) resume->Raise();
  }
}

void VideoPopup::CloseOnce() {
  if (closing_) return;
  closing_ = true;
  Close();
}

void VideoPopup::OnVideoFinished() { CloseOnce(); }
void VideoPopup::Finished() { CloseOnce(); }

void VideoPopup::Skip() {
  if (closing_) return;
  // Pausing first keeps the clip from running on under the closing popup.
  if (VideoUI* ui = videoUI.Get()) ui->Pause();
  CloseOnce();
}

void VideoPopup::Reflect(engine::TypeBuilder<VideoPopup>& t) {
  t.Base<PopupUI>();
  t.Field("videoUI", &VideoPopup::videoUI)
      .Field("pauseAllSoundEvent", &VideoPopup::pauseAllSoundEvent)
      .Field("resumeAllSoundEvent", &VideoPopup::resumeAllSoundEvent)
      .Field("timeSkip", &VideoPopup::timeSkip)
      .Field("buttonSkip", &VideoPopup::buttonSkip);
  t.Method("OnVideoFinished", &VideoPopup::OnVideoFinished).Method("Finished", &VideoPopup::Finished).Method("Skip", &VideoPopup::Skip);
}

// ---- the end card ----

void EndCardDelayShow::DoEnable() {
  // Hidden again at every enable, so a reused object waits its full delay each time.
  if (engine::GameObject* g = group.Get()) g->SetActive(false);
  wait_.Cancel();
  engine::Ref<EndCardDelayShow> self(this);
  wait_ = App::Delay(delayTime, [self] {
    EndCardDelayShow* card = self.Get();
    if (!card) return;
    if (engine::GameObject* g = card->group.Get()) g->SetActive(true);
  });
}

void EndCardDelayShow::DoDisable() { wait_.Cancel(); }
void EndCardDelayShow::CleanUp() { wait_.Cancel(); }

void EndCardDelayShow::Reflect(engine::TypeBuilder<EndCardDelayShow>& t) {
  t.Base<SceneEntity>();
  t.Field("delayTime", &EndCardDelayShow::delayTime).Field("group", &EndCardDelayShow::group);
}

// ---- playing a board's clip ----

namespace {

engine::Routine PlayThenContinue(PuzzleBoardData* board, std::function<void()> then) {
  // Capturing by reference works across the waits because `then` is a by-value parameter and lives
  // in the coroutine's own frame.
  auto done = [&then] {
    if (then) then();
  };
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  if (!menu) {
    spdlog::warn("[VideoPopup] no \"Menu\" popup manager; the board's clip is not shown");
    done();
    co_return;
  }
  PopupTask shown = menu->Show<VideoPopup>(true, true, std::any(board->VideoClip.Get()), PopupShowOption::DoNothing);
  co_await shown;
  // If the popup did not open, the Ref is empty, the loop is passed over and the continuation runs
  // at once.
  engine::Ref<VideoPopup> popup(menu->GetPopup<VideoPopup>());
  // It has closed once it is hidden (or gone with its scene).
  while (VideoPopup* p = popup.Get()) {
    if (!p->gameObject()->activeSelf()) break;
    co_await engine::NextFrame();
  }
  done();
}

}  // namespace

void ShowBoardVideo(PuzzleBoardData* board, std::function<void()> then) {
  // Without a clip the continuation runs before this function returns; callers must cope with both
  // timings.
  if (!board || !board->VideoClip) {
    if (then) then();
    return;
  }
  App::StartRoutine(PlayThenContinue(board, std::move(then)));
}

}  // namespace game
