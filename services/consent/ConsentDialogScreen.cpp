/*
 * Builds the consent form once, hidden, then polls the local consent platform every frame and
 * shows or hides the form to match. The buttons and the automatic answer all go through Answer,
 * which passes the choice to the platform and closes the form at once. A pointer shared by all
 * instances names the screen whose form is open. When no local platform is in use, the form stays
 * hidden.
 */
#include "services/consent/ConsentDialogScreen.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "platform/consent/LocalConsent.h"
#include "services/ads/StandInScreen.h"
#include "services/consent/ConsentPlatform.h"

namespace game {

namespace {
// Not owned. It is cleared only by the screen it points to, so one screen closing does not wipe
// out the entry of another.
ConsentDialogScreen* consentFormScreen = nullptr;
std::optional<bool> consentAutomaticAnswer;
}  // namespace

void ConsentDialogScreen::Reflect(engine::TypeBuilder<ConsentDialogScreen>& t) {
  t.Field("sortingOrder", &ConsentDialogScreen::sortingOrder);
  t.Method("Accept", &ConsentDialogScreen::Accept);
  t.Method("Decline", &ConsentDialogScreen::Decline);
}

ConsentDialogScreen* ConsentDialogScreen::Showing() { return consentFormScreen; }
void ConsentDialogScreen::SetAutomaticAnswer(std::optional<bool> accept) { consentAutomaticAnswer = accept; }

void ConsentDialogScreen::Awake() {
  if (platform::LocalConsent* local = ConsentPlatform::Local()) local->SetPresentation(platform::ConsentPresentation::Dialog);
  Build();
}

void ConsentDialogScreen::Build() {
  using standin::Label;
  root_ = standin::Layer(gameObject(), "ConsentForm", sortingOrder);
  // The dim layer takes every touch: the game waits for the answer.
  engine::GameObject* dim = root_->CreateChild("Dim");
  standin::Rect(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* dimImage = dim->AddComponent<engine::Image>();
  dimImage->sprite = standin::SpriteOf("sprites/white_square");
  dimImage->color = {0.02f, 0.03f, 0.08f, 0.78f};

  engine::GameObject* card = root_->CreateChild("Card");
  standin::Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1040}, {0, 0});
  auto* cardImage = card->AddComponent<engine::Image>();
  cardImage->sprite = standin::SpriteOf("sprites/panel");
  cardImage->type = engine::ImageType::Sliced;
  cardImage->color = {1, 1, 1, 1};
  cardImage->raycastTarget = true;

  Label(card, "Title", {0, 400}, {780, 110}, 64, {0.12f, 0.1f, 0.2f, 1}, true)->SetText("Your privacy");
  engine::Text* body = Label(card, "Body", {0, 130}, {760, 400}, 40, {0.25f, 0.22f, 0.3f, 1}, false);
  body->SetText(
      "This game and its ad partners would like to use data from this device to show you ads that suit "
      "you and to measure how they do.\n\nIf you decline, you still see ads, but they are not chosen for you.");
  Label(card, "Hint", {0, -150}, {760, 80}, 32, {0.45f, 0.42f, 0.5f, 1}, false)->SetText("You are asked once on this device.");
  accept_ = standin::Button(card, "Accept", {0, -280}, {620, 130}, {0.22f, 0.62f, 0.3f, 1}, "Accept", 56, [this] { Accept(); });
  decline_ = standin::Button(card, "Decline", {0, -430}, {620, 110}, {0.45f, 0.45f, 0.52f, 1}, "Decline", 48, [this] { Decline(); });
  // Hidden to match shown_, which starts false: Update switches the layer only when the platform's
  // state differs from shown_.
  root_->SetActive(false);
}

void ConsentDialogScreen::Update() {
  platform::LocalConsent* local = ConsentPlatform::Local();
  const bool open = local && local->IsFormShowing();
  if (open != shown_) {
    shown_ = open;
    root_->SetActive(open);
    if (open) consentFormScreen = this;
    else if (consentFormScreen == this) consentFormScreen = nullptr;
  }
  // Comes after the layer was switched on, so an automatic answer takes the same way as a button
  // press and can close the form within this frame.
  if (shown_ && consentAutomaticAnswer) Answer(*consentAutomaticAnswer);
}

void ConsentDialogScreen::Answer(bool accept) {
  platform::LocalConsent* local = ConsentPlatform::Local();
  // A press that comes after the form has closed ends here, and so does an answer the platform
  // does not take; in that second case the form stays open for another try.
  if (!shown_ || !local || !local->AnswerForm(accept)) return;
  // Brought in line here instead of waiting for the next Update, which then finds the closed form
  // matching shown_ and has nothing to switch.
  shown_ = false;
  root_->SetActive(false);
  if (consentFormScreen == this) consentFormScreen = nullptr;
}

void ConsentDialogScreen::OnDestroy() {
  if (consentFormScreen == this) consentFormScreen = nullptr;
  if (platform::LocalConsent* local = ConsentPlatform::Local()) {
    // Without this screen nobody could press a button on a form still open, so it is dropped
    // before the presentation set in Awake is undone.
    local->DropForm();
    local->SetPresentation(platform::ConsentPresentation::Scripted);
  }
  engine::Component::OnDestroy();
}

}  // namespace game
