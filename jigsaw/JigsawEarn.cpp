/*
 * Runs the toast, the button that opens the earn popup, and the popup whose play action raises the
 * start event. A string event feeds JigsawToast::Show, which sets a deadline on unscaled time, and
 * Tick hides the label once that deadline passes. The two generation classes add only their
 * reflection here.
 */
#include "jigsaw/JigsawEarn.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupManager.h"

namespace game {

// The label is hidden at the start of listening, so no text shows until a message arrives.
void JigsawToast::ListenEvents() {
  if (auto* e = message.Get()) sub_ = e->Listen([this](const std::string& t) { Show(t); });
  if (engine::Text* t = label.Get()) t->gameObject()->SetActive(false);
}
void JigsawToast::StopListenEvents() { sub_.Reset(); }

void JigsawToast::Show(const std::string& text) {
  engine::Text* t = label.Get();
  if (!t) return;
  t->SetText(text);
  t->gameObject()->SetActive(true);
  until_ = engine::Time::unscaledTime() + seconds;
}

void JigsawToast::Tick() {
  // Zero in until_ means nothing is showing, which is also what IsShowing reads.
  if (until_ <= 0 || engine::Time::unscaledTime() < until_) return;
  until_ = 0;
  if (engine::Text* t = label.Get()) t->gameObject()->SetActive(false);
}

void JigsawToast::Reflect(engine::TypeBuilder<JigsawToast>& t) {
  t.Base<SceneEntity>();
  t.Field("label", &JigsawToast::label).Field("message", &JigsawToast::message).Field("seconds", &JigsawToast::seconds);
}

void EarnPieceButton::OnOpenEarnPiecePopup() {
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  if (!menu) {
    spdlog::warn("[EarnPieceButton] no \"Menu\" popup manager; the popup cannot open");
    return;
  }
  menu->Show<EarnPiecePopup>(true, true, std::any(0), PopupShowOption::DoNothing);
}

void EarnPieceButton::Reflect(engine::TypeBuilder<EarnPieceButton>& t) {
  t.Base<SceneEntity>();
  t.Method("OnOpenEarnPiecePopup", &EarnPieceButton::OnOpenEarnPiecePopup);
}

void EarnPiecePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Re-arms PlayLevel for this showing; without it a popup shown a second time would ignore its
  // play button.
  started_ = false;
}

void EarnPiecePopup::PlayLevel() {
  // A repeated tap in the same showing must not raise the start event twice.
  if (started_) return;
  started_ = true;
  if (auto* e = onStartLevelEvent.Get()) e->Raise();
}

void EarnPiecePopup::Reflect(engine::TypeBuilder<EarnPiecePopup>& t) {
  t.Base<PopupUI>();
  t.Field("onStartLevelEvent", &EarnPiecePopup::onStartLevelEvent);
  t.Method("PlayLevel", &EarnPiecePopup::PlayLevel).Method("Close", &EarnPiecePopup::Close);
}

void PiecePuzzleGenerationBase::Reflect(engine::TypeBuilder<PiecePuzzleGenerationBase>& t) { t.Base<CoinGeneration>(); }
void ImmortalHeartGenerationBase::Reflect(engine::TypeBuilder<ImmortalHeartGenerationBase>& t) { t.Base<CoinGeneration>(); }

}  // namespace game
