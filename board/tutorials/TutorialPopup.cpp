/*
 * Fills a popup from the data handed to it, holds game time while it is up and brings in its
 * button by a delayed call. Closing, dismissal and destruction each stop that call and give the
 * hold back, so they can follow one another without releasing time twice. The rest of the code
 * schedules this popup after a delay, guarded by a stored flag per element name.
 */
#include "engine/reflect/Registry.h"
#include "board/tutorials/TutorialPopup.h"

#include "board/tutorials/LevelTutorial.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupManager.h"

namespace game {

void TutorialPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The pointer form of any_cast gives null for another type, so data_ then keeps what it had
  // instead of throwing.
  if (const auto* d = std::any_cast<TutorialPopupData>(&data)) data_ = *d;
  if (LocalizedText* t = txtDesc.Get()) t->SetText(data_.desc, data_.desObjects);
  if (LocalizedText* t = txtName.Get()) t->SetText(data_.name);
  if (engine::Image* i = iconUI.Get(); i && data_.icon) i->sprite = data_.icon;
  if (engine::GameObject* b = button.Get()) b->SetActive(false);
  reveal_.Kill();
  engine::Ref<engine::GameObject> b = button.Get();
  // The hold taken below stops game time, so the call is set to run regardless of it; otherwise
  // the button would not appear.
  reveal_ = engine::Tween::DelayedCall(this, timeToHide, [b] {
              if (engine::GameObject* o = b.Get()) o->SetActive(true);
            }).SetUpdate(true);
  hold_.Take();
}

void TutorialPopup::Close() {
  PopupUI::Close();
  reveal_.Kill();
  hold_.Drop();
}

void TutorialPopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  reveal_.Kill();
  hold_.Drop();
}

void TutorialPopup::OnDestroy() {
  reveal_.Kill();
  hold_.Drop();
  PopupUI::OnDestroy();
}

void TutorialPopup::Reflect(engine::TypeBuilder<TutorialPopup>& t) {
  t.Base<PopupUI>();
  t.Field("iconUI", &TutorialPopup::iconUI)
      .Field("txtDesc", &TutorialPopup::txtDesc)
      .Field("txtName", &TutorialPopup::txtName)
      .Field("button", &TutorialPopup::button)
      .Field("timeToHide", &TutorialPopup::timeToHide);
  t.Method("GotIt", &TutorialPopup::GotIt);
}

bool NewElementTutorial::IsShow() const { return Data::Get<bool>(Key(), false); }

void NewElementTutorial::Initialize() {
  SceneEntity::Initialize();
  if (IsShow()) return;
  engine::Ref<NewElementTutorial> self = this;
  delay_ = App::Delay(timeDelayShow, [self] {
    NewElementTutorial* t = self.Get();
    // The flag is read again because another object with the same element name may have set it
    // during the delay.
    if (!t || t->IsShow()) return;
    Data::Set(t->Key(), true);  // stored before the popup shows: once per element name
    PopupManagerBase* m = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
    if (!m) return;
    TutorialPopupData d = t->tutorialData;
    d.desObjects.clear();
    m->Show<TutorialPopup>(true, true, d, PopupShowOption::DoNothing);
  });
}

void NewElementTutorial::CleanUp() {
  delay_.Cancel();
  SceneEntity::CleanUp();
}

void NewElementTutorial::Reflect(engine::TypeBuilder<NewElementTutorial>& t) {
  t.Base<SceneEntity>();
  t.Field("timeDelayShow", &NewElementTutorial::timeDelayShow).Field("tutorialData", &NewElementTutorial::tutorialData);
}

}  // namespace game
