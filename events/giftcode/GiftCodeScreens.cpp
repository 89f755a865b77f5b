/*
 * Takes a gift code from the input field to the claim event. GiftCodeUI cleans the text as it
 * changes, and EnterCode either shows why the code was refused or tells the success listeners.
 * GiftCodePopup connects as such a listener in Initialize, raises the claim event with the rewards
 * and then counts the redemption. The entry itself only checks the count and does not change it.
 */
#include "events/giftcode/GiftCodeScreens.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "shell/localization/Localization.h"
#include "ui/rewards/ClaimRewardPopup.h"

namespace game {

// ---- GiftCodeUI ----

void GiftCodeUI::Initialize() {
  SceneEntity::Initialize();
  engine::InputField* field = inputCodeField.Get();
  if (!field) {
    spdlog::error("[GiftCodeUI] no input field");
    return;
  }
  if (isLimitCode) field->characterLimit = characterLimitCount;
  // The field keeps this callback, so it captures a Ref that is resolved at each call instead of a
  // bare this.
  engine::Ref<GiftCodeUI> self(this);
  field->onValueChanged = [self](const std::string&) {
    if (GiftCodeUI* ui = self.Get()) ui->OnInputChanged();
  };
}

void GiftCodeUI::DoEnable() {
  SceneEntity::DoEnable();
  ShowError("");
  if (engine::InputField* field = inputCodeField.Get()) field->SetTextWithoutNotify("");
}

std::string GiftCodeUI::Text() const {
  engine::InputField* field = inputCodeField.Get();
  return field ? field->text() : std::string();
}

void GiftCodeUI::OnInputChanged() {
  engine::InputField* field = inputCodeField.Get();
  if (!field) return;
  std::string clean = GiftCodeSource::NormalizeCode(field->text());
  // The limit applies to the cleaned text, so dropped characters do not use it up. The test for a
  // positive limit also keeps a negative value from reaching resize, where it would become a huge
  // size.
  if (isLimitCode && characterLimitCount > 0 && int32_t(clean.size()) > characterLimitCount) clean.resize(characterLimitCount);
  // Written without notifying, so that the correction does not call back into this method.
  if (clean != field->text()) field->SetTextWithoutNotify(clean);
}

void GiftCodeUI::EnterCode() {
  // Normalized again, so the lookup does not depend on OnInputChanged having run.
  const std::string text = GiftCodeSource::NormalizeCode(Text());
  if (text.empty()) {
    ShowError(codeEmptyWarring);
    return;
  }
  GiftCodeSource* s = source.Get();
  // A missing source is reported to the player the same way as an unknown code.
  GiftCodeData* code = s ? s->Get(text) : nullptr;
  if (!code) {
    ShowError(codeWrongWarring);
    return;
  }
  if (!code->IsCanReceive()) {
    ShowError(codeReceivedWarring);
    return;
  }
  ShowError("");
  onGiftCodeSuccessEvent.ForEach(false, [](const char* what) { spdlog::error("[GiftCodeUI] success listener: {}", what); }, code);
}

void GiftCodeUI::ShowError(const std::string& text) {
  // Turns off both the label and the message event. With it on, an empty text clears the label but
  // raises no message.
  if (!isShowWarring) return;
  if (engine::Text* t = txtError.Get()) {
    if (auto* loc = t->GetComponent<LocalizedText>())
      loc->SetText(text, std::vector<std::string>{});
    else
      t->SetText(text);
  }
  if (StringGameEvent* e = onShowMessage.Get(); e && !text.empty()) e->Raise(text);
}

void GiftCodeUI::Reflect(engine::TypeBuilder<GiftCodeUI>& t) {
  t.Base<SceneEntity>();
  t.Field("source", &GiftCodeUI::source)
      .Field("inputCodeField", &GiftCodeUI::inputCodeField)
      .Field("isShowWarring", &GiftCodeUI::isShowWarring)
      .Field("onShowMessage", &GiftCodeUI::onShowMessage)
      .Field("txtError", &GiftCodeUI::txtError)
      .Field("codeEmptyWarring", &GiftCodeUI::codeEmptyWarring)
      .Field("codeWrongWarring", &GiftCodeUI::codeWrongWarring)
      .Field("codeReceivedWarring", &GiftCodeUI::codeReceivedWarring)
      .Field("isLimitCode", &GiftCodeUI::isLimitCode)
      .Field("characterLimitCount", &GiftCodeUI::characterLimitCount)
      .Field("placement", &GiftCodeUI::placement);
  t.Method("EnterCode", &GiftCodeUI::EnterCode);
}

// ---- GiftCodePopup ----

void GiftCodePopup::Initialize() {
  PopupUI::Initialize();
  if (GiftCodeUI* ui = giftCodeUI.Get())
    successSubscription_ = ui->onGiftCodeSuccessEvent.Connect(ui->Id(), [this](GiftCodeData* c) { ReviveRewards(c); });
}

void GiftCodePopup::OnDestroy() {
  // The callback holds a bare this, so the subscription is dropped before the base class tears
  // down.
  successSubscription_ = {};
  PopupUI::OnDestroy();
}

void GiftCodePopup::ReviveRewards(GiftCodeData* code) {
  // Checked again although EnterCode already did, because this method is public: with a limit of
  // 1, a second call after the first was counted grants nothing.
  if (!code || !code->IsCanReceive()) return;
  ObjectGameEventCustom* claim = onClaimRewardEvent.Get();
  // Returns before anything is counted, so the same code can be entered again later.
  if (!claim) {
    spdlog::warn("[GiftCodePopup] no claim-reward event: the code is kept for later");
    if (GiftCodeUI* ui = giftCodeUI.Get()) ui->ShowError(codeNotGrantedWarring);
    return;
  }
  // Lives on this stack frame and is passed by address, so a listener that needs it after Raise
  // returns has to copy it.
  ClaimRewardPopupData request;
  for (RewardData* r : code->ListReward()) request.rewards.emplace_back(r);
  request.reason = EResourceReason::reward;
  request.placement = placement;
  request.go = gameObject();
  claim->Raise(&request);
  // Comes after Raise, so an exception thrown out of the claim leaves the code uncounted.
  code->Receive();
  spdlog::info("[GiftCode] a code was redeemed ({} rewards)", request.rewards.size());
  Close();
}

void GiftCodePopup::Reflect(engine::TypeBuilder<GiftCodePopup>& t) {
  t.Base<PopupUI>();
  t.Field("giftCodeUI", &GiftCodePopup::giftCodeUI)
      .Field("onClaimRewardEvent", &GiftCodePopup::onClaimRewardEvent)
      .Field("codeNotGrantedWarring", &GiftCodePopup::codeNotGrantedWarring);
  t.Method("Close", &GiftCodePopup::Close);
}

}  // namespace game
