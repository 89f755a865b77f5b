/*
 * Mirrors the mediation's full-screen ad as a card over a dimmed screen and stops game time while
 * it is up. Awake builds the objects once, hidden, and asks for the overlay presentation when
 * there is a window. Update then reads the overlay state each frame: it holds or releases the time
 * scale, switches the card on a change and refreshes the countdown and close button. Taps go back
 * to the mediation, and the card disappears when a later frame reads the overlay as no longer
 * visible.
 */
#include "services/ads/AdOverlayScreen.h"

#include <cmath>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/runner/App.h"
#include "platform/ads/LocalAdMediation.h"
#include "services/ads/AdsPlatform.h"
#include "services/ads/StandInScreen.h"

namespace game {

namespace {
using standin::Label;
using standin::Rect;
using standin::SpriteOf;

// Used as the start of the info line, as in "Rewarded ad by" plus the network's name; formats
// without a case of their own read "Ad".
const char* FormatText(platform::AdFormat f) {
  switch (f) {
    case platform::AdFormat::Rewarded: return "Rewarded ad";
    case platform::AdFormat::AppOpen: return "App-open ad";
    default: return "Ad";
  }
}
}  // namespace

void AdOverlayScreen::Reflect(engine::TypeBuilder<AdOverlayScreen>& t) {
  t.Field("sortingOrder", &AdOverlayScreen::sortingOrder);
  t.Method("OnClose", &AdOverlayScreen::OnClose);
}

void AdOverlayScreen::Awake() {
  engine::Engine* e = engine::Engine::Current();
  if (e && !e->config().headless)
    if (platform::LocalAdMediation* local = AdsPlatform::Local()) local->SetPresentation(platform::AdPresentation::Overlay);
  Build();
}

void AdOverlayScreen::Build() {
  root_ = standin::Layer(gameObject(), "AdOverlay", sortingOrder);

  // The dim layer takes every touch, so nothing under the ad reacts.
  engine::GameObject* dim = root_->CreateChild("Dim");
  // Anchored from corner to corner with no extra size, so the layer fills its parent at any
  // resolution.
  Rect(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* dimImage = dim->AddComponent<engine::Image>();
  dimImage->sprite = SpriteOf("sprites/white_square");
  dimImage->color = {0.02f, 0.03f, 0.08f, 0.82f};

  engine::GameObject* card = root_->CreateChild("Card");
  Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 1180}, {0, 40});
  auto* cardImage = card->AddComponent<engine::Image>();
  cardImage->sprite = SpriteOf("sprites/panel");
  cardImage->type = engine::ImageType::Sliced;
  cardImage->color = {1.0f, 0.97f, 0.9f, 1};
  auto* tap = card->AddComponent<engine::Button>();
  tap->targetGraphic = cardImage;
  tap->AddClickListener([this] { OnAdTapped(); });

  engine::GameObject* badge = card->CreateChild("Badge");
  Rect(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 130}, {0, 420});
  auto* badgeImage = badge->AddComponent<engine::Image>();
  badgeImage->sprite = SpriteOf("sprites/button_plain");
  badgeImage->type = engine::ImageType::Sliced;
  badgeImage->color = {1.0f, 0.72f, 0.2f, 1};
  // Keeps the badge from catching touches, so a tap on it counts as a tap on the card.
  badgeImage->raycastTarget = false;
  Label(badge, "Title", {0, 4}, {300, 130}, 84, {1, 1, 1, 1}, true)->SetText("Ad");

  info_ = Label(card, "Info", {0, 150}, {760, 200}, 44, {0.25f, 0.22f, 0.3f, 1}, false);
  countdown_ = Label(card, "Countdown", {0, -120}, {760, 200}, 60, {0.12f, 0.1f, 0.2f, 1}, true);
  Label(card, "Hint", {0, -420}, {760, 100}, 36, {0.45f, 0.42f, 0.5f, 1}, false)->SetText("Tap the ad to learn more");

  close_ = card->CreateChild("Close");
  // Anchored to the card's top right corner. The button is 130 wide and its centre lies 86 inside,
  // so a margin of 86 - 65 = 21 remains on both sides.
  Rect(close_, {1, 1}, {1, 1}, {130, 130}, {-86, -86});
  auto* closeImage = close_->AddComponent<engine::Image>();
  closeImage->sprite = SpriteOf("sprites/button_plain");
  closeImage->type = engine::ImageType::Sliced;
  closeImage->color = {0.3f, 0.3f, 0.36f, 1};
  auto* closeButton = close_->AddComponent<engine::Button>();
  closeButton->targetGraphic = closeImage;
  closeButton->AddClickListener([this] { OnClose(); });
  Label(close_, "X", {0, 4}, {130, 130}, 64, {1, 1, 1, 1}, true)->SetText("\xE2\x9C\x95");

  close_->SetActive(false);
  // Matches the initial shown_ of false; Update touches the root only when the state changes, so
  // the two must start out equal.
  root_->SetActive(false);
}

bool AdOverlayScreen::IsShowing() const { return shown_; }

void AdOverlayScreen::Update() {
  const platform::AdOverlay overlay = AdsPlatform::Mediation().Overlay();
  // Runs before the early return below, so the hold is also released on the frame in which the ad
  // has gone.
  HoldGameTime(overlay.visible);
  if (overlay.visible != shown_) {
    shown_ = overlay.visible;
    root_->SetActive(shown_);
    // Rounding up a time that is not negative cannot give -1, so this forces the countdown and
    // close button to be refreshed for a new ad, even if it starts with the same values the last
    // one ended with.
    lastSeconds_ = -1;
    if (shown_) info_->SetText(std::string(FormatText(overlay.format)) + " by " + overlay.networkName);
  }
  if (!shown_) return;
  // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time has run out.
  const int seconds = static_cast<int>(std::ceil(overlay.secondsLeft));
  // Sets the text when the shown second or the right to close changes, not on each frame.
  if (seconds != lastSeconds_ || overlay.canClose != lastCanClose_) {
    lastSeconds_ = seconds;
    lastCanClose_ = overlay.canClose;
    const bool rewarded = overlay.format == platform::AdFormat::Rewarded;
    if (overlay.canClose)
      countdown_->SetText(rewarded ? "Reward earned!" : "You can close the ad");
    else
      countdown_->SetText((rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s");
    // Follows the mediation's canClose and not the countdown, so the button cannot appear ahead of
    // the permission.
    close_->SetActive(overlay.canClose);
  }
}

void AdOverlayScreen::HoldGameTime(bool adUp) {
  // A full-screen ad covers the game as the phone's ad screen does: nothing on game time (the level
  // clock, the scene) moves behind it. A screen that resumes the game meanwhile does not undo the
  // hold; when the ad goes the time scale is what the runner's pause asks for.
  if (adUp) {
    holding_ = true;
    // Set again on each frame of the ad, which is what overrides another screen that restarts time
    // in between.
    engine::Time::SetTimeScale(0);
  } else if (holding_) {
    // Releasing is tied to holding_: without it, each frame with no ad would write the time scale
    // and override whatever else had set it.
    holding_ = false;
    engine::Time::SetTimeScale(App::IsGameCurrentlyPaused() ? 0.f : 1.f);
  }
}

void AdOverlayScreen::OnDestroy() {
  // If the screen is destroyed while an ad is up, no further Update would release the hold and
  // game time would stay at 0. With no hold in place this does nothing.
  HoldGameTime(false);
  engine::Component::OnDestroy();
}

void AdOverlayScreen::OnClose() { AdsPlatform::Mediation().CloseOverlay(); }

void AdOverlayScreen::OnAdTapped() {
  if (shown_) AdsPlatform::Mediation().ClickOverlay();
}

}  // namespace game
