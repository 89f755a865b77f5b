/*
 * Lets the player sign in and save or load progress through the cloud. Save and Load take the same
 * path: a lookup of the stored copy, a confirmation that shows its time, then an event whose
 * answer becomes a notification. The answers come through callbacks, so counters mark which
 * sign-in and which lookup are still wanted, and a late answer is dropped. During a level the
 * screen also holds the settings pause, from before it shows until after it is dismissed.
 */
#include "home/progress/SaveProgressPopups.h"

#include <spdlog/spdlog.h>

#include "engine/ui/Text.h"
#include "framework/data/DateTime.h"
#include "framework/runner/App.h"
#include "home/settings/SettingPopup.h"
#include "platform/device/Clipboard.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"

namespace game {

std::string CloudSaveTimeText(const ICloudSaveGameMetadata* metadata) {
  // No metadata, or metadata without a time, gives an empty text.
  const auto seconds = metadata ? metadata->LastModifiedTimestamp() : std::nullopt;
  if (!seconds) return {};
  // The timestamp is counted in seconds from 1970 in UTC, then turned into local time. For
  // example, 86400 seconds gives "1970-01-02T00:00:00" in a UTC zone, and the text returned is
  // "1970-01-02 00:00:00".
  DateTime utc = DateTime::FromFields(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  utc.ticks += *seconds * DateTime::kTicksPerSecond;
  std::string iso = utc.ToLocal().ToIsoString();
  // The first 19 characters are the date and time down to the second. A shorter text is returned
  // as it is, so the write at index 10 below stays in range.
  if (iso.size() < 19) return iso;
  iso = iso.substr(0, 19);
  iso[10] = ' ';
  return iso;
}

// ---- the save screen ----

bool SaveYourProgressPopup::IsGameplayScene() const { return IsGameplaySceneName(sceneCurrentName.Get()); }

PopupManagerBase* SaveYourProgressPopup::popupManager() const { return SettingsPopupManager(sceneCurrentName.Get()); }

void SaveYourProgressPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The hold is tied to this popup and must be matched by the release in AfterDismissed.
  if (IsGameplayScene()) SettingsPause::Hold(this);
  UpdateUI();
}

void SaveYourProgressPopup::UpdateUI() {
  if (engine::GameObject* b = signInByGPGSButton.Get()) b->SetActive(true);
  if (engine::GameObject* b = signInByAppleButton.Get()) b->SetActive(false);
  ResfreshUI();
}

void SaveYourProgressPopup::ResfreshUI() {
  const bool signed_ = AuthenticationServiceSingin::IsSingined();
  if (ButtonActiveUI* a = signinedActiveUI.Get()) a->UpdateUI(signed_);
  // The id text is written only while signed in; otherwise the label keeps its text and the active
  // state alone changes.
  if (signed_)
    if (engine::Text* t = playerIdText.Get()) t->SetText(AuthenticationServiceSingin::GetPlayerId());
}

void SaveYourProgressPopup::Signin() {
  // A new source for every sign-in, so one started after a re-show can be cancelled too; the answer
  // of a sign-in that was cancelled or replaced changes nothing.
  if (cts_) cts_->Cancel();
  cts_ = std::make_shared<CancellationSource>();
  // The callback remembers this number. If attempt 1 is replaced by attempt 2, a late answer to 1
  // finds signIn_ at 2 and stops.
  const uint64_t attempt = ++signIn_;
  std::weak_ptr<int> alive = life_;
  engine::Ref<SaveYourProgressPopup> self(this);
  AuthenticationServiceSingin::SignIn(cts_, [alive, self, attempt](bool ok) {
    SaveYourProgressPopup* p = alive.expired() ? nullptr : self.Get();
    if (!p || attempt != p->signIn_ || !p->cts_ || p->cts_->IsCancelled()) return;
    // The attempt is finished, so a later dismissal or sign-in has nothing left to cancel.
    p->cts_.reset();
    if (ok)
      p->ResfreshUI();
    else
      p->SendNoti(p->stringSignInFail);
  });
}

void SaveYourProgressPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  ++lookup_;  // an answer that comes after the screen has gone shows nothing
  lookupTimer_.Cancel();
  if (cts_) {
    cts_->Cancel();
    cts_.reset();
  }
}

void SaveYourProgressPopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  // Released after the dismissal and not before it, so the level stays paused while the screen is
  // still closing.
  SettingsPause::Release(this);
}

void SaveYourProgressPopup::CleanUp() {
  PopupUI::CleanUp();
  // Repeats the cancelling of BeforeDismiss for a popup that is cleaned up without having been
  // dismissed.
  lookupTimer_.Cancel();
  if (cts_) cts_->Cancel();
}

void SaveYourProgressPopup::Lookup(const std::string& failText, std::function<void(CloudMetadataPtr)> found) {
  // Without the event nobody can answer, so Save and Load end here without a notice.
  if (!findKeyProgressEvent) return;
  // The answer and the timeout compete for this number, and whichever comes first raises lookup_
  // to shut out the other. With id 5, a timeout moves lookup_ to 6, and an answer arriving
  // afterwards no longer matches. A new lookup makes an older one stale in the same way.
  const uint64_t id = ++lookup_;
  std::weak_ptr<int> alive = life_;
  engine::Ref<SaveYourProgressPopup> self(this);
  lookupTimer_.Cancel();
  // The timer starts before the event is raised, so an answer given during Raise itself can
  // already cancel it.
  lookupTimer_ = App::Delay(
      lookupTimeout,
      [alive, self, id, failText] {
        SaveYourProgressPopup* p = alive.expired() ? nullptr : self.Get();
        if (!p || id != p->lookup_) return;
        ++p->lookup_;
        spdlog::warn("[SaveYourProgressPopup] the cloud did not answer the lookup in {} s", p->lookupTimeout);
        p->SendNoti(failText);
      },
      true);
  findKeyProgressEvent->Raise(FindKeyProgressInfo{
      keyDataName ? keyDataName->GetValue() : std::string(),
      [alive, self, id, failText, found = std::move(found)](bool ok, CloudMetadataPtr metadata) {
        SaveYourProgressPopup* p = alive.expired() ? nullptr : self.Get();
        if (!p || id != p->lookup_) return;
        ++p->lookup_;
        p->lookupTimer_.Cancel();
        // A failed lookup is not the same as an empty one: a success with null metadata means
        // there is no stored copy, and the caller decides what that means.
        if (!ok) {
          spdlog::warn("[SaveYourProgressPopup] the cloud lookup failed");
          return p->SendNoti(failText);
        }
        found(std::move(metadata));
      }});
}

void SaveYourProgressPopup::Confirm(CloudMetadataPtr metadata, const std::string& title,
                                    std::function<void(bool)> onConfirm) {
  PopupManagerBase* manager = popupManager();
  // With no manager the confirmation cannot be shown, so onConfirm is not called and nothing is
  // saved or loaded.
  if (!manager) return;
  (void)manager->Show<LoadProgressConfirmPopup>(
      true, true, LoadProgressConfirmData{CloudSaveTimeText(metadata.get()), title, std::move(onConfirm)},
      PopupShowOption::DoNothing);
}

void SaveYourProgressPopup::Save() {
  // The callbacks hold a checked reference, as the popup may be gone by the time the lookup, the
  // confirmation or the save answers.
  engine::Ref<SaveYourProgressPopup> self(this);
  Lookup(stringSaveFail, [self](CloudMetadataPtr metadata) {
    SaveYourProgressPopup* p = self.Get();
    if (!p) return;
    if (!metadata) return p->OnSaveConfirm(true);  // a first save needs no confirmation
    p->Confirm(metadata, p->stringSaveConfirmTitle, [self](bool c) {
      if (SaveYourProgressPopup* q = self.Get()) q->OnSaveConfirm(c);
    });
  });
}

void SaveYourProgressPopup::OnSaveConfirm(bool isConfirm) {
  // Nothing is sent unless the player agreed. Save also comes here directly with true when there
  // is no earlier copy to overwrite.
  if (!isConfirm || !saveGameProgressEvent) return;
  engine::Ref<SaveYourProgressPopup> self(this);
  saveGameProgressEvent->Raise(GameStatusInfo{[self](bool ok) {
    if (SaveYourProgressPopup* p = self.Get()) p->SendNoti(ok ? p->stringSaveSuccess : p->stringSaveFail);
  }});
}

void SaveYourProgressPopup::Load() {
  engine::Ref<SaveYourProgressPopup> self(this);
  Lookup(stringLoadFail, [self](CloudMetadataPtr metadata) {
    SaveYourProgressPopup* p = self.Get();
    if (!p) return;
    // With no stored copy there is nothing to confirm, so the player is just told so.
    if (!metadata) return p->SendNoti(p->stringNotSaveDataBefore);
    p->Confirm(metadata, p->stringLoadConfirmTitle, [self](bool c) {
      if (SaveYourProgressPopup* q = self.Get()) q->OnLoadConfirm(c);
    });
  });
}

void SaveYourProgressPopup::OnLoadConfirm(bool isConfirm) {
  if (!isConfirm || !loadGameProgressEvent) return;
  engine::Ref<SaveYourProgressPopup> self(this);
  // The load answers through the services' checked path: a refused copy reports false and leaves
  // the store as it was.
  loadGameProgressEvent->Raise(GameStatusInfo{[self](bool ok) {
    SaveYourProgressPopup* p = self.Get();
    if (!p) return;
    if (!ok) return p->SendNoti(p->stringLoadFail);
    // The order matters: the notice and the reload event go out while the current scene is still
    // in place, and the scene load comes last.
    p->SendNoti(p->stringLoadSuccess);
    if (p->onReloadEvent) p->onReloadEvent->Raise();
    if (p->loadSceneEvent) {
      // Decides which scene starts again: a load made during a level returns to "gameplay", any
      // other to "menu".
      const bool inLevel = p->IsGameplayScene();
      // The scene starts again: the level's pause ends here, once.
      SettingsPause::ReleaseAll();
      p->loadSceneEvent->Raise(std::string(inLevel ? "gameplay" : "menu"));
    }
  }});
}

void SaveYourProgressPopup::Coppy() {
  platform::Clipboard::SetText(AuthenticationServiceSingin::GetPlayerId());
  SendNoti(stringCoppyToClipboard);
}

void SaveYourProgressPopup::SendNoti(const std::string& text) {
  // The text is logged even when no notification event is set.
  spdlog::info("[SaveYourProgressPopup] {}", text);
  if (showNotiEvent) showNotiEvent->Raise(text);
}

void SaveYourProgressPopup::Reflect(engine::TypeBuilder<SaveYourProgressPopup>& t) {
  t.Base<PopupUI>();
  t.Field("signinedActiveUI", &SaveYourProgressPopup::signinedActiveUI)
      .Field("signInByGPGSButton", &SaveYourProgressPopup::signInByGPGSButton)
      .Field("signInByAppleButton", &SaveYourProgressPopup::signInByAppleButton)
      .Field("playerIdText", &SaveYourProgressPopup::playerIdText)
      .Field("sceneCurrentName", &SaveYourProgressPopup::sceneCurrentName)
      .Field("showNotiEvent", &SaveYourProgressPopup::showNotiEvent)
      .Field("saveGameProgressEvent", &SaveYourProgressPopup::saveGameProgressEvent)
      .Field("loadGameProgressEvent", &SaveYourProgressPopup::loadGameProgressEvent)
      .Field("findKeyProgressEvent", &SaveYourProgressPopup::findKeyProgressEvent)
      .Field("keyDataName", &SaveYourProgressPopup::keyDataName)
      .Field("loadSceneEvent", &SaveYourProgressPopup::loadSceneEvent)
      .Field("onReloadEvent", &SaveYourProgressPopup::onReloadEvent)
      .Field("lookupTimeout", &SaveYourProgressPopup::lookupTimeout);
  t.Method("Signin", &SaveYourProgressPopup::Signin)
      .Method("Save", &SaveYourProgressPopup::Save)
      .Method("Load", &SaveYourProgressPopup::Load)
      .Method("Coppy", &SaveYourProgressPopup::Coppy)
      .Method("GotoSetting", &SaveYourProgressPopup::GotoSetting);
}

void SaveYourProgressPopup::GotoSetting() {
  PopupManagerBase* manager = popupManager();
  if (manager && IsGameplayScene())
    if (auto* settings = manager->GetPopup<SettingPopup>()) SettingsPause::Hold(settings);
  Close();
  if (manager) (void)manager->Show<SettingPopup>(true, true, {}, PopupShowOption::DoNothing);
}

// ---- the confirmation ----

void LoadProgressConfirmPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Data of another type, or none, resets the fields, so a callback left from an earlier showing
  // cannot be run by this one.
  if (const auto* d = std::any_cast<LoadProgressConfirmData>(&data))
    data_ = *d;
  else
    data_ = {};
  if (engine::Text* t = txtLastSave.Get()) t->SetText(FormatText(stringFormatTextLastSave, {data_.LastSaveTime}));
  // the title is a translation key when the text carries a localised text (the shipped popup's does)
  if (engine::Text* t = txtTitle.Get()) {
    if (auto* l = t->gameObject()->GetComponent<LocalizedText>())
      l->SetText(data_.Tile);
    else
      t->SetText(data_.Tile);
  }
}

void LoadProgressConfirmPopup::Yes() {
  // The callback is moved to a local before the field is cleared, so it can still run once. A
  // second press finds the field empty and just closes the popup. Closing without Yes calls
  // nothing, so this popup never reports false.
  auto onConfirm = data_.OnConfirm;
  data_.OnConfirm = nullptr;  // one answer per showing
  if (onConfirm) onConfirm(true);
  Close();
}

void LoadProgressConfirmPopup::Reflect(engine::TypeBuilder<LoadProgressConfirmPopup>& t) {
  t.Base<PopupUI>();
  t.Field("txtLastSave", &LoadProgressConfirmPopup::txtLastSave)
      .Field("stringFormatTextLastSave", &LoadProgressConfirmPopup::stringFormatTextLastSave)
      .Field("txtTitle", &LoadProgressConfirmPopup::txtTitle);
  t.Method("Yes", &LoadProgressConfirmPopup::Yes);
}

}  // namespace game
