/*
 * Draws the local mediation's banner and MREC views as two cards that are built once and then
 * switched on and off. Awake announces this component as the view presenter and builds the cards
 * hidden. From then on Update asks the mediation each frame which views are shown, places and
 * shows the matching cards, remembers their unit ids for taps and reports them as drawn. Without a
 * local mediation the cards just stay hidden. OnDestroy withdraws the announcement.
 */
#include "services/ads/AdBannerScreen.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdMediation.h"
#include "services/ads/AdsPlatform.h"
#include "services/ads/StandInScreen.h"

namespace game {

namespace {
// A position other than these three counts as bottom in Update.
bool AtTop(platform::AdViewPosition p) {
  return p == platform::AdViewPosition::TopLeft || p == platform::AdViewPosition::TopCenter ||
         p == platform::AdViewPosition::TopRight;
}

/// A light card with an "Ad" badge and the network's line, tapping through to `onTap`.
engine::GameObject* AdCard(engine::GameObject* parent, const char* name, const std::string& line, std::function<void()> onTap) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = standin::SpriteOf("sprites/white_square");
  image->color = {0.96f, 0.96f, 0.93f, 1};
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = image;
  button->AddClickListener(std::move(onTap));
  engine::GameObject* badge = o->CreateChild("Badge");
  standin::Rect(badge, {0, 0.5f}, {0, 0.5f}, {110, 70}, {140, 0});
  auto* badgeImage = badge->AddComponent<engine::Image>();
  badgeImage->sprite = standin::SpriteOf("sprites/button_plain");
  badgeImage->type = engine::ImageType::Sliced;
  badgeImage->color = {1.0f, 0.72f, 0.2f, 1};
  // Takes the badge out of hit testing, so a tap on it lands on the card's image, which is the
  // button's target.
  badgeImage->raycastTarget = false;
  standin::Label(badge, "Text", {0, 2}, {110, 70}, 40, {1, 1, 1, 1}, true)->SetText("Ad");
  engine::Text* info = standin::Label(o, "Info", {60, 0}, {760, 100}, 40, {0.2f, 0.2f, 0.26f, 1}, false);
  info->SetText(line);
  return o;
}
}  // namespace

void AdBannerScreen::Reflect(engine::TypeBuilder<AdBannerScreen>& t) {
  t.Field("sortingOrder", &AdBannerScreen::sortingOrder);
  t.Field("bannerHeight", &AdBannerScreen::bannerHeight);
}

void AdBannerScreen::Awake() {
  // Local() can be null, so this and the other uses check it. OnDestroy undoes the setting.
  if (platform::LocalAdMediation* local = AdsPlatform::Local()) local->SetAdViewPresenter(true);
  Build();
}

void AdBannerScreen::Build() {
  root_ = standin::Layer(gameObject(), "AdViews", sortingOrder);
  const platform::LocalAdMediation* local = AdsPlatform::Local();
  // The name is read once, here; the cards keep this text for as long as they live.
  const std::string network = local ? local->config().networkName : std::string("the ad network");
  banner_ = AdCard(root_, "Banner", "Banner ad by " + network, [this] { OnTapped(); });
  // Anchored along the bottom edge at full width. At the default height of 120 the centre lies 60
  // above the edge, so the strip covers 0 to 120.
  standin::Rect(banner_, {0, 0}, {1, 0}, {0, bannerHeight}, {0, bannerHeight / 2});
  mrec_ = AdCard(root_, "MRec", "Ad by " + network, [this] {
    // mrecId_ is read at the time of the tap, so the click goes to the unit that Update saw last,
    // not to the empty id of build time.
    if (platform::LocalAdMediation* l = AdsPlatform::Local()) l->ClickAdView(platform::AdFormat::MRec, mrecId_);
  });
  standin::Rect(mrec_, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 750}, {0, 0});
  banner_->SetActive(false);
  mrec_->SetActive(false);
}

bool AdBannerScreen::IsShowingBanner() const { return banner_ && banner_->activeInHierarchy(); }

void AdBannerScreen::Update() {
  platform::LocalAdMediation* local = AdsPlatform::Local();
  const platform::LocalAdMediation::ShownAdView* banner = nullptr;
  const platform::LocalAdMediation::ShownAdView* mrec = nullptr;
  // banner and mrec point into this vector, so it must stay unchanged until the end of the
  // function.
  std::vector<platform::LocalAdMediation::ShownAdView> views;
  if (local) views = local->ShownAdViews();
  for (const auto& v : views) {
    // The first view of a format wins; further ones of the same format are neither drawn nor
    // reported.
    if (v.format == platform::AdFormat::Banner && !banner) banner = &v;
    if (v.format == platform::AdFormat::MRec && !mrec) mrec = &v;
  }
  if (banner) {
    auto* rt = banner_->GetComponent<engine::RectTransform>();
    const bool top = AtTop(banner->position);
    rt->SetAnchors({0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f});
    // The offset changes sign with the edge: at height 120 it is -60 from the top and +60 from the
    // bottom, which keeps the strip inside the screen.
    rt->SetAnchoredPosition({0, top ? -bannerHeight / 2 : bannerHeight / 2});
    bannerId_ = banner->adUnitId;
  }
  banner_->SetActive(banner != nullptr);
  if (mrec) mrecId_ = mrec->adUnitId;
  mrec_->SetActive(mrec != nullptr);
  // On screen from this frame: the mediation pays each view's impression once per load.
  if (banner) local->AdViewDrawn(banner->format, banner->adUnitId);
  // A non-null view implies a non-null local, because the list is filled from it alone.
  if (mrec) local->AdViewDrawn(mrec->format, mrec->adUnitId);
}

void AdBannerScreen::OnTapped() {
  if (platform::LocalAdMediation* local = AdsPlatform::Local()) local->ClickAdView(platform::AdFormat::Banner, bannerId_);
}

void AdBannerScreen::OnDestroy() {
  if (platform::LocalAdMediation* local = AdsPlatform::Local()) local->SetAdViewPresenter(false);
  engine::Component::OnDestroy();
}

}  // namespace game
