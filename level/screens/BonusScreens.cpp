/*
 * Runs two popups on top of the base popup's show and close steps. In both, BeforeShow resets what
 * the previous opening left behind and AfterShow starts the timers or tweens that lead to the
 * controls. The chest popup goes from closed to opened to claimed, with one flag guarding each
 * step, and leaves its closing to the coin effect. The icon popup counts two tweens in and two
 * out, then waits before it closes. Delayed callbacks hold an engine::Ref and test it, since the
 * popup may be gone by then.
 */
#include "engine/reflect/Registry.h"
#include "level/screens/BonusScreens.h"

#include "shell/localization/Localization.h"

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISystem.h"
#include "framework/runner/App.h"
#include "level/driver/GamePlayManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/localization/TextFormat.h"
#include "ui/effects/GenerationData.h"
#include "ui/wallet/UserData.h"

namespace game {

namespace {
void SetActive(const engine::ObjectRef<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* g = ref.Get()) g->SetActive(on);
}
}  // namespace

// ---- LevelBonusPopup ----

void LevelBonusPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  delay_.Cancel();
  opened_ = false;
  claimed_ = false;
  // The driver pays the chest when the bonus level is won; shown without that, the claim pays.
  const auto* paid = std::any_cast<BonusChestPaid>(&data);
  // -1 marks an unpaid chest, because 0 is a real paid amount: with 50 or 0 paid, Claim adds
  // nothing; with -1 it pays the value of coinBonus.
  paidCoins_ = paid ? paid->coins : -1;
  SetActive(buttonTapToOpen, false);
  SetActive(buttonTapToClaim, false);
  SetActive(coinGroup, true);
  const int32_t coins = paid ? paid->coins : coinBonus ? coinBonus->GetValue() : 0;
  if (engine::Text* t = txtCoin.Get()) t->SetText(FormatText(stringFormatTextCoin, {std::to_string(coins)}));
  ChestIdle();
}

void LevelBonusPopup::AfterShow() {
  PopupUI::AfterShow();
  engine::Ref<LevelBonusPopup> self(this);
  delay_ = App::Delay(timeShowTapToOpen, [self] {
    // opened_ is tested because OpenChest can run before this delay ends, and the button must not
    // come back after it.
    if (LevelBonusPopup* p = self.Get(); p && !p->opened_) SetActive(p->buttonTapToOpen, true);
  }, true);
}

void LevelBonusPopup::ChestIdle() {
  if (engine::Image* c = chest.Get(); c && chestClosedSprite) c->sprite = chestClosedSprite.Get();
}

// With the default times, the open button shows 0.4 s after the popup, a tap shakes the chest for
// 0.5 s, and then the open picture and the claim button come together.
void LevelBonusPopup::OpenChest() {
  if (opened_) return;
  opened_ = true;
  SetActive(buttonTapToOpen, false);
  OpenChestVibration();
  engine::Ref<LevelBonusPopup> self(this);
  delay_ = App::Delay(timeShowTapToClaim, [self] {
    LevelBonusPopup* p = self.Get();
    if (!p || p->claimed_) return;
    p->OpenChestAnimation();
    SetActive(p->buttonTapToClaim, true);
  }, true);
}

void LevelBonusPopup::OpenChestVibration() {
  if (engine::Image* c = chest.Get())
    engine::Tween::ShakeRotation(c->gameObject()->transform(), timeShowTapToClaim, 12, 14).SetUpdate(true);
}

void LevelBonusPopup::OpenChestAnimation() {
  engine::Image* c = chest.Get();
  if (!c) return;
  if (chestOpenSprite) c->sprite = chestOpenSprite.Get();
  engine::Tween::PunchScale(c->gameObject()->transform(), {0.2f, 0.2f}, 0.4f).SetUpdate(true);
}

void LevelBonusPopup::Claim() {
  if (claimed_) return;
  // Set before any payment, so a second tap can neither pay again nor start another flight.
  claimed_ = true;
  delay_.Cancel();
  SetActive(buttonTapToClaim, false);
  SetActive(buttonTapToOpen, false);
  SetActive(coinGroup, false);
  if (paidCoins_ < 0) {
    const int32_t coins = coinBonus ? coinBonus->GetValue() : 0;
    // Paid before the flight starts, so the wallet does not depend on the effect finishing.
    UserData::AddCoin(coins);
    if (trackingResourceEarnAnalytics)
      trackingResourceEarnAnalytics->TrackEvent(std::string("currency"), std::string("coin"), coins, std::string("reward"), Placement());
  }
  engine::Ref<LevelBonusPopup> self(this);
  auto close = [self] {
    if (LevelBonusPopup* p = self.Get(); p && p->gameObject()->activeInHierarchy()) p->Close();
  };
  GenerationEvent* fly = coinGenerationEvent.Get();
  if (!fly) return;  // granted; without the effect the screen stays (its close control remains)
  if (fly->TypedListenerCount() + fly->TypedActionCount() == 0) {
    close();  // nothing would report the landing
    return;
  }
  GenerationData d;
  d.from = coinGroup.Get();
  // Landing and cancelling both close the popup; with only the first, a cancelled flight would
  // leave it open without its buttons.
  d.onAllMoved = close;
  d.onCancelled = close;
  fly->Raise(d);
}

void LevelBonusPopup::CleanUp() {
  delay_.Cancel();
  PopupUI::CleanUp();
}

void LevelBonusPopup::Reflect(engine::TypeBuilder<LevelBonusPopup>& t) {
  t.Base<PopupUI>();
  t.Field("buttonTapToOpen", &LevelBonusPopup::buttonTapToOpen)
      .Field("buttonTapToClaim", &LevelBonusPopup::buttonTapToClaim)
      .Field("coinGroup", &LevelBonusPopup::coinGroup)
      .Field("txtCoin", &LevelBonusPopup::txtCoin)
      .Field("stringFormatTextCoin", &LevelBonusPopup::stringFormatTextCoin)
      .Field("coinBonus", &LevelBonusPopup::coinBonus)
      .Field("chest", &LevelBonusPopup::chest)
      .Field("chestClosedSprite", &LevelBonusPopup::chestClosedSprite)
      .Field("chestOpenSprite", &LevelBonusPopup::chestOpenSprite)
      .Field("timeShowTapToOpen", &LevelBonusPopup::timeShowTapToOpen)
      .Field("timeShowTapToClaim", &LevelBonusPopup::timeShowTapToClaim)
      .Field("coinGenerationEvent", &LevelBonusPopup::coinGenerationEvent)
      .Field("trackingResourceEarnAnalytics", &LevelBonusPopup::trackingResourceEarnAnalytics);
  t.Method("OpenChest", &LevelBonusPopup::OpenChest).Method("Claim", &LevelBonusPopup::Claim);
}

// ---- LevelPreWinSequencePopup ----

void LevelPreWinSequencePopup::Initialize() {
  PopupUI::Initialize();
  // The resting place must be read before any flight, since both flights move this same transform;
  // BeforeShow puts the icon back here.
  if (engine::Image* i = icon.Get()) originalIconPosition = i->gameObject()->transform().localPosition();
}

void LevelPreWinSequencePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Each opening gets its own number. Flight callbacks keep the number they started with and give
  // up when it differs: a flight from opening 3 that ends during opening 4 neither counts down
  // flying_ nor starts the closing wait.
  ++opening_;
  wait_.Kill();
  closing_ = false;
  flying_ = 0;
  startPoint_ = nullptr;
  endPoint_ = nullptr;
  // Data of another type, or none, leaves both points null: the icon then keeps its resting place
  // and the controls show without a flight.
  if (const auto* d = std::any_cast<LevelPreWinSequencePopupData>(&data)) {
    if (engine::Image* i = icon.Get(); i && d->popupSprite) i->sprite = d->popupSprite.Get();
    startPoint_ = d->startPoint.Get();
    endPoint_ = d->endPoint.Get();
    // The description is a text key when the label translates (a plain text otherwise).
    if (engine::Text* t = txtDesc.Get()) {
      if (auto* l = t->gameObject()->GetComponent<LocalizedText>()) l->SetText(d->desc);
      else t->SetText(d->desc);
    }
  }
  SetActive(tapToContinue, false);
  SetActive(group, false);
  if (engine::Image* i = icon.Get()) {
    i->gameObject()->SetActive(false);
    i->gameObject()->transform().SetLocalPosition(originalIconPosition);
    i->gameObject()->transform().SetLocalScale({1, 1});
  }
  // Close sets this alpha to 0, so each opening has to restore it (200/255, about 0.78).
  if (engine::Image* b = bg.Get()) b->color.a = 200.f / 255.f;
  // Held until Finish or CleanUp resumes it. The tweens below use SetUpdate(true) because they
  // have to run while the game stands still.
  pause_.Pause();
}

void LevelPreWinSequencePopup::AfterShow() {
  PopupUI::AfterShow();
  engine::Image* i = icon.Get();
  if (!startPoint_.Get() || !i) {
    if (i) i->gameObject()->SetActive(true);
    ShowControls();
    return;
  }
  engine::Transform& t = i->gameObject()->transform();
  // Read before the icon jumps to the start point; afterwards the target of the flight would be
  // lost.
  const engine::Vec2 end = t.localPosition();
  t.SetLocalPosition(GetAnchoredPositionFromTarget(startPoint_.Get()));
  t.SetLocalScale({startScale, startScale});
  i->gameObject()->SetActive(true);
  const uint64_t opening = opening_;
  engine::Ref<LevelPreWinSequencePopup> self(this);
  auto landed = [self, opening] {
    LevelPreWinSequencePopup* p = self.Get();
    // Move and scale share flying_: the first to land takes it from 2 to 1 and returns, the second
    // reaches 0 and shows the controls. Once closing_ is set, they stay hidden.
    if (!p || opening != p->opening_ || --p->flying_ > 0 || p->closing_) return;
    p->ShowControls();
  };
  flying_ = 2;
  flyIn_[0] = engine::Tween::LocalMove(t, end, flyDuration).SetEase(moveEase).SetUpdate(true).OnComplete(landed);
  flyIn_[1] = engine::Tween::Scale(t, 1.f, flyDuration).SetEase(scaleEase).SetUpdate(true).OnComplete(landed);
}

void LevelPreWinSequencePopup::ShowControls() {
  SetActive(group, true);
  SetActive(tapToContinue, true);
}

// With the default times the popup leaves 0.9 s after the tap: 0.4 s of flight and 0.5 s of wait.
// Without an end point or an active icon only the wait remains.
void LevelPreWinSequencePopup::Close() {
  if (closing_) return;
  closing_ = true;
  SetActive(tapToContinue, false);
  SetActive(group, false);
  if (engine::Image* b = bg.Get()) b->color.a = 0;
  engine::Image* i = icon.Get();
  const uint64_t opening = opening_;
  engine::Ref<LevelPreWinSequencePopup> self(this);
  auto wait = [self, opening] {
    LevelPreWinSequencePopup* p = self.Get();
    if (!p || opening != p->opening_) return;
    // Real time, on a tween: the game's own delays are held while it is paused.
    p->wait_ = engine::Tween::DelayedCall(p, 0.5f, [self] {
                 if (LevelPreWinSequencePopup* q = self.Get()) q->Finish();
               }).SetUpdate(true);
  };
  if (!endPoint_.Get() || !i || !i->gameObject()->activeSelf()) {
    wait();
    return;
  }
  engine::Transform& t = i->gameObject()->transform();
  for (auto& h : flyIn_) h.Kill();  // a fly-in still running gives way
  // A shared count, since the tweens each hold a copy of done; the later one to end starts the
  // wait, whatever their order.
  auto flown = std::make_shared<int>(2);
  auto done = [flown, wait] {
    if (--*flown == 0) wait();
  };
  engine::Tween::LocalMove(t, GetAnchoredPositionFromTarget(endPoint_.Get()), closeDuration).SetEase(closeMoveEase).SetUpdate(true).OnComplete(done);
  engine::Tween::Scale(t, endScale, closeDuration).SetEase(closeScaleEase).SetUpdate(true).OnComplete(done);
}

void LevelPreWinSequencePopup::Finish() {
  // The base version is called directly, because this class's Close returns at once while closing_
  // is set.
  PopupUI::Close();
  pause_.Resume();
}

engine::Vec2 LevelPreWinSequencePopup::GetAnchoredPositionFromTarget(engine::GameObject* target) const {
  engine::Image* i = icon.Get();
  engine::Transform* parent = i ? i->gameObject()->transform().parent() : nullptr;
  if (!target || !parent) return {};
  engine::Camera* camera = nullptr;
  if (engine::Scene* s = target->scene())
    for (auto& root : s->roots())
      if ((camera = root->GetComponent<engine::Camera>())) break;
  if (!camera) return {};
  const engine::Vec2 screen = camera->WorldToScreen(target->transform().position());
  // Camera and canvas count y from opposite edges: on a screen 1000 high, y 300 becomes 700.
  const engine::Vec2 canvasWorld{screen.x, engine::UISystem::ScreenHeight() - screen.y};
  // From canvas space to the parent's own: for an unscaled, unrotated parent at (500, 800), the
  // point (300, 700) becomes (-200, -100).
  return parent->LocalToWorld().Inverse().Apply(canvasWorld);
}

void LevelPreWinSequencePopup::CleanUp() {
  wait_.Kill();
  // Covers a popup taken away without Finish, which would otherwise leave the game paused.
  pause_.Resume();
  PopupUI::CleanUp();
}

void LevelPreWinSequencePopup::Reflect(engine::TypeBuilder<LevelPreWinSequencePopup>& t) {
  t.Base<PopupUI>();
  t.Field("icon", &LevelPreWinSequencePopup::icon)
      .Field("txtDesc", &LevelPreWinSequencePopup::txtDesc)
      .Field("tapToContinue", &LevelPreWinSequencePopup::tapToContinue)
      .Field("group", &LevelPreWinSequencePopup::group)
      .Field("bg", &LevelPreWinSequencePopup::bg)
      .Field("flyDuration", &LevelPreWinSequencePopup::flyDuration)
      .Field("closeDuration", &LevelPreWinSequencePopup::closeDuration)
      .Field("startScale", &LevelPreWinSequencePopup::startScale)
      .Field("endScale", &LevelPreWinSequencePopup::endScale)
      .Field("moveEase", &LevelPreWinSequencePopup::moveEase)
      .Field("scaleEase", &LevelPreWinSequencePopup::scaleEase)
      .Field("closeMoveEase", &LevelPreWinSequencePopup::closeMoveEase)
      .Field("closeScaleEase", &LevelPreWinSequencePopup::closeScaleEase);
}

}  // namespace game
